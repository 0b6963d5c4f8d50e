#pragma once

#include "engine/host/Storage.h"
#include "engine/host/services/GameServices.h"
#include "engine/host/services/ServiceScreen.h"

#include <set>

namespace Flint {

/// Game services without a network: the player is a profile in the data folder, made at the first sign-in with an id
/// that nobody can guess. The list of achievements is a screen of the game's, which has a "List/Grid" whose first child
/// is the pattern of a row, with a "Label" and a "Done".
class LocalGameServices : public GameServices {
public:
    using Catalogue = std::function<std::vector<Achievement>()>;

    static constexpr std::string_view FileName = "profile.txt";

    LocalGameServices(const Storage& storage, Catalogue catalogue, ServiceScreen::Opener openList);

    void Activate() override { mActivated = true; }
    void SignIn(std::function<void(bool)> onResult) override;
    void SignOut() override { mSignedIn = false; }
    bool IsSignedIn() const override { return mSignedIn; }
    Player LocalPlayer() const override { return mPlayer; }

    void LoadAchievements(std::function<void(const AchievementList&)> onResult) override { onResult(Achievements()); }
    void Report(const std::string& achievementId, int percentage) override;
    void ShowAchievements() override;

private:
    bool LoadProfile();
    bool CreateProfile();
    bool SaveProfile() const;
    std::vector<Achievement> Achievements() const;

    const Storage& mStorage;
    Catalogue mCatalogue;
    ServiceScreen::Opener mOpenList;
    Player mPlayer;
    std::set<std::string> mCompleted;
    bool mActivated = false;
    bool mSignedIn = false;
};

} // namespace Flint
