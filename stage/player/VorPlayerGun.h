#pragma once

#include "app/Vor.h"
#include "app/model/VorGameData.h"

#include <array>

namespace Vorlane {

class VorGunMesh;

/// The three gun models of one character, who owns it: one in each hand, and the one that the skill shot draws. Guns
/// never run dry, so this is all looks.
class VorPlayerGun {
public:
    enum Slot { LeftGun, RightGun, SkillGun, GunCount };

    explicit VorPlayerGun(VorPlayer& player) : mPlayer(player) {}

    /// Nothing when the hands hold that asset already. An empty skill gun is the usual shotgun.
    void Attach(const std::string& asset, std::string_view skillGun = {}, bool showHandGun = true);
    /// Null takes all guns away.
    void Attach(const Row<VorGameData::GunDataT>& gunData);
    void AttachGunId(std::string_view gunId);
    void Clear();

    void SetVisible(bool handGun, bool skillGun);
    void SetTimeRate(float rate);
    void SetMuzzleRate(float rate);
    void ClearEnqueuedMuzzle();

    const std::string& Asset() const { return mAsset; }
    const Flint::Ref<VorGunMesh>& GetLeftGun() const { return mGuns[LeftGun]; }
    const Flint::Ref<VorGunMesh>& GetRightGun() const { return mGuns[RightGun]; }
    const Flint::Ref<VorGunMesh>& GetSkillGun() const { return mGuns[SkillGun]; }

private:
    void AttachSlot(Slot slot, std::string_view asset);
    std::vector<Flint::Ref<VorGunMesh>> Present() const;

    VorPlayer& mPlayer;
    std::array<Flint::Ref<VorGunMesh>, GunCount> mGuns;
    std::string mAsset;
};

} // namespace Vorlane
