#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/widgets/touch/TouchListener.h"

namespace Vorlane {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    virtual void OnStart() = 0;
    /// In screen pixels.
    virtual void OnDrag(Flint::Vec2 delta) = 0;
    virtual void OnEnd() = 0;
};

/// Passes the touches of a plain touch area on to actions that a screen sets: for shades, plates and pages, which are
/// no buttons.
class VorClickable : public Flint::Behaviour, public Flint::TouchListener {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;
    using DragAction = std::function<void(Flint::Vec2 delta)>;

    class DefaultDragHandler final : public IDragHandler {
    public:
        DefaultDragHandler(Flint::Action onStart, DragAction onDrag, Flint::Action onEnd)
            : mOnStart(std::move(onStart)), mOnDrag(std::move(onDrag)), mOnEnd(std::move(onEnd)) {}

        void OnStart() override;
        void OnDrag(Flint::Vec2 delta) override;
        void OnEnd() override;

    private:
        Flint::Action mOnStart;
        DragAction mOnDrag;
        Flint::Action mOnEnd;
    };

    /// Replaces the actions of the touch area at the path. Without any, the area lets touches through.
    static void SetAction(const ObjectRef& parent, std::string_view path, Flint::Action click,
                          bool actionOnPress = false, Flint::Action doubleClick = {});
    /// Each call adds one more handler.
    static void SetDragAction(const ObjectRef& parent, std::string_view path, std::shared_ptr<IDragHandler> handler);
    static void SetDragAction(const ObjectRef& parent, std::string_view path, Flint::Action onStart, DragAction onDrag,
                              Flint::Action onEnd);

    void OnClick() override;
    void OnDoubleClick() override;
    void OnPress(bool down) override;
    bool TakesDrags() const override { return mDragHandler != nullptr; }
    void OnDragStart() override;
    void OnDrag(Flint::Vec2 delta) override;
    void OnDragEnd() override;

private:
    Flint::Action mClickEvent;
    Flint::Action mDoubleClickEvent;
    bool mActionOnPress = false;
    std::shared_ptr<IDragHandler> mDragHandler;

    FLINT_BEHAVIOUR(VorClickable, Flint::Behaviour)
};

} // namespace Vorlane
