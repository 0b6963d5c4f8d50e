/*
 * Gives screens small answers and changes: room for a cut-out, names of pictures, and how prices
 * and offers look. The functions keep no state of their own; the price label reads the gold from
 * the current account, which must exist by then.
 */
#include "ui/framework/VorUIUtil.h"

#include "app/Vor.h"
#include "app/dev/VorDebug.h"
#include "app/model/VorAccount.h"
#include "engine/host/Screen.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "foundation/KExtenstion.h"
#include "ui/framework/VorUIBase.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane::VorUIUtil {

bool IsDiffrentFromSafeArea() {
    const Rect safe = Screen::SafeArea();
    VorDebug::Log("base w : {0}, h : {1}", Screen::Width(), Screen::Height());
    VorDebug::Log("safe w : {}, h : {}, x : {}, y : {}, x from {} to {}, y from {} to {}", safe.width, safe.height,
                  safe.x, safe.y, safe.Min().x, safe.Max().x, safe.Min().y, safe.Max().y);
    // A safe area that begins 44 pixels from the left has its minimum at (44, 0), which differs
    // from the origin and counts as a cut-out.
    return safe.Min() != Vec2();
}

void AdjustAnchorsToSafeArea(SceneObject& screen) {
    if (!IsDiffrentFromSafeArea()) return;
    // The signs make both shifts point inwards: +130 on the left, -130 on the right. They are
    // added to the present offset, so a second call on the same screen would move the anchors
    // again.
    for (const auto& [name, shift] :
         {std::pair{"Anchor_Left", AdjustLeftAnchorOffset}, {"Anchor_Right", -AdjustRightAnchorOffset}}) {
        const Ref<SceneObject> side = screen.TryFind(name);
        if (const Ref<Anchor> anchor = side ? side->Get<Anchor>() : nullptr)
            anchor->SetOffset(anchor->Offset() + Vec2(shift, 0));
    }
}

void SetLobbyLayer(SceneObject& object) {
    // The children are included because a model's parts are objects of their own, each with its
    // layer.
    object.SetLayerWithChildren(Layers::Named("Lobby3D"));
}

std::string MapSeasonRewardToCrown(std::string_view rewardId) {
    if (rewardId == "crown_1") return "Crown_Gold";
    if (rewardId == "crown_2") return "Crown_Silver";
    if (rewardId == "crown_3") return "Crown_Bronze";
    return {};
}

std::string BackgroundSprite(std::string_view asset) {
    constexpr std::string_view Prefix = "BG_";
    // A name without the prefix is returned unchanged.
    return asset.starts_with(Prefix) ? fmt::format("Background_{}", asset.substr(Prefix.size())) : std::string(asset);
}

void SetPriceLabel(const Ref<SceneObject>& item, std::string_view path, int price) {
    constexpr Color TooDear{1, 0, 0, 1};
    constexpr Color Affordable{0.768f, 0.941f, 0.294f, 1};
    VorUIBase::SetLabel(item, path, KExtenstion::ToCommaString(price),
                        Vor::Account->TotalGold < price ? TooDear : Affordable);
}

void SetOffered(const Ref<SceneObject>& base, std::string_view buttonPath, bool offered) {
    // The path must lead to a button that has a child "Effect"; unlike the helpers of `VorUIBase`,
    // this does not pass over a miss.
    const Ref<Button> button = base->Find<Button>(buttonPath);
    button->SetInteractable(offered);
    button->Object().Find("Effect")->SetActive(offered);
}

void SetActive(bool active, const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

} // namespace Vorlane::VorUIUtil
