/*
 * Finds the hero of the scene, prepares his animation, a sound and fresh local data, then starts a
 * cut-scene for each new touch.
 */
#include "app/dev/VorSceneTest.h"

#include "app/storage/VorLocalData.h"
#include "engine/host/Host.h"
#include "engine/host/Input.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Scene.h"
#include "stage/camera/VorCinema.h"
#include "stage/player/VorPlayer.h"

using namespace Flint;

namespace Vorlane {

FLINT_REGISTER(VorSceneTest);
FLINT_REGISTER(TestRotator);

void VorSceneTest::OnCreate() {
    Log::Info("SceneTest Started");
    Host::Current().TargetFrameRate = Host::DefaultFrameRate;
    // The scene must hold a VorPlayer, because the next line dereferences it.
    player = Scene::Current().Root().GetInChildren<VorPlayer>();
    playerAnim.emplace(*player, player->GunMuzzleData.Text);
    Vor::LocalData = std::make_shared<VorLocalData>();
    sound = VorAudioAsset::Load("GunShot/Sound_GunShot_Glock");
}

void VorSceneTest::OnUpdate() {
    for (const Touch& touch : Input::Touches()) {
        // Only the landing of finger 0 counts, so holding it down does not start the cut-scene
        // again.
        if (touch.finger == 0 && touch.phase == TouchPhase::Began) VorCinema::Play("ETC/Cinema_Bullet");
    }
}

} // namespace Vorlane
