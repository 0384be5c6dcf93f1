#pragma once

namespace services {

// Where a banner sits on the screen, by the primary network's position codes.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A position code as the settings give it; codes outside 0..6 are taken as the top.
AdPosition AdPositionFromCode(int code);

} // namespace services
