/*
 * Calls methods of a Receiver by name, as delayed calls through invoke and as messages through
 * sendMessage, and reads the effects back from its counters. Delayed calls come due as the owning
 * runtime's game time advances, so the tests move it with run(); a message acts before sendMessage
 * returns. Failures are read from the test world's log. The last test sets two runtimes side by
 * side to show that an object stays with its own.
 */
#include <gtest/gtest.h>

#include "Probes.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using probes::Receiver;
using testing_support::TestWorld;

ENGINE_REGISTER_COMPONENT(Receiver);

namespace {
// w must stay the first member: o and r are initialized from it, in order of declaration.
struct CallsTest : ::testing::Test {
    TestWorld w;
    SceneObject& o = w.rt().createObject("R");
    Receiver& r = o.addComponent<Receiver>();
};
}  // namespace

TEST_F(CallsTest, RepeatingDelayedCallFiresAtFirstDelayThenEveryPeriod) {
    r.invokeRepeating("Tick", 0.5f, 1.0f);
    // Three game seconds cover the calls due at 0.5, 1.5 and 2.5; the next would be due at 3.5.
    w.run(3.0);
    ASSERT_EQ(r.ticks, 3);
    EXPECT_NEAR(r.tickTimes[0], 0.5, 0.02);
    EXPECT_NEAR(r.tickTimes[1], 1.5, 0.02);
    EXPECT_NEAR(r.tickTimes[2], 2.5, 0.02);
    EXPECT_TRUE(r.isInvoking("Tick"));
    r.cancelInvoke("Tick");
    w.run(2);
    EXPECT_EQ(r.ticks, 3);
}

TEST_F(CallsTest, SeveralPendingCallsOfOneNameCoexistAndStopAtTimeScaleZero) {
    r.invoke("Tick", 0.2f);
    r.invoke("Tick", 0.4f);
    w.rt().setTimeScale(0);
    w.run(1);
    EXPECT_EQ(r.ticks, 0);
    w.rt().setTimeScale(1);
    // Half a game second passes both delays, 0.2 and 0.4, so both calls fire.
    w.run(0.5);
    EXPECT_EQ(r.ticks, 2);
}

TEST_F(CallsTest, UnknownDelayedCallIsReported) {
    r.invoke("Nope", 0.1f);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Nope"));
}

TEST_F(CallsTest, MessageReachesEveryComponentWithTheMethodAndConvertsItsArgument) {
    Receiver& second = o.addComponent<Receiver>();
    EXPECT_TRUE(w.rt().sendMessage(o, "TakeInt", Value{100.0f}));
    EXPECT_EQ(r.intArg, 100);
    EXPECT_EQ(second.intArg, 100);
    w.rt().sendMessage(o, "TakeInt", Value{-2.9f});
    EXPECT_EQ(r.intArg, -2) << "float to int truncates toward zero";
    w.rt().sendMessage(o, "NoArg", Value{5.0f});
    // Two TakeInt messages and this one make three.
    EXPECT_EQ(r.calls, 3) << "a method without a parameter ignores the argument";
}

TEST_F(CallsTest, MessageStartsRoutineMethods) {
    w.rt().sendMessage(o, "Wait", Value{0.5f});
    // Wait runs up to its co_await inside sendMessage, which gives the first count; the second
    // comes once 0.5 s have passed.
    EXPECT_EQ(r.calls, 1);
    w.run(0.6);
    EXPECT_EQ(r.calls, 2);
}

TEST_F(CallsTest, MissingReceiverLogsNameAndObjectWhenRequired) {
    EXPECT_FALSE(w.rt().sendMessage(o, "GameOver", Value{1.2f}));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "GameOver"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "\"R\""));
    // Emptied so that the zero below counts only the send that doesn't require a receiver.
    w.log().clear();
    EXPECT_FALSE(w.rt().sendMessage(o, "GameOver", Value{}, false));
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST_F(CallsTest, DelayedCallsOfDestroyedObjectLapse) {
    r.invoke("Tick", 0.1f);
    w.rt().destroy(o);
    // Runs past the 0.1 s at which the call was due.
    w.run(0.5);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

// An object belongs to the runtime it was made under, whichever runtime was made last: its
// components reach that one, its delayed calls run on that one's clock, and its copies stay there.
TEST_F(CallsTest, AnObjectKeepsTheRuntimeItWasMadeUnderWhenANewerOneExists) {
    TestWorld newer;
    ASSERT_EQ(Runtime::current(), &newer.rt()) << "the newest runtime is the process's current one";
    EXPECT_EQ(&r.runtime(), &w.rt());
    EXPECT_EQ(o.host(), &w.rt());

    r.invoke("Tick", 0.5f);
    newer.run(1.0);
    EXPECT_EQ(r.ticks, 0) << "the newer runtime's frames don't run the older one's calls";
    w.run(1.0);
    EXPECT_EQ(r.ticks, 1);

    SceneObject& copy = w.rt().instantiate(o);
    EXPECT_EQ(copy.host(), &w.rt());
    EXPECT_EQ(&copy.getComponent<Receiver>()->runtime(), &w.rt());
    o.setTag("Older");
    EXPECT_EQ(w.rt().findWithTag("Older"), &o);
    EXPECT_EQ(newer.rt().findWithTag("Older"), nullptr) << "its tag is in its own runtime's index";
}
