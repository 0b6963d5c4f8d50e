#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace Vorlane {

struct S_Datasheet;
struct VorAccount;
struct VorGameData;
struct VorLocalData;
class VorAssets;
class VorContext;
class VorMainUI;
class VorObjectPool;
class VorOfflineServer;
class VorPlatform;
class VorPlayer;
class VorServerComm;
class VorStage;
class VorStageCamera;
class VorString;
class VorUIManager;
class VorUserGuide;

/// The root of the game: the one place where the running services are found, and so the way its folders reach each
/// other. Init fills it at start-up. The datasheet comes with the login; the stage and the player are empty outside a
/// run.
struct Vor {
    static inline Flint::Ref<VorContext> Context;
    static inline Flint::Ref<VorAssets> Assets;
    static inline std::shared_ptr<VorAccount> Account;
    static inline std::shared_ptr<VorGameData> GameData;
    static inline Flint::Ref<VorServerComm> ServerComm;
    static inline std::shared_ptr<VorLocalData> LocalData;
    static inline std::shared_ptr<S_Datasheet> CachedDatasheet;
    static inline std::shared_ptr<VorObjectPool> ObjectPool;
    static inline Flint::Ref<VorUIManager> UIManager;
    static inline Flint::Ref<VorMainUI> MainUI;
    static inline std::shared_ptr<VorString> String;
    static inline std::shared_ptr<VorPlatform> Platform;
    static inline std::shared_ptr<VorUserGuide> UserGuide;
    static inline Flint::Ref<VorStageCamera> Camera;
    /// Nothing sets it.
    static inline std::shared_ptr<VorOfflineServer> OfflineServer;
    static inline Flint::Ref<VorStage> Stage;
    static inline Flint::Ref<VorPlayer> Player;

    /// Brings up every service and starts the UI. The context calls it, once.
    static void Init();
    static void ExitGame();
};

} // namespace Vorlane
