// Shared pieces of the full-screen pictures (menus, banners, talk, game
// over): where they are written, the two sides' backdrops, and big lettering.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/draw_canvas.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

void BeginScreens(const std::string& outDir);
const std::vector<std::string>& SavedScreenPaths();
// Draws a width x height picture with draw and writes it to the asset folder,
// remembering the path for the contact sheet.
void SaveScreenPicture(const std::string& relPath, int width, int height,
                       const std::function<void(cairo_t*)>& draw);
// "cg/kirane/" or "cg/sova/".
std::string SideFolder(int side);

// The side's sky over the given area: a crisp winter night over snow for
// side 0, a lilac spring night for side 1, with its scattered snow or stars.
void PaintSideSky(cairo_t* cr, int side, double width, double height, uint32_t seed);
// A vertical gradient from top to bottom over the given rectangle.
void PaintVerticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                           double alpha = 1.0);
// One six-armed snowflake.
void PaintSnowflake(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

// A round bomb of radius 24 centred at (x, y), its fuse sparking up-right.
void PaintBomb(cairo_t* cr, double x, double y, Rgb body, double sparkRadius);

// Lettering centred on cx with its baseline at baselineY: a soft drop shadow,
// a thick ink outline and a fill with a lighter top half, as on the banners.
void DrawBannerText(cairo_t* cr, double cx, double baselineY, const std::string& utf8,
                    double pixelSize, Rgb fill, Rgb outline, double outlineWidth);

// The generators of each group of screens.
void GenerateTitlePicture();        // the title menu
void GenerateSideSelectPictures();  // backgrounds, drifting sprites and frames of both sides
void GenerateBannerPictures();      // countdown, stage clear, game-over title
void GenerateGameOverPictures(int side);
void GenerateProloguePicture(int side);
void GenerateTalkPictures();    // portraits, message window, next marker
void GenerateEndingPictures();  // the two ending illustrations and the demo notice

// Paints a picture already written below the asset folder (a sprite the
// screens show larger), scaled with smoothing; a missing picture draws nothing.
void PaintAssetPicture(cairo_t* cr, const std::string& relPath, double x, double y, double scale);
