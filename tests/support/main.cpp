#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Misses.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// Fails any test that leaves a line in the error log or a miss behind. A test that expects one takes it itself.
class LoudFaults : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& error : Flint::Log::TakeErrors())
            ADD_FAILURE() << "In the error log: " << error;
        for (const std::string& miss : Flint::Misses::Take())
            ADD_FAILURE() << "Missing " << miss;
        Flint::Content::RemoveAdded();
    }
};

} // namespace

/// The C library of Debian 12 forgets the list of folders that LOCPATH names each time it makes a locale. The leak
/// sanitizer asks for its suppressions by this name.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:argz_add_sep\n";
}

int main(int argc, char** argv) {
    // Texts and numbers follow the locale. Every test starts from the same one, whatever the machine's; those that
    // need another set it themselves.
    setenv("LC_ALL", "C.UTF-8", 1);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LoudFaults);
    return RUN_ALL_TESTS();
}
