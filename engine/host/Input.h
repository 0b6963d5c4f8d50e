#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string>
#include <variant>

namespace Flint {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger, or the mouse while its button is down. Positions are screen pixels.
struct Touch {
    /// The lowest number that was free when the finger came down.
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    /// The move since the last frame.
    Vec2 delta;

    bool Lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// Back is the phone's back key and Escape; the others edit text.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut };

/// A key that went down, or text that was typed or pasted.
using Keystroke = std::variant<Key, std::string>;

/// What the player did in this frame. The window, the driver or a test posts events at any time, and the scene takes
/// them in at the start of its next frame. A finger shows every phase for a frame, however quick the tap was.
namespace Input {

std::span<const Touch> Touches();
bool KeyWentDown(Key key);
/// This frame's keys and text in the order they came.
std::span<const Keystroke> Keystrokes();
/// What an input method is still composing; it stays until it is replaced or typed.
const std::string& Composition();
/// Notches that the wheel turned in this frame, positive to the right and up.
Vec2 Wheel();
/// Where the wheel last turned.
Vec2 WheelPosition();

/// Asks for text input, with the field's place on the screen for the input method; nothing ends it.
void SetTextField(std::optional<Rect> field);
std::optional<Rect> TextField();

/// `id` tells the sender's fingers apart; it is not the Touch's finger number.
void PostTouch(int64_t id, TouchPhase phase, Vec2 position);
/// Cancels every finger that is down, as when the window loses the focus.
void PostCancelTouches();
void PostKeystroke(Keystroke keystroke);
void PostComposition(std::string text);
void PostWheel(Vec2 notches, Vec2 position);

void BeginFrame();
void Reset();

} // namespace Input
} // namespace Flint
