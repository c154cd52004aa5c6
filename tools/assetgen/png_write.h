// Saving a cairo surface as a PNG that loads quickly.
#pragma once

#include <cairo.h>

#include <string>

// Writes the surface's pixels exactly as cairo's own PNG writer would (same
// colour type, depth and values), but with every row stored with the Up
// filter; false when the file cannot be written.
bool WriteFastLoadingPng(cairo_surface_t* surface, const std::string& path);
