#pragma once

#include "engine/widgets/Panel.h"

namespace Vorlane {

struct VorAccount;

/// The base of every screen. The UI manager adds it to the root of the screen's template and drives it as a layer
/// until `Close`. Its static helpers are how all screens reach their widgets: by a path below an object, where ""
/// is the object itself. A path that leads nowhere changes nothing and counts as a miss.
class VorUIBase : public Flint::Behaviour {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    static constexpr float CloseFadeSec = 0.2f;

    /// Set after `OnCreate`, before `Init`.
    Flint::Ref<Flint::Panel> Panel;

    /// Right after the screen has become the top layer.
    virtual void Init() {}
    /// A full-screen layer hides what it covers.
    virtual bool FullScreenUI() const { return true; }
    /// Ceases to be a layer at once; the object goes at once too, or after a fade.
    virtual void Close(bool immediate = false);
    /// The language changed: texts that code wrote must be written again.
    virtual void LocalizeDynamic() {}
    virtual void LocalizeStatic();
    virtual void OnBackButton();
    virtual void OnAccountUpdated([[maybe_unused]] const VorAccount* prevAccount) {}
    virtual int GetHighestPanelDepth() const { return Panel->EffectiveDepth(); }

    void SetVisible(bool visible, float duration, Flint::Action onFinish = {});
    void SetActive(bool active) { Object().SetActive(active); }
    void EnableColliders(bool enabled);

    /// Replaces what the button did before.
    void ButtonAction(std::string_view path, Flint::Action action) { ButtonAction(Object(), path, std::move(action)); }
    static void ButtonAction(const ObjectRef& base, std::string_view path, Flint::Action action);
    static void SetLabel(const ObjectRef& base, std::string_view path, std::string text,
                         std::optional<Flint::Color> color = {});
    static void SetLabel(const ObjectRef& labelObject, std::string text, std::optional<Flint::Color> color = {});
    /// False, without a miss, when there is no sprite of that name: the caller falls back to another.
    static bool SetSprite(const ObjectRef& base, std::string_view path, std::string_view spriteName);
    static void SetButtonSprite(const ObjectRef& base, std::string_view path, std::string spriteName);
};

} // namespace Vorlane
