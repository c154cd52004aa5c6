// Contact sheets of generated pictures for review.
#include "tools/assetgen/draw_contact_sheet.h"

#include <algorithm>
#include <filesystem>

#include "tools/assetgen/draw_canvas.h"
#include "tools/assetgen/draw_text.h"

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kPad = 10;
constexpr int kLabelHeight = 16;
// The title band; the first row of cells starts below it.
constexpr int kTitleHeight = 40;
// The side of the red square that stands in for an unreadable picture.
constexpr int kMissingSize = 64;

// Filled in by a layout pass and used by the drawing pass; the cell owns its picture until it is
// drawn and destroyed.
struct SheetCell {
  cairo_surface_t* picture;  // null when the file could not be read
  int x, y;                  // top-left of the picture area
  int width, height;         // picture area (already scaled)
  int scale;
};

// On failure cairo hands back an error surface, not null, so it is destroyed here and null
// returned for callers to test.
cairo_surface_t* ReadPicture(const std::string& path) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) return picture;
  cairo_surface_destroy(picture);
  return nullptr;
}

void PaintCheckerboard(cairo_t* cr, int x, int y, int width, int height) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  SetColour(cr, RgbFrom255(200, 200, 210));
  cairo_paint(cr);
  SetColour(cr, RgbFrom255(170, 170, 185));
  // Tiles are 8 px; starting tx at ty % 2 and stepping by 2 shifts alternate rows, which forms the
  // checker. One fill draws them all, and the clip trims tiles past the edge.
  for (int ty = 0; ty * 8 < height; ++ty) {
    for (int tx = (ty % 2); tx * 8 < width; tx += 2)
      cairo_rectangle(cr, x + tx * 8, y + ty * 8, 8, 8);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void WriteContactSheet(const std::string& assetDir, const std::vector<std::string>& relPaths,
                       const std::string& sheetPath, const std::string& title) {
  // Measuring labels needs a context; a 1 x 1 scratch surface serves.
  Canvas scratch = NewCanvas(1, 1);
  UseGothicFont(scratch.cr, 11);

  std::vector<SheetCell> cells;
  int x = kPad, y = kTitleHeight, rowHeight = 0;
  for (const std::string& relPath : relPaths) {
    // Unreadable pictures keep the 64 x 64 placeholder size at scale 1.
    SheetCell cell{ReadPicture(assetDir + "/" + relPath), 0, 0, kMissingSize, kMissingSize, 1};
    if (cell.picture) {
      int w = cairo_image_surface_get_width(cell.picture);
      int h = cairo_image_surface_get_height(cell.picture);
      // For example, 150 x 120 becomes 300 x 240, while 256 x 64 stays 256 x 64.
      cell.scale = (w > 200 || h > 200) ? 1 : 2;
      cell.width = w * cell.scale;
      cell.height = h * cell.scale;
    }
    // A label wider than its picture widens the cell, so labels never overlap.
    int cellWidth = std::max(cell.width, static_cast<int>(TextWidth(scratch.cr, relPath)) + 2);
    // The x > kPad test keeps a cell wider than the sheet alone on the current row instead of
    // wrapping it onto another row.
    if (x + cellWidth > kSheetWidth - kPad && x > kPad) {
      x = kPad;
      y += rowHeight + kPad;
      rowHeight = 0;
    }
    cell.x = x;
    cell.y = y;
    cells.push_back(cell);
    x += cellWidth + kPad;
    // The row height includes the label band under the tallest picture.
    rowHeight = std::max(rowHeight, cell.height + kLabelHeight);
  }
  FreeCanvas(scratch);

  // y is the top of the last row, so the sheet ends one pad below that row.
  Canvas sheet = NewCanvas(kSheetWidth, y + rowHeight + kPad);
  cairo_t* cr = sheet.cr;
  SetColour(cr, RgbFrom255(44, 42, 64));
  cairo_paint(cr);
  UseGothicFont(cr, 22);
  DrawPlainText(cr, kPad, 28, title, RgbFrom255(255, 255, 255));
  UseGothicFont(cr, 11);
  // One cell was pushed per path, so cells[i] and relPaths[i] match.
  for (size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& cell = cells[i];
    PaintCheckerboard(cr, cell.x, cell.y, cell.width, cell.height);
    if (cell.picture) {
      cairo_save(cr);
      cairo_translate(cr, cell.x, cell.y);
      cairo_scale(cr, cell.scale, cell.scale);
      cairo_set_source_surface(cr, cell.picture, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(cell.picture);
    } else {
      SetColour(cr, RgbFrom255(220, 40, 40));
      cairo_rectangle(cr, cell.x, cell.y, cell.width, cell.height);
      cairo_fill(cr);
    }
    // The label baseline sits 12 px below the picture, inside the 16 px label band.
    DrawPlainText(cr, cell.x, cell.y + cell.height + 12, relPaths[i], RgbFrom255(235, 235, 245));
  }
  std::filesystem::path sheetFile(sheetPath);
  // SaveCanvas joins the folder and file name again, creates the folder and frees the sheet.
  SaveCanvas(sheet, sheetFile.parent_path().string(), sheetFile.filename().string());
}
