#pragma once

#include "engine/scene/Behaviour.h"

/// Small things that the screens share.
namespace Vorlane::VorUIUtil {

inline const Flint::Vec3 TabLabelScaler{1.2f, 1.2f, 1};

/// Canvas units by which things make way on a screen with a cut-out.
inline constexpr float AdjustUIOffset = 80;
inline constexpr float AdjustLeftAnchorOffset = 130;
inline constexpr float AdjustRightAnchorOffset = 130;
inline constexpr float AdjustBottomAnchorOffset = 50;

/// Whether the screen has a cut-out.
bool IsDiffrentFromSafeArea();
/// With a cut-out, moves the screen's "Anchor_Left" and "Anchor_Right" inwards, where it has them. For `Init`.
void AdjustAnchorsToSafeArea(Flint::SceneObject& screen);

/// Lets the UI camera draw a model.
void SetLobbyLayer(Flint::SceneObject& object);

/// "crown_1" is "Crown_Gold", and so on; empty for any other reward.
std::string MapSeasonRewardToCrown(std::string_view rewardId);

/// "BG_Snow" has the picture "Background_Snow".
std::string BackgroundSprite(std::string_view asset);

/// Writes a price, in red when the player cannot pay it.
void SetPriceLabel(const Flint::Ref<Flint::SceneObject>& item, std::string_view path, int price);

/// Enables a button and lights its child "Effect", or does the opposite.
void SetOffered(const Flint::Ref<Flint::SceneObject>& base, std::string_view buttonPath, bool offered);

/// Empty entries are skipped.
void SetActive(bool active, const std::vector<Flint::Ref<Flint::SceneObject>>& objects);

template <std::derived_from<Flint::Behaviour> T>
void SetActive(bool active, const std::vector<Flint::Ref<T>>& components) {
    for (const Flint::Ref<T>& component : components) {
        if (component) component->Object().SetActive(active);
    }
}

} // namespace Vorlane::VorUIUtil
