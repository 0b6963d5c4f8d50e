/*
 * Readies slow first uses while the game is still loading. Materials go to the renderer's
 * rehearsal list straight away in Preload, which then puts this behaviour on the context object,
 * so Vor::Context must already exist. From its start, a routine takes the list built by
 * GetAudioList and preloads one sound per step, so that the work is spread over many frames. The
 * enemy sounds are read from prefabs, so the object pool has to be set up by then as well.
 */
#include "presentation/VorAssetPreloader.h"

#include "app/VorContext.h"
#include "app/dev/VorDebug.h"
#include "combat/enemies/VorEnemy.h"
#include "engine/core/Content.h"
#include "engine/core/Xml.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "presentation/VorAssets.h"

#include <set>

using namespace Flint;

namespace Vorlane {
namespace {

using MaterialAndPicture = std::pair<std::string, std::string>;

/// Each particle system below the element, with the picture that it lays over its material, so that the first burst of
/// an effect finds the driver ready for its vertices and its kind of texture. A pair is rehearsed once.
void RehearseParticles(const XmlElement& element, std::set<MaterialAndPicture>& rehearsed) {
    if (element.Name() == "ParticleSystem" && element.Has("Materials")) {
        // The set is keyed by material and picture together: one material with two pictures is
        // added twice, while the same pair met again in another template is skipped.
        auto [pair, isNew] =
            rehearsed.emplace(element.Get<std::string>("Materials"), element.Get<std::string>("Picture", ""));
        if (isNew) {
            // The picture is set on a copy, so the loaded material keeps its own texture.
            const std::shared_ptr<Material> look = Material::Load(pair->first)->Copy();
            if (!pair->second.empty()) look->SetTexture(Property::MainTexture, Texture::Load(pair->second));
            RenderSystem::Get().Rehearsal.Add(look, Rehearsal::Layout::Particles);
        }
    }
    for (const XmlElement& child : element.Children())
        RehearseParticles(child, rehearsed);
}

void RehearseMaterials() {
    Rehearsal& rehearsal = RenderSystem::Get().Rehearsal;
    rehearsal.Add(Material::Load("LitFading"), Rehearsal::Layout::SkinnedModel);
    // The pictures that figures' shadows are cut from.
    rehearsal.Add(Material::Load("Scenery/Silhouette"), Rehearsal::Layout::SkinnedOutline);
    // Load takes a path below "materials" without its extension, so "materials/Scenery/Silhouette"
    // plus an extension becomes "Scenery/Silhouette".
    for (const std::filesystem::path file : Content::List("materials"))
        rehearsal.Add(Material::Load(file.lexically_relative("materials").replace_extension().string()));

    // The keyword selects another shader variant, which the plain material added above does not
    // cover.
    const std::shared_ptr<Material> wave = Material::Load("BulletTime")->Copy();
    wave->SetKeyword("BULLET_WAVE", true);
    rehearsal.Add(wave);
    std::set<MaterialAndPicture> rehearsed;
    for (const std::string& file : Content::List("templates"))
        RehearseParticles(XmlElement::Load(file), rehearsed);
}

} // namespace

void VorAssetPreloader::Preload() {
    RehearseMaterials();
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
        // The prefab itself is read, so no enemy has to be spawned to learn its sounds.
        const VorEnemy& enemy = *Vor::ObjectPool->GetPrefab(type)->Get<VorEnemy>();
        sounds.insert(sounds.end(), {enemy.AppearSound, enemy.ShotSound, enemy.DeathSound, enemy.HitSound});
    }
    return sounds;
}

Routine VorAssetPreloader::Run() {
    constexpr float StepSeconds = 0.1f;
    const float startTime = Time::Now();
    const std::vector<VorAudioAsset> sounds = GetAudioList();
    // Four shared sounds, five by path and four for each of three enemies make 21, so the waits
    // alone take about 2.1 seconds.
    for (const VorAudioAsset& sound : sounds) {
        sound.Preload();
        co_await Seconds(StepSeconds);
    }
    VorDebug::Log("VorAssetPreloading : #{1} object, {0:.2f} sec", Time::Now() - startTime, sounds.size());
    Destroy();
}

} // namespace Vorlane
