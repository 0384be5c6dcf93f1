#pragma once

#include <string>

namespace desktop {

// Saves what the window's back buffer holds as a PNG file. Returns false with the
// reason in `error`.
bool SaveScreenshot(int width, int height, const std::string& file, std::string& error);

} // namespace desktop
