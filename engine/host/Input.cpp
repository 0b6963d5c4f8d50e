/*
 * Collects input as it is posted and turns it into a picture that holds still for a frame. The
 * Post functions fill queues, and BeginFrame moves their contents into what the readers see.
 * Keystrokes and wheel notches go over whole, while touch events may wait several frames so that
 * each phase is seen. The composition, the wheel position and the text field skip the queues and
 * change at once. All of it lives in gState without a lock, so posting and reading belong on one
 * thread.
 */
#include "engine/host/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace Flint::Input {
namespace {

struct TouchEvent {
    int64_t id;
    TouchPhase phase;
    Vec2 position;
};

struct State {
    std::deque<TouchEvent> postedTouches;
    std::vector<Keystroke> postedKeystrokes;
    Vec2 postedWheel;
    /// The fingers that are down once everything posted has been taken in.
    std::map<int64_t, Vec2> postedDown;

    // Leads from the sender's id to the finger number. Each entry has its Touch in touches, and
    // Apply and BeginFrame rely on that when they dereference FindTouch.
    std::map<int64_t, int> fingerOf;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    std::string composition;
    Vec2 wheel;
    Vec2 wheelPosition;
    std::optional<Rect> textField;
};

State gState;

// The pointer holds only until touches grows or shrinks.
Touch* FindTouch(int finger) {
    const auto found = std::ranges::find(gState.touches, finger, &Touch::finger);
    return found == gState.touches.end() ? nullptr : &*found;
}

/// False when the event must wait for the next frame, because its finger has a beginning or an end to show in this one.
bool Apply(const TouchEvent& event) {
    const auto known = gState.fingerOf.find(event.id);
    if (known == gState.fingerOf.end()) {
        int finger = 0;
        // Takes the lowest free number: with fingers 0 and 2 down, the new one is 1.
        while (FindTouch(finger))
            ++finger;
        gState.fingerOf[event.id] = finger;
        gState.touches.push_back({finger, TouchPhase::Began, event.position});
        return true;
    }
    Touch& touch = *FindTouch(known->second);
    if (touch.phase == TouchPhase::Began || touch.Lifted()) return false;
    touch.phase = event.phase;
    // Several moves in one frame add up: from x 10 to 13 to 15 gives a delta of 5. An end that
    // follows them joins the same frame and keeps that delta.
    touch.delta += event.position - touch.position;
    touch.position = event.position;
    return true;
}

} // namespace

std::span<const Touch> Touches() {
    return gState.touches;
}

bool KeyWentDown(Key key) {
    return std::ranges::find(gState.keystrokes, Keystroke(key)) != gState.keystrokes.end();
}

std::span<const Keystroke> Keystrokes() {
    return gState.keystrokes;
}

const std::string& Composition() {
    return gState.composition;
}

Vec2 Wheel() {
    return gState.wheel;
}

Vec2 WheelPosition() {
    return gState.wheelPosition;
}

void SetTextField(std::optional<Rect> field) {
    gState.textField = field;
    if (!field) gState.composition.clear();
}

std::optional<Rect> TextField() {
    return gState.textField;
}

void PostTouch(int64_t id, TouchPhase phase, Vec2 position) {
    // Only a finger that is up can begin, and only one that is down can do anything else.
    if (gState.postedDown.contains(id) == (phase == TouchPhase::Began)) return;
    gState.postedTouches.push_back({id, phase, position});
    // postedDown follows the end of the queue, not the visible touches, which may lag behind it.
    gState.postedDown[id] = position;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) gState.postedDown.erase(id);
}

void PostCancelTouches() {
    // Walks a copy, because PostTouch erases from postedDown.
    for (const auto& [id, position] : std::map(gState.postedDown))
        PostTouch(id, TouchPhase::Cancelled, position);
}

void PostKeystroke(Keystroke keystroke) {
    // Typed text replaces what was being composed; a plain key leaves it alone.
    if (std::holds_alternative<std::string>(keystroke)) gState.composition.clear();
    gState.postedKeystrokes.push_back(std::move(keystroke));
}

void PostComposition(std::string text) {
    gState.composition = std::move(text);
}

void PostWheel(Vec2 notches, Vec2 position) {
    gState.postedWheel += notches;
    gState.wheelPosition = position;
}

void BeginFrame() {
    // This must come before the touches are erased, since it looks each one up to see whether it
    // was lifted.
    std::erase_if(gState.fingerOf, [](const auto& entry) { return FindTouch(entry.second)->Lifted(); });
    std::erase_if(gState.touches, [](const Touch& touch) { return touch.Lifted(); });
    for (Touch& touch : gState.touches)
        touch = {touch.finger, TouchPhase::Stationary, touch.position};
    // Stops at the first event that must wait, and those behind it wait too, even for other
    // fingers, so the order is kept. A tap posted between two frames shows Began in the first,
    // Ended in the second and is gone in the third.
    while (!gState.postedTouches.empty() && Apply(gState.postedTouches.front()))
        gState.postedTouches.pop_front();

    gState.keystrokes = std::exchange(gState.postedKeystrokes, {});
    gState.wheel = std::exchange(gState.postedWheel, {});
}

void Reset() {
    gState = {};
}

} // namespace Flint::Input
