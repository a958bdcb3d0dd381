#pragma once

namespace listora {

// Positions and sizes of the controls that the layout moves, in twips, kept as single-precision
// values like the window keeps them.
struct ControlsTwips {
    float playerLeft = 4545, playerTop = 450, playerWidth = 3975, playerHeight = 3705;
    float listLeft = 90, listTop = 1230, listWidth = 4335, listHeight = 2925;
    float fileNameWidth = 4335;
};

inline constexpr double kLayoutMargin = 70;
inline constexpr double kMinOuterWidthWithPlayer = 8700;
inline constexpr double kMinOuterWidthWithoutPlayer = 4500;
inline constexpr double kMinOuterHeight = 4950;

double MinimumOuterWidth(bool playerShown);

// Lays the controls out for an inner width and height. With the player shown, a change of the
// inner width is split between the player (the floor of half) and the list (the rest); without
// it the list takes the whole width. The steps stop at the first size that would be negative
// (RuntimeError), leaving the earlier steps done, as with a minimized window.
void ResizeControls(ControlsTwips& c, double innerWidth, double innerHeight, bool playerShown);

} // namespace listora
