// The prologue: a tall picture that scrolls up the screen once at the start
// of a side's story, telling in a few lines how it begins.
#include <string>
#include <vector>

#include "tools/assetgen/draw_shapes.h"
#include "tools/assetgen/draw_text.h"
#include "tools/assetgen/screen_common.h"
#include "tools/assetgen/screen_portrait.h"

namespace {

constexpr int kPrologueHeight = 960;
constexpr double kLineStep = 50;

struct Prologue {
  const char* file;
  std::vector<const char*> lines;  // an empty line is a pause between paragraphs
  const char* closing;
  Rgb accent;
};

const Prologue kPrologues[2] = {
    {"cg/kirane/talk/pr_kirane.png",
     {"ここは 雪の街 キラネ。", "年に一度の 冬まつりが", "もうすぐ はじまろうとしていた。", "",
      "ところが まつりの広場は", "いたずらモンスターで いっぱい！", "",
      "「みんなが楽しみにしてる おまつりなのに！」", "", "元気いっぱいの女の子 トメリは",
      "ボムをかかえて 広場へ かけだした。", "", "うわさでは 銀のマントの少女が",
      "モンスターを あやつっているらしい……"},
     "トメリ編 はじまり！",
     RgbFrom255(255, 90, 100)},
    {"cg/sova/talk/pr_sova.png",
     {"星のきれいな 春の夜。", "アイドルをめざす女の子 キソラは", "はじめての 星まつりステージへ。",
      "", "ところが 会場には", "キラキラ光る ふしぎなモンスターが", "あふれていた！", "",
      "「このままじゃ ライブができないよ～！」", "", "モンスターを よびだしたのは",
      "いたずら好きの ライバル ニョル。", "", "キソラの ステージを とりもどせ！"},
     "キソラ編 はじまり！",
     RgbFrom255(255, 120, 210)},
};

void DrawPrologue(cairo_t* cr, int side) {
  const Prologue& prologue = kPrologues[side];
  PaintSideSky(cr, side, kScreenWidth, kPrologueHeight, 41 + side);
  // The top edge fades in from the black screen it scrolls onto.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 160);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kScreenWidth, 160);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(fade);

  const Rgb ink = {0.12, 0.08, 0.24};
  double y = 130;
  UseGothicFont(cr, 26);
  for (const char* line : prologue.lines) {
    std::string text = line;
    if (!text.empty()) {
      DrawOutlinedText(cr, 320 - TextWidth(cr, text) / 2, y, text, {1, 1, 1}, ink, 5);
    }
    y += text.empty() ? kLineStep / 2 : kLineStep;
  }
  // The last screenful: the lead, ready to go, and the story's name.
  cairo_save(cr);
  cairo_translate(cr, 200, 660);
  cairo_scale(cr, 0.75, 0.75);
  DrawPortrait(cr, side == 0 ? TomeriPortrait() : KisoraPortrait(), Expression::kSurprised, true);
  cairo_restore(cr);
  DrawBannerText(cr, 320, 930, prologue.closing, 44, prologue.accent, {1, 1, 1}, 6);
}

}  // namespace

void GenerateProloguePicture(int side) {
  SaveScreenPicture(kPrologues[side].file, kScreenWidth, kPrologueHeight,
                    [side](cairo_t* cr) { DrawPrologue(cr, side); });
}
