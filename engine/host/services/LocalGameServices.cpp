/*
 * Keeps a player and their completed achievements in one stored file, with no account elsewhere.
 * Signing in loads that profile or makes a new one; later reports add to the set in memory and
 * rewrite the whole file. The catalogue supplies the achievements, and the set only marks which
 * are done.
 */
#include "engine/host/services/LocalGameServices.h"

#include "engine/core/Text.h"
#include "engine/host/SecureRandom.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"

namespace Flint {
namespace {

constexpr size_t IdBytes = 16;

} // namespace

LocalGameServices::LocalGameServices(const Storage& storage, Catalogue catalogue, ServiceScreen::Opener openList)
    : mStorage(storage), mCatalogue(std::move(catalogue)), mOpenList(std::move(openList)) {}

void LocalGameServices::SignIn(std::function<void(bool)> onResult) {
    // The result is false before activation, and also when a new profile cannot be saved. The
    // callback runs before this returns.
    mSignedIn = mActivated && (LoadProfile() || CreateProfile());
    onResult(mSignedIn);
}

// The profile is lines: the id, the name, and then each completed achievement.
bool LocalGameServices::LoadProfile() {
    const std::string file = mStorage.Read(FileName).value_or("");
    const std::vector<std::string_view> lines = Text::Split(Text::Trim(file), '\n');
    // An id is 32 characters, two for each of its 16 bytes. A file that fails here makes SignIn
    // write a new profile, with nothing completed, in its place.
    if (lines.size() < 2 || lines[0].size() != 2 * IdBytes || !Utf8::IsValid(file)) return false;
    mPlayer = {std::string(lines[0]), std::string(lines[1])};
    mCompleted.clear();
    for (const std::string_view id : std::span(lines).subspan(2))
        mCompleted.emplace(id);
    return true;
}

bool LocalGameServices::CreateProfile() {
    mPlayer = {SecureRandom::Hex(IdBytes), "Player " + Text::Upper(SecureRandom::Hex(2))};
    mCompleted.clear();
    return SaveProfile();
}

bool LocalGameServices::SaveProfile() const {
    return mStorage.Write(FileName, fmt::format("{}\n{}\n{}\n", mPlayer.id, mPlayer.name, fmt::join(mCompleted, "\n")));
}

std::vector<GameServices::Achievement> LocalGameServices::Achievements() const {
    std::vector<Achievement> achievements = mCatalogue();
    for (Achievement& achievement : achievements)
        achievement.completed = mCompleted.contains(achievement.id);
    return achievements;
}

void LocalGameServices::Report(const std::string& achievementId, int percentage) {
    // Progress below 100 is dropped. The insertion comes last, so it happens only when signed in,
    // and a repeated report does not write the file again.
    if (mSignedIn && percentage >= Complete && mCompleted.insert(achievementId).second) SaveProfile();
}

void LocalGameServices::ShowAchievements() {
    const Ref<SceneObject> screen = mOpenList();
    const Ref<SceneObject> grid = screen->Find("List/Grid");
    // The grid's first child is the pattern for the rows; it is hidden once they are cloned, so
    // that it does not show as a row itself.
    const Ref<SceneObject> pattern = grid->ChildAt(0);
    for (const Achievement& achievement : Achievements()) {
        const Ref<SceneObject> row = pattern->Clone(grid);
        row->Find<Label>("Label")->Text = achievement.title;
        row->Find("Done")->SetActive(achievement.completed);
    }
    pattern->SetActive(false);
    grid->Get<Grid>()->Reposition();
    screen->Find<ScrollView>("List")->ResetPosition();
}

} // namespace Flint
