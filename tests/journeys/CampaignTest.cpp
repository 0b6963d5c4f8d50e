#include "app/model/VorAccountEvents.h"
#include "app/model/VorGameDataExtention.h"
#include "app/net/VorServerComm.h"
#include "app/storage/VorLocalData.h"
#include "stage/VorStage.h"
#include "stage/player/VorPlayer.h"
#include "tests/journeys/ModeJourney.h"
#include "ui/VorDailyMissionUI.h"
#include "ui/guide/VorUserGuide.h"

namespace Vorlane {
namespace {

using namespace VorGameDataExtention;

/// A player who goes through the story in order, plays a lost stage again, turns every revival down and, between
/// stages, puts what the stages paid into the cheapest step up that is for sale.
class Campaign : public ModeJourney {
protected:
    static constexpr int StoryStages = 24;
    static constexpr int RushSlots = 4;
    static constexpr int DailyMissions = 5;
    /// A ranking run has no end of its own but the player's death.
    static constexpr float LongestRankingRun = 1200;

    struct Progress {
        int Replays = 0;
        int GoldSpent = 0;
        int Purchases = 0;
    };

    /// Plays the story from the stage after the cleared ones up to `lastStage`, giving up after `mostReplays`
    /// replays in all. True when `lastStage` was cleared.
    bool PlayStory(int lastStage, int mostReplays, BotSkill skill, bool upgrades) {
        for (int stage = Vor::Account->GetMaxClearedStageId() + 1; stage <= lastStage;) {
            if (upgrades) SpendGold();
            if (PlayStage(StageId(StageType::Staging, stage), skill)) {
                ++stage;
            } else if (++progress.Replays > mostReplays) {
                return false;
            }
            GoHome();
        }
        return true;
    }

    /// Up to the end of the result's sequence; whether the stage was cleared.
    bool PlayStage(StageId stageId, BotSkill skill, float seconds = 600) {
        const int cleared = Vor::Account->GetMaxClearedStageId();
        Shortcuts::StartStage(*game, {.StageId = stageId.Pack(),
                                      .ShapeId = Vor::LocalData->RecentShapeId,
                                      .GunKey = Vor::LocalData->RecentGunKey});
        for (;;) {
            Bot(*game, skill).Play(seconds);
            if (game->TopLayer() == "StageClear") break;
            // A death asks for a revival; anything else that stops the fight is sent away.
            if (game->Active(Revival + "Cancel")) {
                game->Tap(Revival + "Cancel/Button");
            } else {
                game->Back();
            }
            game->Until("the fight or its end", [&] {
                return game->TopLayer() == "StageClear" || (game->TopLayer() == "Hud" && Vor::Stage->IsPlaying());
            });
            if (game->TopLayer() == "StageClear") break;
        }
        AwaitResult();
        DismissResultPopups();
        return stageId.Type() != StageType::Staging || Vor::Account->GetMaxClearedStageId() > cleared;
    }

    /// From the result to a free lobby, doing what the guide asks on the way.
    void GoHome() {
        constexpr int MostMoves = 30;
        for (int moves = 0; game->TopLayer() != "MainUI" || !Vor::UserGuide->GuideClosed(); ++moves) {
            ASSERT_LT(moves, MostMoves) << "stuck on " << game->TopLayer();
            if (!Vor::UserGuide->GuideClosed()) {
                Bot(*game).FollowGuide();
            } else if (game->TopLayer() == "StageClear") {
                game->Tap(ResultLeft + "Home/Background_button");
            } else {
                game->Back();
            }
            game->Wait(1);
        }
    }

    /// Buys the cheapest next level of an ability or a gun while the gold lasts, and carries the strongest gun.
    void SpendGold() {
        std::set<std::string> refused;
        while (const std::optional<Offer> offer = CheapestOffer(refused)) {
            if (Buy(*offer)) {
                progress.GoldSpent += offer->Price;
                ++progress.Purchases;
            } else {
                refused.insert(offer->Id);
            }
        }
        Vor::LocalData->RecentGunKey = StrongestGun();
    }

    Progress progress;

private:
    static inline const std::string Revival = "PopUp/Revival/Button/";

    struct Offer {
        std::string Packet;
        std::string Id;
        int Price = 0;
    };

