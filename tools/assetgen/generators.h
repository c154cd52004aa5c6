// The asset generator's parts; each writes its files below outDir.
#pragma once

#include <string>

void GeneratePictures(const std::string& outDir);
void GenerateAudio(const std::string& outDir);
// The application icon as square PNGs, fuzepop-<size>.png, in iconDir.
void GenerateAppIcons(const std::string& iconDir);

// The two halves of the pictures: the playfield sprites, effects and HUD
// pieces, and the full screens (menus, banners, talk, game over).
void GenerateSpritePictures(const std::string& outDir);
void GenerateScreenPictures(const std::string& outDir);
