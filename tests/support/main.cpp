#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Misses.h"

#include <gtest/gtest.h>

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

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LoudFaults);
    return RUN_ALL_TESTS();
}
