#pragma once

#include "app/Vor.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class Camera;
class TouchArea;
class Tween;
} // namespace Flint

namespace Vorlane {

/// The layer over a running stage. It is the lowest layer for the whole run of the game, and each stage shows and hides
/// it. The stage's parts write into its widgets themselves; it runs the banners, and converts between the world and the
/// screen for them.
class VorHudUI : public VorUIBase {
public:
    /// Keeps a widget over a point of an object in the world. Its owner updates it each frame.
    class AttachedUI {
    public:
        /// Whether the point has left the picture of the camera that was named.
        bool OutsideViewport = false;

        /// An empty camera is the stage's. A dynamic one moves, so the widget is placed anew even when the point
        /// stands.
        AttachedUI(VorHudUI& hud, Flint::SceneObject& widget, Flint::SceneObject& worldParent, Flint::Vec3 offset,
                   const Flint::Ref<Flint::Camera>& worldCam, bool dynamicCamera);

        void UpdatePos();
        void SetOffset(Flint::Vec3 offset, const Flint::Ref<Flint::Camera>& worldCam, bool dynamicCamera);
        /// Places it by hand, from the next update until the next SetOffset.
        void SetViewportPos(float x, float y);
        /// Equal corners confine nothing.
        void Confine(float x1, float y1, float x2, float y2);
        Flint::Vec2 LastViewportPos() const { return mLastViewportPos; }

    private:
        /// False when nothing has moved.
        bool FollowPoint();

        Flint::Ref<VorHudUI> mHud;
        Flint::Ref<Flint::SceneObject> mTm;
        Flint::Ref<Flint::SceneObject> mParent;
        Flint::Vec3 mOffset;
        std::optional<Flint::Vec3> mLastPos;
        Flint::Vec2 mLastViewportPos;
        Flint::Ref<Flint::Camera> mWorldCam;
        bool mDynamicCamera = false;
        bool mOverridePos = false;
        Flint::Vec2 mConfineMin;
        Flint::Vec2 mConfineMax;
    };

    /// The alpha that the red flash loses each second.
    static constexpr float BloodSpeed = 0.5f;

    void Init() override;
    /// The HUD never closes.
    void Close(bool immediate = false) override;
    void OnBackButton() override;

    void OnStartStage(VorStage& stage);
    void OnClearStage();
    /// For the shooting range.
    void Simplify();

    void ShowBloodEffect() { mBloodAlpha = 1; }
    void ShowTurn(int turnCount);
    /// The opening line, if any, and then "Ready" and "Fight!" towards the end of `delaySec`.
    void StartCounter(std::string dialogMsg, float delaySec);
    void ShowMissionComplete(std::string message);
    Flint::Ref<Flint::SceneObject> ShowSplitterBar(bool show);
    /// From now until the stage is cleared these pulse in one rhythm, except while they are held.
    void AddTweener(const std::vector<Flint::Ref<Flint::Tween>>& tweens);

    Flint::Ref<Flint::TouchArea> GetPauseButton() const;
    /// The parent of attached widgets and hit effects.
    const Flint::Ref<Flint::SceneObject>& Container() const { return mContainer; }

    // Viewport points run from (0, 0) to (1, 1) across the whole screen. An empty camera is the stage's.

    void SetUIViewportPos(Flint::SceneObject& widget, Flint::Vec2 viewportPos) const;
    Flint::Vec2 WorldToViewport(Flint::Vec3 worldPos, float yOffset,
                                const Flint::Ref<Flint::Camera>& worldCam = nullptr) const;
    Flint::Vec2 WorldToScreen(Flint::Vec3 worldPos, const Flint::Ref<Flint::Camera>& worldCam = nullptr) const;
    Flint::Vec2 ScreenToViewport(Flint::Vec2 screenPos) const;
    Flint::Ray ViewportToWorldRay(Flint::Vec2 viewportPos) const;
    AttachedUI AddAttachedUI(Flint::SceneObject& uiWidget, Flint::SceneObject& worldParent, Flint::Vec3 worldOffset,
                             const Flint::Ref<Flint::Camera>& worldCam, bool dynamicCamera);

private:
    static constexpr float mTweenDuration = 1;

    void OnUpdate() override;
    void OnPauseButton();
    void FadeBlood();
    void DriveTweens();
    Flint::Routine RunCounter(std::string dialogMsg, float delaySec);
    void ShowCounterSign(std::string sprite, std::string_view sound) const;
    /// Slides a banner in from the left, holds it, and slides it out again.
    void SlideBanner(const Flint::Ref<Flint::SceneObject>& banner, float hiddenX, float shownX, float delay);

    Flint::Ref<VorStage> mStage;
    Flint::Ref<Flint::SceneObject> mContainer;
    Flint::Ref<Flint::Camera> mWorldViewCamera;
    Flint::Ref<Flint::Camera> mUICamera;
    Flint::Ref<Flint::Widget> mBloodEffect;
    float mBloodAlpha = 0;
    Flint::Ref<Flint::SceneObject> mTurnObj;
    Flint::Ref<Flint::SceneObject> mCounterObj;
    Flint::Ref<Flint::SceneObject> mDialog;
    Flint::Ref<Flint::SceneObject> mMissionCompleteObj;
    std::vector<Flint::Ref<Flint::Tween>> mTweeners;
    float mTweenTime = 0;
};

} // namespace Vorlane
