/*
 * Takes the review prompt from offer to reward in a small scene and checks what it leaves in the
 * store, the analytics and the log. ShowInAppReview waits its delay and opens the menu; the accept
 * button saves the InAppRevew flag and starts the review flow, which ends in three rockets and a
 * reward panel even when the flow reports an error. Once the flag is 1, later offers and clicks
 * have no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../race/SaveCountingStore.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/services/InAppReviewManager.hpp"
#include "platform/analytics/SimulatedAnalytics.hpp"
#include "platform/review/SimulatedReviewFlow.hpp"
#include "support/TestWorld.hpp"

using platform::ReviewErrorCode;
using Quorvath::InAppReviewManager;
using testing_support::TestWorld;

namespace {

// Panels and menu start inactive, so an active one was opened by the code under test. A panel's
// place in messageTranses is its reward index, and P2 is the one the review reward shows.
constexpr const char* kScene = R"({"objects": [
  {"name": "Reward Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [{"name": "P0", "active": false}, {"name": "P1", "active": false}, {"name": "P2", "active": false}]},
  {"name": "Review Menu", "active": false},
  {"name": "Messages", "components": [
      {"type": "RewardMessageManager", "messageTranses": ["Reward Canvas/P0", "Reward Canvas/P1", "Reward Canvas/P2"]},
      {"type": "InAppReviewManager", "reviewMenu": "Review Menu"}]}
]})";

struct ReviewTest : ::testing::Test {
    TestWorld w;
    // review() dereferences the static instance, so load has to come before it.
    void load() {
        w.loadJson(kScene);
        w.step();
    }
    InAppReviewManager& review() { return *InAppReviewManager::instance; }
    platform::SimulatedReviewFlow& flow() {
        return dynamic_cast<platform::SimulatedReviewFlow&>(*w.rt().service<platform::ReviewFlow>());
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        auto& a = dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
        for (auto& e : a.events()) names.push_back(e.name);
        return names;
    }
    bool menuShown() { return w.get("Review Menu").activeInHierarchy(); }
    // Offer, wait the delay, accept, and let the flow finish.
    void acceptOffer() {
        review().ShowInAppReview(2);
        // The delay of 2 s plus three frames of margin.
        w.run(2.05);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(menuShown());
        review().InAppReviewButtonClicked();
        w.run(1.5);
    }
};

}  // namespace

TEST_F(ReviewTest, CreationWritesTheFlagOnlyWhenMissing) {
    load();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(w.rt().store().getInt("InAppRevew", -1), 0);
    TestWorld again;
    // Stored before the scene loads, as on a second start of the game. Writing 0 regardless would
    // bring the prompt back each time.
    again.rt().store().setInt("InAppRevew", 1);
    again.loadJson(kScene);
    again.step();
    EXPECT_EQ(again.rt().store().getInt("InAppRevew", -1), 1);
}

TEST_F(ReviewTest, AcceptingRunsTheFlowAndGrantsThreeRocketsOnce) {
    load();
    // The grant sets the count and does not add to it: 5 becomes 3, not 8.
    w.rt().store().setInt("Rockets Reward", 5);
    acceptOffer();
    EXPECT_EQ(w.rt().store().getInt("InAppRevew", 0), 1);
    EXPECT_EQ(flow().requestCount(), 1);
    EXPECT_EQ(flow().launchCount(), 1);
    EXPECT_EQ(flow().completedReviews(), 1);
    EXPECT_EQ(w.rt().store().getInt("Rockets Reward", 0), 3);
    EXPECT_TRUE(w.get("Reward Canvas/P2").activeInHierarchy());
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Info, "User received the review reward!"));
    EXPECT_EQ(events(), (std::vector<std::string>{"in_app_review_prompt_finished", "reward_granted"}));
    auto& a = dynamic_cast<platform::SimulatedAnalytics&>(*w.rt().service<platform::Analytics>());
    EXPECT_EQ(a.events()[1].params.at("reward"), "InAppReview_3_Rockets");

    // Later offers do nothing.
    w.rt().store().setInt("Rockets Reward", 0);
    // The rockets were zeroed so that a second grant would show, and the 3 s run outlasts the
    // offer's 2 s delay.
    review().ShowInAppReview(2);
    w.run(3);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(w.rt().store().getInt("Rockets Reward", 0), 0);
}

struct ReviewErrorCase {
    const char* what;
    ReviewErrorCode request, launch;
    const char* warning;
    // Expected number of launches: 0 when the request fails, because the flow then never gets that
    // far, and 1 when the launch itself fails.
    int launches;
};

struct ReviewErrorTest : ReviewTest, ::testing::WithParamInterface<ReviewErrorCase> {};

TEST_P(ReviewErrorTest, AFlowErrorLogsAWarningAndStillRewards) {
    const ReviewErrorCase& c = GetParam();
    load();
    // Both results are scripted before the offer is accepted, since the flow runs inside
    // acceptOffer.
    flow().scriptRequest(c.request);
    flow().scriptLaunch(c.launch);
    acceptOffer();
    EXPECT_EQ(w.log().count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, c.warning));
    EXPECT_EQ(flow().launchCount(), c.launches);
    EXPECT_EQ(w.rt().store().getInt("Rockets Reward", 0), 3);
    EXPECT_TRUE(w.get("Reward Canvas/P2").activeInHierarchy());
    EXPECT_EQ(events(), (std::vector<std::string>{"in_app_review_prompt_finished", "reward_granted"}));
}

INSTANTIATE_TEST_SUITE_P(
    RequestOrLaunch, ReviewErrorTest,
    ::testing::Values(ReviewErrorCase{"request", ReviewErrorCode::NetworkError, ReviewErrorCode::NoError,
                                      "RequestReviewFlow error: NetworkError", 0},
                      ReviewErrorCase{"launch", ReviewErrorCode::NoError, ReviewErrorCode::InternalError,
                                      "LaunchReviewFlow error: InternalError", 1}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(ReviewPrompt, AcceptingSavesTheFlagAtOnceSoARestartOffersNothing) {
    // The store is handed over at construction, which the fixture's default world does not allow
    // for.
    TestWorld w{1, 1.0f / 60.0f, std::make_unique<game_test::SaveCountingStore>()};
    w.loadJson(kScene);
    w.step();
    // No frame runs between this click and the checks, so the flag must be written and saved
    // within the click itself. A save left to a later frame would be lost if the game were closed
    // during the review.
    InAppReviewManager::instance->InAppReviewButtonClicked();
    auto& store = game_test::countingStore(w.rt().store());
    EXPECT_EQ(store.getInt("InAppRevew", 0), 1);
    EXPECT_FALSE(store.unsaved("InAppRevew")) << "saved before the flow starts";
}

TEST_F(ReviewTest, AnOfferWaitingWhenThePlayerAcceptsNeitherShowsNorGrantsAgain) {
    load();
    // The offers made at 0 s and 1 s fall due at 2 s and 3 s. The first is accepted at about 2.05
    // s, so the second ends its wait with the flag already set; the check at 3.55 s comes after
    // that.
    review().ShowInAppReview(2);  // after the car popup
    w.run(1);
    review().ShowInAppReview(2);  // after the nitro popup, 1 s later
    w.run(1.05);
    ASSERT_TRUE(menuShown());
    review().InAppReviewButtonClicked();
    w.run(1.5);
    EXPECT_FALSE(menuShown());
    w.run(3);
    EXPECT_FALSE(menuShown()) << "the second offer saw the flag when its wait ended";
    // A popup left open from before (a tap on the accept button again) starts no second flow.
    w.get("Review Menu").setActive(true);
    review().InAppReviewButtonClicked();
    w.run(1.5);
    EXPECT_EQ(flow().requestCount(), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"in_app_review_prompt_finished", "reward_granted"}));
}
