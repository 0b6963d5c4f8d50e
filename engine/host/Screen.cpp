/*
 * Keeps the size of the picture and derives the safe area from it.
 */
#include "engine/host/Screen.h"

namespace Flint::Screen {
namespace {

int gWidth = 1280;
int gHeight = 720;
int gCutOut = 0;

} // namespace

int Width() {
    return gWidth;
}

int Height() {
    return gHeight;
}

Vec2 Size() {
    return {gWidth, gHeight};
}

Rect SafeArea() {
    // The cut-out is taken off both sides: 1280 wide with 40 gives x 40 and width 1200.
    return {float(gCutOut), 0, float(gWidth - 2 * gCutOut), float(gHeight)};
}

void Set(int width, int height, int cutOut) {
    gWidth = width;
    gHeight = height;
    gCutOut = cutOut;
}

} // namespace Flint::Screen
