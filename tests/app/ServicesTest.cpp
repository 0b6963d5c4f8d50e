/*
 * Drives the services around the game through a launched lobby: ads, achievements and pictures
 * from the web. Ads report through a callback into `watched`, which stays empty until the ad has
 * ended one way or another. Achievements are written into the account, announced by an event and
 * then looked up in the list on screen. Pictures come from a small local server that counts its
 * requests, which shows when a kept copy was used.
 */
#include "app/VorContext.h"
#include "app/model/VorAccountEvents.h"
#include "app/platform/EngineAdsProvider.h"
#include "app/platform/VorAdvertisement.h"
#include "app/platform/VorGooglePlay.h"
#include "app/platform/VorPlatform.h"
#include "engine/core/Files.h"
#include "engine/host/services/LocalAdService.h"
#include "engine/host/services/WebImages.h"
#include "engine/render/Texture.h"
#include "tests/journeys/Journey.h"
#include "tests/support/FakeWebServer.h"

#include <atomic>

using namespace Flint;

namespace Vorlane {
namespace {

class Services : public Journey {
protected:
    void StartAd() {
        // Clears the last answer, so that an empty value means this ad has not answered yet.
        watched.reset();
        VorAdvertisement::StartAds(AdvertiseZone::shop_ads, [this](bool result) { watched = result; });
    }

    std::optional<bool> watched;
};

TEST_F(Services, AnAdCountsOnlyWhenItIsWatchedToItsEnd) {
    LaunchToLobby();
    StartAd();
    game->Step();
    EXPECT_EQ(game->TextOf("/Widgetry/Ad/Countdown"), "6");
    game->Wait(5.5f);
    // About half a second is left, and the countdown rounds it up to 1.
    EXPECT_EQ(game->TextOf("/Widgetry/Ad/Countdown"), "1");
    // A second request is answered false while an ad is showing, and the first ad stays up to be
    // skipped.
    VorAdvertisement::StartAds(AdvertiseZone::stage_daily, [](bool second) { EXPECT_FALSE(second); });
    game->Tap("/Widgetry/Ad/Skip");
    EXPECT_EQ(watched, false);

    StartAd();
    game->Back();
    EXPECT_EQ(watched, false);
    EXPECT_EQ(game->TopLayer(), "MainUI") << "the key was the ad's alone";

    StartAd();
    game->SetInBackground(true);
    // Ten seconds would outlast the six-second ad, but time in the background does not count
    // towards it.
    game->Wait(10);
    EXPECT_EQ(watched, std::nullopt);
    game->SetInBackground(false);
    game->Wait(6.1f);
    EXPECT_EQ(watched, true);
}

TEST_F(Services, AnAdThatFailsToShowAnswersFalseAndFreesTheRequest) {
    LaunchToLobby();
    int shows = 0;
    // Hands the service an object without the ad's parts, so that showing it fails, and counts the
    // attempts.
    const auto withoutCard = [&] {
        ++shows;
        return SceneObject::Create("Blank");
    };
    VorAdvertisement::Init(std::make_unique<EngineAdsProvider>(std::make_unique<LocalAdService>(withoutCard)));
    for (int attempt = 0; attempt < 2; ++attempt) {
        StartAd();
        EXPECT_EQ(watched, false);
    }
    // A first failure that kept the request occupied would have stopped the second attempt before
    // it got here.
    EXPECT_EQ(shows, 2);
}

TEST_F(Services, CompletedStepsReachTheProfileAndItsList) {
    LaunchToLobby();
    const auto row = std::ranges::find_if(Vor::GameData->AchievementData,
                                          [](const auto& step) { return !step->storeAchievementId.empty(); });
    Vor::Account->Achievements[(*row)->id] = AchievementStepInfo{.CompletedStep = (*row)->step}.Pack();
    // The achievement was written straight into the account, so the change has to be announced by
    // hand.
    VorAccountEvents::FireLocalUpdate();

    Vor::Platform->Logout();
    Vor::Platform->Login([](bool signedIn) { EXPECT_TRUE(signedIn); });
    VorGooglePlay::ShowAchievementUI();
    const Ref<SceneObject> grid = game->Get("/Widgetry/Achievements/List/Grid");
    EXPECT_TRUE(grid->ChildAt(1)->Find("Done")->ActiveSelf());
    EXPECT_FALSE(grid->ChildAt(2)->Find("Done")->ActiveSelf());
    game->Tap("/Widgetry/Achievements/Close");
    // The reference turns empty once its object is destroyed, so closing really removes the list.
    EXPECT_FALSE(grid);
}

TEST_F(Services, WebPicturesAreKeptForAWeekAndRefusedWhenUnsafe) {
    LaunchToLobby();
    const auto png = [&](int width) {
        Image(width, 2).SavePng(game->DataDir() / "picture.png");
        return Files::Read(game->DataDir() / "picture.png").value();
    };
    const std::map<std::string, std::string> pages{
        {"/small", png(3)}, {"/huge", png(WebImages::LongestSide + 1)}, {"/svg", "<svg/>"}};
    // Atomic, because the server may answer on a thread of its own.
    std::atomic<int> fetches = 0;
    const FakeWebServer web([&](const auto& request) {
        ++fetches;
        return FakeWebServer::Reply{pages.at(request.path)};
    });
    const auto load = [&](std::string url) {
        std::optional<int> width;
        // A width of 0 stands for a refused or failed picture.
        WebImages::Load(*Vor::Context, std::move(url),
                        [&](const auto& picture) { width = picture ? picture->Width() : 0; });
        game->Until("the picture", [&] { return width.has_value(); });
        return *width;
    };

    // The days add up: the picture is fetched on day 0, still kept on day 6 and fetched again on
    // day 8.
    for (const auto& [daysLater, fetchesSoFar] : {std::pair{0, 1}, {6, 1}, {2, 2}}) {
        Clock::Advance(std::chrono::days(daysLater));
        EXPECT_EQ(load(web.Url("/small")), 3);
        EXPECT_EQ(fetches, fetchesSoFar);
    }
    // One pixel too wide, not a bitmap, and not a web address.
    for (const std::string& url :
         {web.Url("/huge"), web.Url("/svg"), "file://" + (game->DataDir() / "picture.png").string()}) {
        EXPECT_EQ(load(url), 0) << url;
    }
}

} // namespace
} // namespace Vorlane
