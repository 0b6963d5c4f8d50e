/*
 * Starts the game's services in a fixed order and keeps them in Vor's static fields. Later steps
 * read what earlier ones stored, so check what a step's constructor or Init uses before moving it.
 * The UI starts last, when the others are in place.
 */
#include "app/Vor.h"

#include "BuildSettings.h"
#include "app/VorContext.h"
#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/net/VorOfflineServer.h"
#include "app/net/VorServerComm.h"
#include "app/net/VorSystemInfo.h"
#include "app/platform/VorAdvertisement.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/VorLocalDataSerializer.h"
#include "app/storage/VorUtil.h"
#include "engine/host/Host.h"
#include "engine/scene/Scene.h"
#include "foundation/engine/KEngineConst.h"
#include "presentation/VorAssets.h"
#include "stage/VorObjectPool.h"
#include "stage/VorSceneData.h"
#include "stage/camera/VorStageCamera.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"

#include <fmt/chrono.h>

using namespace Flint;
using namespace KestLib::Engine;

namespace Vorlane {
namespace {

void LogLaunch() {
    const DeviceLogInfo device = VorSystemInfo::DeviceInfo();
    VorDebug::Log("Game launched on {0:%Y-%m-%dT%H:%M:%S}", Clock::LocalTime());
    VorDebug::Log("...Version: {0}{1}", BuildSettings::Version, "");
    VorDebug::Log("...OS: {0}", device.OSName);
    VorDebug::Log("...Device: {0} (Memory={1})", device.DeviceModel, device.Memory);
    VorDebug::Log("...Locale: {0}", VorSystemInfo::Locale());
}

} // namespace

void Vor::Init() {
    // VorContext::OnCreate sets Context before it calls this; the components added below live on
    // its object.
    SceneObject& home = Context->Object();
    VorUtil::InitPrint();
    VorDebug::Init();
    KEngineConst::Touch();
    // Has to follow VorDebug::Init, which empties the log text and the overlay's lines.
    LogLaunch();

    VorAdvertisement::Init();
    Assets = home.Get<VorAssets>();
    ServerComm = home.Add<VorServerComm>();
    Platform = VorPlatform::Create();
    UserGuide = std::make_shared<VorUserGuide>();
    // Found by name, so the camera must be in the scene before the context is created.
    Camera = Scene::Current().Root().Find<VorStageCamera>("Camera");
    Camera->Init();

    // The local data brings the key of the cache, and both bring the language and the texts.
    LocalData = VorLocalDataSerializer::Load();
    CachedDatasheet = VorUtil::LoadCachedDatasheet();
    Account = std::make_shared<VorAccount>();
    UIManager = home.Add<VorUIManager>();
    // The constructor reads LocalData, CachedDatasheet and Assets, so their steps must come first.
    // It accepts a null CachedDatasheet.
    String = std::make_shared<VorString>();

    ObjectPool = std::make_shared<VorObjectPool>();
    VorSceneData::Init();
    VorOfflineServer::InitAndCheck();
    UIManager->StartGame();
}

void Vor::ExitGame() {
    Host::Current().Quit();
}

} // namespace Vorlane
