#include "presentation/viewer/ModelScalers.h"

#include "app/Vor.h"
#include "engine/render/Camera.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KMath.h"
#include "presentation/figure/VorMeshHelper.h"
#include "stage/player/VorPlayer.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {

FLINT_REGISTER(SlideScaler);

void RotateScaler::OnLateUpdate() {
    const Vec3 position = Object().Position();
    if (std::exchange(mLastPosition, position) == position) return;
    const float depth = Normalized((position - Object().Parent()->Position()) * Vec3(1, 0, 1)).z;
    Object().SetLocalScale(mBaseScale * 2.f * MinScale / ((1 - MinScale) * depth + 1 + MinScale));

    // He sinks into the lobby's night as he goes round to the back. A haze by depth would dull a hero who stands alone
    // in a viewer just as much, since he stands as deep as those beside the front.
    constexpr Color Beside = Color::FromHex(0x56648F);
    constexpr Color AtTheBack = Color::FromHex(0x222A4A);
    const Color shade = depth < 0 ? Mix(Beside, Color::White(), -depth) : Mix(Beside, AtTheBack, depth);
    Object().Get<VorPlayer>()->MeshHelper().SetColor(shade);
}

void SlideScaler::OnCreate() {
    mPlayer = Object().Get<VorPlayer>();
    mBaseScale = Object().LocalScale();
    mPlayer->MeshHelper().UseTransparentMaterials();
}

void SlideScaler::OnUpdate() {
    // Distances from the middle are parts of the view's width.
    constexpr float Aside = 0.16f;
    constexpr float Hidden = 0.23f;
    constexpr float AsideHeight = 30;
    constexpr float AsideScale = 0.5f;
    constexpr float AsideGrey = 0.7f;

    const Vec3 position = Object().Position();
    if (std::exchange(mLastPosition, position) == position) return;
    const float off = std::abs(Vor::UIManager->UICamera()->WorldToViewport(position).x - 0.5f);
    const float central = 1 - KMath::Ratio(off, 0, Aside);
    const Vec3 local = Object().LocalPosition();
    const float grey = KMath::Lerp(AsideGrey, 1, central);
    Object().SetLocalPosition({local.x, KMath::Lerp(AsideHeight, 0, central), local.z});
    Object().SetLocalScale(mBaseScale * KMath::Lerp(AsideScale, 1, central));
    mPlayer->MeshHelper().SetColor({grey, grey, grey, 1});
    Object().Find("Mesh")->SetActive(off < Hidden);
}

} // namespace Vorlane
