// The asset generator's two halves; each writes its files below outDir.
#pragma once

#include <string>

void GeneratePictures(const std::string& outDir);
void GenerateAudio(const std::string& outDir);
