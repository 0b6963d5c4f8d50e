#pragma once

#include "engine/core/Math.h"

/// The picture that the game draws, in pixels from the bottom left. The host fixes it at start; a resized window only
/// scales it. Until then it is 1280 x 720.
namespace Flint::Screen {

int Width();
int Height();
Vec2 Size();
/// The part that no cut-out or rounded corner covers.
Rect SafeArea();

/// For the host and for tests. `cutOut` is the width in pixels that is unsafe at the left and at the right.
void Set(int width, int height, int cutOut = 0);

} // namespace Flint::Screen
