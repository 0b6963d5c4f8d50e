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
        AttachedUI(VorHudUI& hud, SceneObject& widget, SceneObject& worldParent, Vec3 offset,
                   const Ref<Camera>& worldCam, bool dynamicCamera);

        void UpdatePos();
        void SetOffset(Vec3 offset, const Ref<Camera>& worldCam, bool dynamicCamera);
        /// Places it by hand, from the next update until the next SetOffset.
        void SetViewportPos(float x, float y);
        /// Equal corners confine nothing.
        void Confine(float x1, float y1, float x2, float y2);
        Vec2 LastViewportPos() const { return mLastViewportPos; }

    private:
        /// False when nothing has moved.
        bool FollowPoint();

        Ref<VorHudUI> mHud;
        Ref<SceneObject> mTm;
        Ref<SceneObject> mParent;
        Vec3 mOffset;
        std::optional<Vec3> mLastPos;
        Vec2 mLastViewportPos;
        Ref<Camera> mWorldCam;
        bool mDynamicCamera = false;
        bool mOverridePos = false;
        Vec2 mConfineMin;
        Vec2 mConfineMax;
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
    Ref<SceneObject> ShowSplitterBar(bool show);
    /// From now until the stage is cleared these pulse in one rhythm, except while they are held.
    void AddTweener(const std::vector<Ref<Tween>>& tweens);

    Ref<TouchArea> GetPauseButton() const;
    /// The parent of attached widgets and hit effects.
    const Ref<SceneObject>& Container() const { return mContainer; }

    // Viewport points run from (0, 0) to (1, 1) across the whole screen. An empty camera is the stage's.

    void SetUIViewportPos(SceneObject& widget, Vec2 viewportPos) const;
    Vec2 WorldToViewport(Vec3 worldPos, float yOffset, const Ref<Camera>& worldCam = nullptr) const;
    Vec2 WorldToScreen(Vec3 worldPos, const Ref<Camera>& worldCam = nullptr) const;
    Vec2 ScreenToViewport(Vec2 screenPos) const;
    Ray ViewportToWorldRay(Vec2 viewportPos) const;
    AttachedUI AddAttachedUI(SceneObject& uiWidget, SceneObject& worldParent, Vec3 worldOffset,
                             const Ref<Camera>& worldCam, bool dynamicCamera);

private:
    static constexpr float mTweenDuration = 1;

    void OnUpdate() override;
    void OnPauseButton();
    void FadeBlood();
    void DriveTweens();
    Routine RunCounter(std::string dialogMsg, float delaySec);
    void ShowCounterSign(std::string sprite, std::string_view sound) const;
    /// Slides a banner in from the left, holds it, and slides it out again.
    void SlideBanner(const Ref<SceneObject>& banner, float hiddenX, float shownX, float delay);

    Ref<VorStage> mStage;
    Ref<SceneObject> mContainer;
    Ref<Camera> mWorldViewCamera;
    Ref<Camera> mUICamera;
    Ref<Widget> mBloodEffect;
    float mBloodAlpha = 0;
    Ref<SceneObject> mTurnObj;
    Ref<SceneObject> mCounterObj;
    Ref<SceneObject> mDialog;
    Ref<SceneObject> mMissionCompleteObj;
    std::vector<Ref<Tween>> mTweeners;
    float mTweenTime = 0;
};

} // namespace Vorlane
