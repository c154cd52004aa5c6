// Contact sheets: one PNG that shows a set of generated pictures side by side,
// each labelled with its path, so the whole set can be reviewed at a glance.
#pragma once

#include <string>
#include <vector>

// Reads each picture (paths relative to assetDir), lays them out in rows over
// a checkerboard (so transparency shows), scaled up 2x with sharp pixels
// (pictures over 200 px either way stay at 1x to keep the sheet manageable), and
// writes the sheet to sheetPath with the title across the top.
void WriteContactSheet(const std::string& assetDir, const std::vector<std::string>& relPaths,
                       const std::string& sheetPath, const std::string& title);
