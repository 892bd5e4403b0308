/*
 * Checks the desktop NativeExtension and the scripted fake that can stand in for it. Operations
 * are called by name and fall into kinds: getters return a value at once, starters send their
 * callback a message on a later frame, and item reads call back before call() returns. The tests
 * step frames by hand to tell these timings apart. The gpgs operations are followed through to the
 * runtime's LocalBoards, where their scores and achievements end up.
 */
#include "platform/NativeExtension.hpp"
#include "platform/LocalBoards.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform;

class DesktopExtension : public testsupport::HeadlessTest {
protected:
    DesktopExtension() : HeadlessTest({.log = KeepLog}) {}
    NativeExtension& ext() { return rt->nativeExtension(); }
};

TEST_F(DesktopExtension, GettersAnswerAsNoSocialServiceWouldAndTheNetworkIsUp) {
    struct Case {
        const char* operation;
        NativeValue expected;
    } cases[] = {
        {"getActiveNetworkInfo", 1.0},     {"getIOSVersion", 8.0},
        {"getIsBindedTwitter", 0.0},       {"getIsUnBindedTwitter", 0.0},
        {"getIsFetchFriends", 0.0},        {"getIsFetchPresents", 0.0},
        {"getIsFetchRankings", 0.0},       {"getIsUpdateDisplayName", 0.0},
        {"getDisplayName", std::string()}, {"getCurrentLimitDate", std::string("NO_DATA")},
        {"jovalinGetScore", 0.0},          {"toWumbelNeo", NativeValue{}},
        {"gpgsIsSignedIn", 0.0},           {"noSuchOperation", NativeValue{}},
    };
    // Every operation gets an argument it does not expect, and the answers must not change because
    // of it.
    for (const auto& c : cases)
        EXPECT_EQ(ext().call(c.operation, {std::string("x")}), c.expected) << c.operation;
    rt->settings().set("device_ios_version", "12");
    EXPECT_EQ(ext().call("getIOSVersion"), NativeValue(12.0));
    // Text that is not a number falls back to the default of 8, while "12" is taken as it stands.
    rt->settings().set("device_ios_version", "twelve");
    EXPECT_EQ(ext().call("getIOSVersion"), NativeValue(8.0));
}

TEST_F(DesktopExtension, StartersReplyErrorOnTheNextFrameAndItemReadsAtOnce) {
    std::vector<std::string> heard;
    auto callback = [&](const NativeMessage& m) {
        // Writes the operation, the first value or "-", and a "+" when there is a second value. A
        // plain "name:ERROR" therefore also proves that no second value came.
        heard.push_back(m.operation + ":" + m.p[0].value_or("-") + (m.p[1] ? "+" : ""));
    };
    size_t starters = 0;
    for (auto name : nativeOperationNames()) {
        auto kind = nativeOperation(name);
        ASSERT_TRUE(kind);
        // Walks the whole table of names but tests two kinds, so a newly added starter or item
        // read is covered without an edit here.
        if (*kind != NativeOperation::Starter && *kind != NativeOperation::ItemRead) continue;
        heard.clear();
        ext().call(name, {}, callback);
        if (*kind == NativeOperation::ItemRead) {
            // Checked before any frame has run, so the reply must have come from inside call().
            EXPECT_EQ(heard, std::vector<std::string>{std::string(name) + ":ERROR"});
            continue;
        }
        ++starters;
        EXPECT_TRUE(heard.empty()) << name;
        frames(1);
        EXPECT_EQ(heard, std::vector<std::string>{std::string(name) + ":ERROR"});
    }
    // Pins the number of starters in the table; adding or removing one means changing this count
    // as well.
    EXPECT_EQ(starters, 25u);
    // A call without a callback is answered all the same and hears nothing.
    EXPECT_EQ(ext().call("init"), NativeValue{});
    frames(2);
}