    std::optional<Offer> CheapestOffer(const std::set<std::string>& refused) const {
        std::optional<Offer> cheapest;
        const auto consider = [&](std::string packet, const auto& next) {
            if (!next || next->price > Vor::Account->TotalGold || refused.contains(next->id)) return;
            if (!cheapest || next->price < cheapest->Price) cheapest = Offer{std::move(packet), next->id, next->price};
        };
        for (const auto& [id, row] : Vor::GameData->PlayerAdvanceData) {
            const std::string key = Extractkey(*row);
            consider("BuyAdvance", GetAdvanceData(Vor::GameData->PlayerAdvanceData, key,
                                                  Vor::Account->GetPlayerAdvanceLevel(key) + 1));
        }
        for (const auto& [id, row] : Vor::GameData->GunData) {
            const std::string key = Extractkey(*row);
            if (row->isInAppPurchase || key == VorGameData::DefaultGunKey) continue;
            consider("BuyGun", GetGunData(Vor::GameData->GunData, key, Vor::Account->GetGunLevel(key) + 1));
        }
        return cheapest;
    }

    /// The way the upgrade screen asks, without its buttons.
    bool Buy(const Offer& offer) {
        return offer.Packet == "BuyAdvance" ? Send<S_BuyAdvance>(offer.Packet, C_BuyAdvance{offer.Id})
                                            : Send<S_BuyGun>(offer.Packet, C_BuyGun{offer.Id});
    }

    /// Whether the server agreed; its account is taken on.
    template <class Reply, class Request>
    bool Send(const std::string& packet, const Request& request) {
        const auto answer = std::make_shared<std::optional<bool>>();
        Vor::ServerComm->Send<Reply>(
            packet, request,
            [answer](Reply& reply) {
                VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
                *answer = true;
            },
            [answer](int) { *answer = false; });
        game->Until("the purchase", [&] { return answer->has_value(); });
        return answer->value_or(false);
    }

    static std::string StrongestGun() {
        std::string strongest(VorGameData::DefaultGunKey);
        int most = 0;
        for (const auto& [id, row] : Vor::GameData->GunData) {
            const std::string key = Extractkey(*row);
            const auto owned = Vor::Account->GetInvenGunData(*Vor::GameData, key, /*defaultIfNotExist=*/false);
            if (owned && owned->addAtk > most) {
                most = owned->addAtk;
                strongest = key;
            }
        }
        return strongest;
    }
};

TEST_F(Campaign, AHumanPlayerClearsTheStoryADaysRushAndEveryMissionOnWhatItEarns) {
    LaunchWithProgress(0);
    const bool cleared = PlayStory(StoryStages, /*mostReplays=*/StoryStages, BotSkill::Human, /*upgrades=*/true);
    std::printf("campaign: %d stages cleared, %d replays, %d purchases for %d gold, %d gold left\n",
                Vor::Account->GetMaxClearedStageId(), progress.Replays, progress.Purchases, progress.GoldSpent,
                Vor::Account->TotalGold);
    ASSERT_TRUE(cleared);

    Open("RushMode");
    for (int slot = 1; slot <= RushSlots; ++slot) {
        game->Tap(fmt::format("RushMode/StageList/Stage_Button_{:02}/Background", slot));
        Fight(BotSkill::Human);
        AwaitResult();
        ASSERT_TRUE(game->Active(ResultRight + "RushClear")) << slot;
        DismissResultPopups();
        if (slot < RushSlots) {
            game->Tap(ResultRight + "Next/Background_button");
            game->Wait(1);
        }
    }
    GoHome();

    for (int mission = 1; mission <= DailyMissions; ++mission) {
        // One a day: each is played on a day of its own.
        EditPlayer([](Server::Player& player) {
            player.Account.DailyMission = 0;
            *Vor::Account = player.Account;
        });
        VorDailyMissionUI::DevSelectedMissionId = mission;
        LogInAgain();
        game->Tap("DailyMission/Mission_Description/Button_Start/Label");
        Fight(BotSkill::Human);
        AwaitResult();
        EXPECT_TRUE(game->Active(ResultRight + "Training_Clear")) << mission;
        GoHome();
    }
}

TEST_F(Campaign, WithoutUpgradesTheLastStageIsLost) {
    LaunchWithProgress(StoryStages - 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(PlayStage(StageId(StageType::Staging, StoryStages), BotSkill::Human));
        GoHome();
    }
}

TEST_F(Campaign, DoingNothingLosesTheSecondStage) {
    LaunchWithProgress(1);
    EXPECT_FALSE(PlayStage(StageId(StageType::Staging, 2), BotSkill::Idle));
}

TEST_F(Campaign, EveryRankingRunEnds) {
    LaunchWithProgress(StoryStages);
    for (const StageDifficulty difficulty : Ranking::Difficulties) {
        EXPECT_TRUE(PlayStage(StageId(StageType::Ranking, difficulty), BotSkill::Human, LongestRankingRun));
        GoHome();
    }
}

} // namespace
} // namespace Vorlane
