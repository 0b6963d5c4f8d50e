/*
 * Hangs up to three gun models on the character's bones, two for the hands and one for the skill,
 * and passes visibility and time rates on to them. Slots may be empty, so the loops go through
 * Present, which leaves those out.
 */
#include "stage/player/VorPlayerGun.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "presentation/figure/VorGunMesh.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

void VorPlayerGun::Attach(const std::string& asset, std::string_view skillGun, bool showHandGun) {
    // With the same asset nothing is rebuilt, and the other two arguments have no effect either.
    if (asset == mAsset) return;
    Clear();
    AttachSlot(LeftGun, asset);
    AttachSlot(RightGun, asset);
    AttachSlot(SkillGun, skillGun.empty() ? "Weapon_Default_Shotgun" : skillGun);
    SetVisible(showHandGun, false);
    // Set last, because Clear empties it.
    mAsset = asset;
}

void VorPlayerGun::Attach(const Row<VorGameData::GunDataT>& gunData) {
    if (gunData) {
        Attach(gunData->asset);
    } else {
        Clear();
    }
}

void VorPlayerGun::AttachGunId(std::string_view gunId) {
    Attach(Vor::GameData->GunData.Get(gunId));
}

void VorPlayerGun::AttachSlot(Slot slot, std::string_view asset) {
    if (asset.empty()) return;
    // Indexed by Slot, so the order has to match that of the enum.
    const Ref<SceneObject> bones[] = {mPlayer.LeftGunBone, mPlayer.RightGunBone, mPlayer.SkillGunBone};
    mGuns[slot] = VorGunMesh::Create(asset, mPlayer);
    SceneObject& model = mGuns[slot]->Object();
    model.SetParent(bones[slot]);
    // A character on a special layer, such as a lobby model, takes the whole gun along; on the
    // default layer the model keeps its own.
    if (const int layer = mPlayer.Object().Layer(); layer != Layers::Default) model.SetLayerWithChildren(layer);
}

std::vector<Ref<VorGunMesh>> VorPlayerGun::Present() const {
    std::vector<Ref<VorGunMesh>> guns;
    std::ranges::copy_if(mGuns, std::back_inserter(guns), [](const auto& gun) { return bool(gun); });
    return guns;
}

void VorPlayerGun::Clear() {
    for (const auto& gun : Present())
        gun->Delete();
    mGuns = {};
    // Without this, attaching the same asset again would return early and leave him unarmed.
    mAsset.clear();
}

void VorPlayerGun::SetVisible(bool handGun, bool skillGun) {
    for (const auto& gun : Present()) {
        for (const Ref<Renderer>& renderer : gun->Object().GetAllInChildren<Renderer>()) {
            renderer->SetEnabled(gun == mGuns[SkillGun] ? skillGun : handGun);
        }
    }
}

void VorPlayerGun::SetTimeRate(float rate) {
    for (const auto& gun : Present())
        gun->SetTimeRate(rate);
}

void VorPlayerGun::SetMuzzleRate(float rate) {
    for (const auto& gun : Present())
        gun->SetMuzzleRate(rate);
}

void VorPlayerGun::ClearEnqueuedMuzzle() {
    for (const auto& gun : Present())
        gun->ClearEnqueuedMuzzle();
}

} // namespace Vorlane
