#pragma once

#include "foundation/KOptional.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class Camera;
}

namespace Vorlane {

/// Owns the screens as a stack of layers below the scene's object "Widgetry", with the fader and the waiting blocker
/// that lie above them all. It sits on the context's object for the whole run, and does nothing before `StartGame`.
class VorUIManager : public Flint::Behaviour {
public:
    /// Covers the whole picture with a colour, for the stage's transitions.
    class Fading {
    public:
        explicit Fading(Flint::Ref<Flint::Widget> texture);

        /// From 0 to 1.
        void SetAmount(float amount);
        void SetFadeColor(Flint::Color color);

    private:
        Flint::Ref<Flint::Widget> mTexture;
        float mAmount = -1;
    };

    /// Takes every touch while a request is under way, and says so when that takes long.
    class Waiting {
    public:
        static constexpr float LoadingMsgSec = 2;

        explicit Waiting(Flint::Ref<Flint::SceneObject> waitObj);

        /// A delay of 0 means `LoadingMsgSec`. Nothing while already blocked.
        void Block(float yOffset, float msgDelay);
        void Unblock();
        void Tick();
        void Localize();

    private:
        Flint::Ref<Flint::SceneObject> mWaitObj;
        Flint::Ref<Flint::SceneObject> mLoading;
        float mLoadingMsgTime = 0;
        bool mBlocked = true;
    };

    /// Opens the HUD, the lobby and the logo.
    void StartGame();
    /// The part of `StartGame` that opens no screen, for tests of single screens.
    void BindToScene();

    Flint::Ref<Flint::SceneObject> LayerRoot() const { return mLayerRoot; }
    Flint::Ref<Flint::Camera> UICamera() const { return mUICamera; }
    Fading& Fader() { return KestLib::Unwrap(mFading); }
    Waiting& Waiter() { return KestLib::Unwrap(mWaiting); }
    Flint::Ref<VorUIBase> TopLayer() const { return mLayers.empty() ? nullptr : mLayers.back(); }
    /// From the bottom up.
    const std::vector<Flint::Ref<VorUIBase>>& Layers() const { return mLayers; }

    /// Opens the template "Widgetry/" + name as a screen of class T, on top.
    template <std::derived_from<VorUIBase> T>
    Flint::Ref<T> AddLayer(std::string_view name) {
        const Flint::Ref<T> screen = InstantiateLayer(name)->template Add<T>();
        PushLayer(*screen);
        return screen;
    }

    /// The top-most layer that is a T; empty when there is none.
    template <class T>
    Flint::Ref<T> GetLayer() const {
        for (auto layer = mLayers.rbegin(); layer != mLayers.rend(); ++layer) {
            if (Flint::Ref<T> match = layer->template As<T>()) return match;
        }
        return nullptr;
    }

    /// Whether the screen is still a layer; a late reply to one that is not is dropped.
    bool IsValid(const Flint::Ref<VorUIBase>& layer) const;
    /// For `VorUIBase::Close` alone.
    void RemoveLayer(VorUIBase& layer, bool immediate);
    /// The layers below the top one, down to and including the first that is full-screen.
    void ShowBeneathLayers(bool visible);
    void CloseOpenLayers(const Flint::Ref<VorUIBase>& until, bool immediate);
    void HideExistingLayer();

    void OnBackButton();
    void OnAccountUpdated(const VorAccount* prevAccount);

    /// Gives the labels on and below the object their texts and the current font.
    static void Localize(Flint::SceneObject& object);
    static void Localize(VorUIBase& layer) { Localize(layer.Object()); }
    void ReapplyLocalization();

    void BlockUI(float yOffset = 0, bool showMsgImmediately = false);
    void UnblockUI() { Waiter().Unblock(); }

protected:
    void OnUpdate() override;

private:
    Flint::Ref<Flint::SceneObject> InstantiateLayer(std::string_view name) const;
    void PushLayer(VorUIBase& screen);
    void ShowLayersBelow(const VorUIBase& screen, bool visible);
    /// A copy, because a layer that is called may open and close others.
    std::vector<Flint::Ref<VorUIBase>> LayersFromTop() const;

    std::vector<Flint::Ref<VorUIBase>> mLayers;
    Flint::Ref<Flint::SceneObject> mLayerRoot;
    Flint::Ref<Flint::Camera> mUICamera;
    std::optional<Fading> mFading;
    std::optional<Waiting> mWaiting;
};

} // namespace Vorlane
