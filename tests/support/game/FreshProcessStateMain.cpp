// The entry of the test programs that run the game (game and app): every test starts from the
// process state of a fresh launch, whatever the tests before it left in `Gen`, the static
// `instance` handles or the volumes.
#include <gtest/gtest.h>

#include "game/shell/ProcessState.hpp"

namespace {

class FreshProcessState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Quorvath::process_state::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);  // gtest owns it
    return RUN_ALL_TESTS();
}
