/*
 * Routes clicks, presses and drags from a touch area to stored actions. SetAction and
 * SetDragAction attach the component to the object at a path, and the touch overrides then run
 * whatever was stored, if anything. One object may carry several of these components, since each
 * drag handler gets its own.
 */
#include "ui/framework/VorClickable.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/touch/TouchArea.h"

namespace Vorlane {

using namespace Flint;

namespace {

/// Runs a copy, because an action may replace itself.
void Run(Action action) { // NOLINT(performance-unnecessary-value-param)
    if (action) action();
}

} // namespace

FLINT_REGISTER(VorClickable);

void VorClickable::DefaultDragHandler::OnStart() {
    Run(mOnStart);
}

void VorClickable::DefaultDragHandler::OnDrag(Vec2 delta) {
    if (mOnDrag) mOnDrag(delta);
}

void VorClickable::DefaultDragHandler::OnEnd() {
    Run(mOnEnd);
}

void VorClickable::SetAction(const ObjectRef& parent, std::string_view path, Action click, bool actionOnPress,
                             Action doubleClick) {
    const Ref<TouchArea> area = parent->Find<TouchArea>(path);
    if (!area) return;
    // Tested before the moves below, which may leave both actions empty.
    area->SetEnabled(click || doubleClick);
    // Reuses a component that is already there, so a second call replaces the actions instead of
    // running both; its drag handler is left alone.
    const Ref<VorClickable> clickable = area->Object().GetOrAdd<VorClickable>();
    clickable->mClickEvent = std::move(click);
    clickable->mDoubleClickEvent = std::move(doubleClick);
    clickable->mActionOnPress = actionOnPress;
}

void VorClickable::SetDragAction(const ObjectRef& parent, std::string_view path,
                                 std::shared_ptr<IDragHandler> handler) {
    if (const Ref<TouchArea> area = parent->Find<TouchArea>(path)) {
        // Adds a new component even if one exists, so earlier handlers and click actions stay in
        // place.
        area->Object().Add<VorClickable>()->mDragHandler = std::move(handler);
    }
}

void VorClickable::SetDragAction(const ObjectRef& parent, std::string_view path, Action onStart, DragAction onDrag,
                                 Action onEnd) {
    SetDragAction(parent, path,
                  std::make_shared<DefaultDragHandler>(std::move(onStart), std::move(onDrag), std::move(onEnd)));
}

void VorClickable::OnClick() {
    // OnClick and OnPress check mActionOnPress in opposite ways, so one tap runs the click action
    // once, either on release or on press.
    if (!mActionOnPress) Run(mClickEvent);
}

void VorClickable::OnDoubleClick() {
    Run(mDoubleClickEvent);
}

void VorClickable::OnPress(bool down) {
    if (down && mActionOnPress) Run(mClickEvent);
}

void VorClickable::OnDragStart() {
    if (mDragHandler) mDragHandler->OnStart();
}

void VorClickable::OnDrag(Vec2 delta) {
    if (mDragHandler) mDragHandler->OnDrag(delta);
}

void VorClickable::OnDragEnd() {
    if (mDragHandler) mDragHandler->OnEnd();
}

} // namespace Vorlane