TEST_F(DesktopExtension, AReplyAskedForInsideAFrameComesInALaterOne) {
    std::vector<uint64_t> heardIn;
    // The callback asks again through its own name, captured by reference, so it has to stay alive
    // until the frames below are done. It stops after three replies.
    std::function<void(const NativeMessage&)> again = [&](const NativeMessage&) {
        heardIn.push_back(rt->frameCount());
        if (heardIn.size() < 3) ext().call("asyncFetchPresents", {}, again);
    };
    ext().call("asyncFetchPresents", {}, again);
    frames(5);
    ASSERT_EQ(heardIn.size(), 3u);
    // A request made while replies are being delivered must not be answered in that same round.
    // Exactly one frame lies between replies, for example frames 1, 2 and 3.
    EXPECT_EQ(heardIn[1], heardIn[0] + 1);
    EXPECT_EQ(heardIn[2], heardIn[1] + 1);
}

TEST_F(DesktopExtension, UnknownNamesAndTheCompanionAppAreLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        // An unknown name gives an empty value and its callback is not called, even after the
        // frames below; the callback fails the test if it runs.
        EXPECT_EQ(ext().call("getFriendList", {}, [](const NativeMessage&) { FAIL(); }), NativeValue{});
        ext().call("toWumbelNeo", {std::string("0a1b2c3d")});
    }
    frames(2);
    EXPECT_EQ(loggedWith("getFriendList"), 1u);
    EXPECT_EQ(loggedWith("companion"), 1u);
}

TEST_F(DesktopExtension, PlayGamesSignsInOnInitAndKeepsTheBestScore) {
    std::vector<std::string> heard;
    auto& boards = rt->localBoards();
    // Sent before gpgsInit, this score is dropped and not stored for later.
    ext().call("gpgsRequestSendHiscore", {std::string("score"), 500.0});
    EXPECT_FALSE(boards.best("score")) << "nobody signed in yet";
    ext().call("gpgsInit", {}, [&](const NativeMessage& m) { heard.push_back(m.operation + ":" + *m.p[0]); });
    // The player is signed in as soon as gpgsInit returns, although its SUCCESS message waits for
    // the next frame.
    EXPECT_EQ(ext().call("gpgsIsSignedIn"), NativeValue(1.0));
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"gpgsInit:SUCCESS"});
    ext().call("gpgsRequestSendHiscore", {std::string("score"), 500.0});
    ext().call("gpgsRequestSendHiscore", {std::string("score"), 300.0});
    ext().call("gpgsRequestSendDistance", {std::string("distance"), 1234.0});
    // Text is not converted to a number: had "9999" been accepted, the best distance would be 9999
    // and not 1234.
    ext().call("gpgsRequestSendDistance", {std::string("distance"), std::string("9999")}); // not a number
    ext().call("gpgsRequestUnlockAchievement", {std::string("itumo500")});
    EXPECT_EQ(boards.best("score"), 500);
    EXPECT_EQ(boards.best("distance"), 1234);
    EXPECT_EQ(boards.unlocked(), std::vector<std::string>{"itumo500"});
    EXPECT_EQ(loggedWith("whole number"), 1u);

    ext().call("gpgsShowAchievements");
    EXPECT_TRUE(boards.isShowing());
}

TEST(FakeNativeExtension, RecordsAndAnswersFromItsScriptOnTheNextFrame) {
    testsupport::HeadlessEnv env;
    // Replaces the runtime's extension, so the calls through nativeExtension() below reach the
    // fake's script.
    auto& fake = testsupport::FakeNativeExtension::install(*env.rt);
    fake.answerWith("getActiveNetworkInfo", 0.0);
    fake.replyWith("getFriendsListSize", {"SUCCESS", "2"});
    fake.replyWith("getFriendsList", {"0", "id0"});
    std::vector<std::string> heard;
    auto& ext = env.rt->nativeExtension();
    EXPECT_EQ(ext.call("getActiveNetworkInfo"), NativeValue(0.0));
    ext.call("getFriendsListSize", {}, [&](const NativeMessage& m) { heard.push_back(*m.p[1]); });
    EXPECT_TRUE(heard.empty());
    env.frames(1);
    ext.call("getFriendsList", {0.0}, [&](const NativeMessage& m) { heard.push_back(*m.p[1]); });
    // No frame runs after the getFriendsList call, so "id0" came at once, while the list size had
    // to wait for a frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"2", "id0"}));
    EXPECT_EQ(fake.operations(),
              (std::vector<std::string>{"getActiveNetworkInfo", "getFriendsListSize", "getFriendsList"}));
    EXPECT_FALSE(fake.calls[0].callback);
    EXPECT_TRUE(fake.calls[1].callback);
}

} // namespace
