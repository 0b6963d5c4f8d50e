#include "presentation/VorAssetPreloader.h"

#include "app/VorContext.h"
#include "app/dev/VorDebug.h"
#include "combat/enemies/VorEnemy.h"
#include "presentation/VorAssets.h"

namespace Vorlane {

void VorAssetPreloader::Preload() {
    Vor::Context->Object().Add<VorAssetPreloader>();
}

std::vector<VorAudioAsset> VorAssetPreloader::GetAudioList() {
    const VorAssets& assets = *Vor::Assets;
    std::vector sounds{assets.UISound1, assets.UISound2, assets.BuzzSound, assets.StageStart};
    for (const char* path : {"UI/Sound_UI_ETC_AlarmReady", "UI/Sound_UI_ETC_AlarmFight", "UI/Sound_UI_Button_Buy",
                             "UI/Sound_UI_Button_Upgrade", "UI/Sound_UI_Result_ClearImpact"}) {
        sounds.push_back(VorAudioAsset::Load(path));
    }
    using enum VorObjectPool::Type;
    for (const auto type : {Enemy_Speed, Enemy_Balance, Enemy_Tanker}) {
        const VorEnemy& enemy = *Vor::ObjectPool->GetPrefab(type)->Get<VorEnemy>();
        sounds.insert(sounds.end(), {enemy.AppearSound, enemy.ShotSound, enemy.DeathSound, enemy.HitSound});
    }
    return sounds;
}

Routine VorAssetPreloader::Run() {
    constexpr float StepSeconds = 0.1f;
    const float startTime = Time::Now();
    const std::vector<VorAudioAsset> sounds = GetAudioList();
    for (const VorAudioAsset& sound : sounds) {
        sound.Preload();
        co_await Seconds(StepSeconds);
    }
    VorDebug::Log("VorAssetPreloading : #{1} object, {0:.2f} sec", Time::Now() - startTime, sounds.size());
    Destroy();
}

} // namespace Vorlane
