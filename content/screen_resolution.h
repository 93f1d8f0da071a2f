#pragma once

#include <cstdint>

// True exactly when the screen is w by h pixels at 15 twips per pixel.
bool IsScreenResolution(const int32_t &w, const int32_t &h);
