/*
 * Checks the client that sits between the game and the Jovalin native extension: what each
 * operation sends, what each answer changes in the shared state, and what is saved, logged or told
 * to the menu. Answers come in two ways. Most tests hand a message straight to the dispatcher
 * through receive, while a scripted fake replies to the item reads that a count answer starts.
 * Going offline closes most operations, so the fixture starts online. Two free functions, for the
 * beacon window and for picture names, are tested without the fixture.
 */
#include "social/JovalinService.hpp"

#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "platform/NativeExtension.hpp"
#include "services/Installed.hpp"
#include "services/MenuRefreshers.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/RecordingMenu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::NativeMessage;
using platform::NativeValue;
using testsupport::FakeNativeExtension;
using testsupport::RecordingMenu;
using Strings = std::vector<std::string>;
using Values = std::vector<std::optional<std::string>>;

enum class Phone { Android, IOS, Simulator };

// Slots beyond the given values stay unset, which differs from an empty string: "{}" is an answer
// with no status at all. Values beyond the message's slots are dropped.
NativeMessage message(const std::string& operation, const Values& values) {
    NativeMessage m{"fake", operation, {}};
    for (size_t i = 0; i < values.size() && i < m.p.size(); ++i) m.p[i] = values[i];
    return m;
}

// A launch on one phone, online, with the recording extension and the client as the app puts
// it in force, and a menu that writes down what it hears.
class JovalinServiceTest : public testsupport::HeadlessTest {
protected:
    explicit JovalinServiceTest(Phone phone = Phone::Android)
        : HeadlessTest({.context = true, .log = KeepLog}) {
        rt->device().platformName = phone == Phone::IOS ? "iPhone OS" : "Android";
        rt->device().simulator = phone == Phone::Simulator;
        SaveData::init();
        app::installServices();
        // The recording menu is installed after the app's own services so that it is the one in
        // force. It writes into the menu member, which is already constructed when this body runs.
        services::install<services::MenuRefreshers>(std::make_unique<RecordingMenu>(menu));
        online(true);
    }
    FakeNativeExtension& ext = FakeNativeExtension::install(*rt);
    Strings menu;

    services::Social& client() { return JovalinService::client(); }
    services::JovalinState& st() { return JovalinService::state(); }
    // The client asks the extension for the network state, so switching this answer takes effect
    // at the next question without rebuilding anything.
    void online(bool yes) { ext.answerWith("getActiveNetworkInfo", yes ? 1.0 : 0.0); }
    // The message goes straight to the dispatcher, so its effects can be checked at once without
    // running a frame.
    void receive(const std::string& operation, const Values& values) {
        client().onRecieveJovalinMessage(message(operation, values));
    }
    // The calls other than the network test and analytics.
    Strings operations() const {
        // Network tests and analytics accompany many operations. Leaving them out lets a test list
        // just the operations it is about.
        Strings out;
        for (const auto& op : ext.operations())
            if (op != "getActiveNetworkInfo" && op != "eventeasytracker") out.push_back(op);
        return out;
    }
    Strings events() const {
        Strings out;
        for (const auto& c : ext.callsOf("eventeasytracker")) out.push_back(platform::textOf(c.args.at(0)));
        return out;
    }
    // Only the records are emptied. Scripted answers, the online state, the client's lists and the
    // save record all stay as they are.
    void forget() {
        ext.calls.clear();
        menu.clear();
    }
    // Item reads answered from their index.
    void itemsAre(const std::string& operation, const std::vector<Values>& items) {
        // The operation and items are captured by value because the extension keeps the function
        // after this call has returned. Its replies are handled before the triggering receive
        // returns. An index past the items gets no reply, like a read that is never answered.
        ext.replyWith(operation, [operation, items](const std::vector<NativeValue>& args) {
            auto i = static_cast<size_t>(platform::numberOf(args.at(0)));
            if (i >= items.size()) return std::vector<NativeMessage>{};
            return std::vector<NativeMessage>{message(operation, items[i])};
        });
    }
    void friendsAre(const std::vector<Values>& items) { itemsAre("getFriendsList", items); }
    void presentsAre(const std::vector<Values>& items) { itemsAre("getPresentsList", items); }
    // The slots hold, among others, the status first, then the present's id, its category, the
    // sender's id in the fifth and the date in the last. Request uses the same layout and differs
    // only in category, which is what sorts the two into their lists.
    static Values heart(const std::string& id, const std::string& from) {
        return {"SUCCESS", id, services::SEND_LIFE, "1", from, "名前", "1", "2027-01-01"};
    }
    static Values request(const std::string& id, const std::string& from) {
        return {"SUCCESS", id, services::REQUEST_LIFE, "1", from, "名前", "1", "2027-01-01"};
    }
    Strings friendIds() {
        Strings out;
        for (const auto& f : st().JOVALIN_FRIEND_LIST) out.push_back(f.jovalinId);
        return out;
    }
    // The life time of 1234 is a marker: if it is still there afterwards the timer was left alone,
    // and 0 means that it was reset.
    void lives(int life, int bonus) {
        SaveData::setLife(life);
        SaveData::setBonusLife(bonus);
        SaveData::setLifeTime(1234);
    }
};

class IOSJovalin : public JovalinServiceTest {
protected:
    IOSJovalin() : JovalinServiceTest(Phone::IOS) {}
};
class SimulatorJovalin : public JovalinServiceTest {
protected:
    SimulatorJovalin() : JovalinServiceTest(Phone::Simulator) {}
};

TEST_F(JovalinServiceTest, StartsWithEveryFlagPendingAndNothingRead) {
    const auto& s = st();
    // The value 2 means no result yet. Answers later turn a flag to 1 on success or 0 on failure,
    // so a test for truth alone would take pending for success.
    for (int f : {s.isBindedTwitter, s.isUnBindedTwitter, s.isFetchFriends, s.isDispFriends,
                  s.isFetchPresents, s.isFetchRankings, s.isDispRankings, s.isUpdateDisplayName})
        EXPECT_EQ(f, 2);
    EXPECT_EQ(s.isNetworkStatus, 0);
    EXPECT_EQ(s.iOSVersion, 8);
    EXPECT_EQ(s.jovalinScore, 0);
    EXPECT_FALSE(s.jovalinDisplayName);
    EXPECT_FALSE(s.currentRankingTimeLimit);
    EXPECT_FALSE(s.isPresent || s.isRequest);
    EXPECT_TRUE(s.JOVALIN_FRIEND_LIST.empty() && s.JOVALIN_PRESENT_LIST.empty());
    {
        // Each context has its own client.
        core::GameContext fresh;
        app::installServices();
        JovalinService::state().isDispFriends = 1;
    }
    EXPECT_EQ(st().isDispFriends, 2);
}

// Every row of the dispatcher with a success, an error and missing values: what it starts,
// the events and the flags it leaves. Each message ends with one save.
TEST_F(JovalinServiceTest, EachAnswerStartsWhatItsRowSaysAndSaves) {
    struct Case {
        const char* operation;
        Values values;
        Strings calls;
        Strings events = {};
        // Both defaults are the pending value, so a row that names neither expects these flags to
        // stay untouched.
        int bind = 2, dispRankings = 2;
    } cases[] = {
        {"receiveNotification", {"SUCCESS"}, {}},
        {"initjovalin", {"SUCCESS"}, {}},
        {"getMyJovalinId", {"SUCCESS", "abc"}, {}},
        {"asyncFetchPresents", {"ERROR"}, {}},
        {"asyncFetchRelatedItems", {"SUCCESS"}, {}},
        {"asyncFetchDisplayName", {"SUCCESS"}, {}},
        {"asyncUpdateDisplayName", {"ERROR"}, {}},
        {"asyncFetchRankingPreviousWithStage", {"ERROR"}, {}},
        {"somethingElse", {"SUCCESS"}, {}},
        {"asyncAutoLogin", {"SUCCESS"}, {"getMyJovalinId"}},
        {"asyncAutoLogin", {"ERROR"}, {}}, // activates the session on iOS only
        {"asyncAutoLogin", {}, {}},
        {"activateTwitterSession", {"ERROR"}, {"getMyJovalinId"}},
        {"activateTwitterSession", {}, {"getMyJovalinId"}},
        {"asyncBindTwitterAccount", {"SUCCESS"}, {}, {"jovalin/asyncBindTwitterAccount/SUCCESS/"}, 1},
        {"asyncBindTwitterAccount",
         {"ERROR"},
         {"getMyJovalinId"},
         {"jovalin/asyncBindTwitterAccount/ERROR/"},
         0},
        {"asyncBindTwitterAccount", {}, {}},
        {"asyncSendPresent", {"ERROR", "JovalinLife", "f1"}, {}, {"jovalin/asyncSendPresent/ERROR/"}},
        {"asyncSendPresent", {}, {}},
        {"asyncReceivePresent", {"ERROR", "", "JovalinLife"}, {}, {"jovalin/asyncReceivePresent/ERROR/"}},
        {"asyncReceivePresent", {}, {}},
        {"asyncRegisterDevice", {"SUCCESS"}, {"getMyJovalinId"}},
        {"asyncRegisterDevice", {"ERROR"}, {}},
        {"asyncSendScoreWithStage", {"SUCCESS"}, {"getRankingCurrentWithStageSize"}},
        {"asyncSendScoreWithStage", {"ERROR"}, {}},
        {"asyncFetchRankingCurrentWithStage", {"ERROR"}, {}, {}, 2, 0},
        {"asyncFetchRankingCurrentWithStage", {"SUCCESS"}, {}},
        {"getRankingCurrentWithStageSize", {"SUCCESS", "0"}, {}, {}, 2, 1},
        {"getRankingPreviousWithStageSize", {"SUCCESS", "0"}, {}, {}, 2, 1},
        {"getRankingCurrentWithStageSize", {"SUCCESS"}, {}},
        {"getRankingCurrentWithStageSize", {"SUCCESS", "many"}, {}},
        {"getRankingCurrentWithStageSize", {"ERROR", "3"}, {}},
        {"getRankingPreviousWithStageSize",
         {"SUCCESS", "2"},
         {"getRankingPreviousWithStageList", "getRankingPreviousWithStageList"}},
        {"getRankingCurrentWithStageList", {"SUCCESS", "1", "500", "f1"}, {}, {}, 2, 1},
        {"getRankingPreviousWithStageList", {"ERROR"}, {}, {}, 2, 0},
        {"getRankingCurrentWithStageList", {}, {}},
        {"getFriendsListSize", {}, {}},
        {"getFriendsListSize", {"ERROR"}, {}},
        {"getFriendsListSize",
         {"2"},
         {"getFriendsList", "getFriendsList"},
         {"jovalin/getFriendsListSize/SUCCESS/2"}},
        {"getPresentsListSize", {"ERROR", "3"}, {}},
        {"getPresentsListSize", {"SUCCESS"}, {}},
        {"getPresentsListSize", {"SUCCESS", "2"}, {"getPresentsList", "getPresentsList"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // A context per row puts every flag back to pending, so no row can pass on what an earlier
        // one left. The extension is shared by all rows, which is why its records are cleared as
        // well.
        core::GameContext fresh;
        SaveData::init();
        app::installServices();
        forget();
        // The save counter keeps running, so the rows compare differences, taken after the setup.
        const int64_t saves = SaveData::saveCount();
        // Friend counts arrive in the first slot, without a status, whereas present and ranking
        // counts follow a status. That is why {"ERROR"} is simply not a number for friends, while
        // {"ERROR", "3"} is refused for presents although a count is there.
        receive(c.operation, c.values);
        EXPECT_EQ(operations(), c.calls) << c.operation;
        EXPECT_EQ(events(), c.events) << c.operation;
        EXPECT_EQ(st().isBindedTwitter, c.bind) << c.operation;
        EXPECT_EQ(st().isDispRankings, c.dispRankings) << c.operation;
        // The nested item reads answer nothing here; the friend count saves once more itself.
        const bool countSave = std::string(c.operation) == "getFriendsListSize" && c.values == Values{"2"};
        EXPECT_EQ(SaveData::saveCount() - saves, countSave ? 2 : 1) << c.operation;
    }
}

TEST_F(IOSJovalin, AnAutoLoginErrorActivatesTheSessionWhichBindsAgainOnceTheLinkWasPressed) {
    // The same error starts nothing on Android, as the table above shows, so this path needs the
    // iOS fixture.
    receive("asyncAutoLogin", {"ERROR"});
    EXPECT_EQ(operations(), Strings{"activateTwitterSession"});
    forget();
    receive("activateTwitterSession", {});
    EXPECT_EQ(operations(), Strings{"getMyJovalinId"});
    forget();
    // The saved flag is what allows the second bind. Without it, the activation above asked for
    // the id and stopped.
    SaveData::setJovalinAutologin(1);
    receive("activateTwitterSession", {"SUCCESS"});
    EXPECT_EQ(operations(), (Strings{"getMyJovalinId", "asyncBindTwitterAccount"}));
}

TEST_F(JovalinServiceTest, AFriendCountFillsTheListItemByItemAndIsCapped) {
    struct Case {
        const char* count;
        size_t asked;
        int stored;
        const char* event;
    } cases[] = {{"25", 20, 20, "jovalin/getFriendsListSize/SUCCESS/20"},
                 {"3", 3, 3, "jovalin/getFriendsListSize/SUCCESS/3"},
                 {"0", 0, 0, "jovalin/getFriendsListSize/SUCCESS/0"}};
    std::vector<Values> items;
    // More items are prepared than the cap of 20 allows, so reading past the cap would show in the
    // list and not just in the number of calls.
    for (int i = 0; i < 25; ++i)
        items.push_back({std::to_string(i), "f" + std::to_string(i), "name" + std::to_string(i), "1"});
    friendsAre(items);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        core::GameContext fresh;
        SaveData::init();
        app::installServices();
        // The 9 is an old count that each row must overwrite. It matters most for "0", where an
        // unwritten count would otherwise look right.
        SaveData::setFriendListNum(9);
        forget();
        receive("getFriendsListSize", {c.count});
        const auto asked = ext.callsOf("getFriendsList");
        ASSERT_EQ(asked.size(), c.asked);
        // The items are asked for by index from 0 upwards, each once: a count of 3 asks for 0, 1
        // and 2.
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(platform::numberOf(asked[i].args.at(0)), double(i));
        EXPECT_EQ(SaveData::getFriendListNum(), c.stored);
        EXPECT_EQ(st().JOVALIN_FRIEND_LIST.size(), c.asked);
        // The flag goes to 1 for a count of "0" too, because an empty friend list is still a
        // finished result.
        EXPECT_EQ(st().isDispFriends, 1);
        EXPECT_EQ(events(), Strings{c.event});
        if (c.asked == 20) {
            EXPECT_EQ(st().JOVALIN_FRIEND_LIST.back().displayName, "name19");
            EXPECT_EQ(st().JOVALIN_FRIEND_LIST.back().isUsingApp, "1");
        }
    }
}

TEST_F(JovalinServiceTest, CountsThatAreNotWholeNumbersCountAsMissing) {
    // The whole text has to be digits. A lenient parser would read 2 from "2.5", 3 from " 3" and 1
    // from "1e1". Treating a bad count as 0 would be wrong as well, since 0 is a real count that
    // marks the list as shown.
    for (const char* bad : {"x", "-1", "2.5", "", " 3", "1e1"}) {
        SCOPED_TRACE(bad);
        forget();
        st().isDispRankings = 2;
        receive("getFriendsListSize", {bad});
        receive("getPresentsListSize", {"SUCCESS", bad});
        receive("getRankingCurrentWithStageSize", {"SUCCESS", bad});
        EXPECT_EQ(operations(), Strings{});
        EXPECT_EQ(st().isDispFriends, 2);
        EXPECT_EQ(st().isDispRankings, 2);
        EXPECT_EQ(events(), Strings{});
    }
    EXPECT_EQ(SaveData::getFriendListNum(), 0);
}

TEST_F(JovalinServiceTest, AFriendAnswerIsStoredOnlyInASlotThatWasAsked) {
    friendsAre({{"0", "a", "A", "1"}, {"1", "b", "B", "0"}, {"2", "c", "C", "1"}});
    receive("getFriendsListSize", {"3"});
    ASSERT_EQ(friendIds(), (Strings{"a", "b", "c"}));
    // Slots outside the three asked for, a negative one and a non-number are dropped.
    for (const char* slot : {"3", "20", "-1", "x", "1.0", ""})
        receive("getFriendsList", {slot, "evil", "E", "1"});
    receive("getFriendsList", {});
    EXPECT_EQ(friendIds(), (Strings{"a", "b", "c"}));
    // Several answers were dropped, but they leave a single line in the log.
    EXPECT_EQ(loggedWith("a friend answer for a slot not asked for"), 1u);
    // An asked slot answered again is replaced.
    receive("getFriendsList", {"1", "b2", "B2", "1"});
    // The replacement happens in place, so the neighbours and the order stay the same.
    EXPECT_EQ(friendIds(), (Strings{"a", "b2", "c"}));
}

TEST_F(JovalinServiceTest, ABindCarriesTheCoolDownsOverByIdAndEmptiesTheLists) {
    friendsAre({{"0", "a", "A", "1"}, {"1", "b", "B", "1"}});
    receive("getFriendsListSize", {"2"});
    // Two different times make it visible if the send and request cool-downs were swapped on the
    // way back.
    st().JOVALIN_FRIEND_LIST[0].sendLifeTime = 5000;
    st().JOVALIN_FRIEND_LIST[0].requestLifeTime = 6000;
    st().JOVALIN_PRESENT_LIST.push_back({.presentId = "p", .category = services::SEND_LIFE});
    st().JOVALIN_PRESENT_REQUEST_LIST.push_back({.presentId = "r", .category = services::REQUEST_LIFE});
    forget();

    // Binding moves the friends into the temporary list and empties the visible lists before any
    // answer comes. The copy is the only place the cool-downs survive until the next fill.
    client().asyncBindTwitterAccount();
    EXPECT_EQ(operations(), Strings{"asyncBindTwitterAccount"});
    EXPECT_TRUE(st().JOVALIN_FRIEND_LIST.empty());
    EXPECT_TRUE(st().JOVALIN_PRESENT_LIST.empty() && st().JOVALIN_PRESENT_REQUEST_LIST.empty());
    EXPECT_EQ(st().JOVALIN_TEMP_FRIEND_LIST.size(), 2u);

    // "a" is found again and keeps its cool-downs; "n" is new.
    friendsAre({{"0", "n", "N", "1"}, {"1", "a", "A", "1"}});
    receive("getFriendsListSize", {"2"});
    ASSERT_EQ(friendIds(), (Strings{"n", "a"}));
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[0].sendLifeTime, 0);
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[0].requestLifeTime, 0);
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[1].sendLifeTime, 5000);
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[1].requestLifeTime, 6000);

    // An unbind with the list empty keeps the last copy.
    st().JOVALIN_FRIEND_LIST.clear();
    client().asyncUnbindTwitterAccount();
    EXPECT_EQ(st().JOVALIN_TEMP_FRIEND_LIST.size(), 2u);
}

TEST_F(JovalinServiceTest, APresentFillMeetsHeartsAndRequestsAndRaisesBothAlerts) {
    // The second item has a category that is neither a heart nor a request, so it enters no list.
    // It is still a message and costs a save like the others.
    presentsAre(
        {heart("p1", "a"), {"SUCCESS", "x", "Other", "1", "b"}, request("r1", "c"), heart("p2", "d")});
    st().JOVALIN_PRESENT_LIST.push_back({.presentId = "old", .category = services::SEND_LIFE});
    const int64_t saves = SaveData::saveCount();
    receive("getPresentsListSize", {"SUCCESS", "4"});
    EXPECT_EQ(SaveData::saveCount() - saves, 5); // each of the four items, then the count
    // The entry "old" is gone: a fill starts from an empty list and does not append to the
    // previous one.
    ASSERT_EQ(st().JOVALIN_PRESENT_LIST.size(), 2u);
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST[0].presentId, "p1");
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST[1].friendId, "d");
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST[1].stringDate, "2027-01-01");
    ASSERT_EQ(st().JOVALIN_PRESENT_REQUEST_LIST.size(), 1u);
    EXPECT_EQ(st().JOVALIN_PRESENT_REQUEST_LIST[0].presentId, "r1");
    // Each alert is raised once per fill, however many items caused it: two hearts give a single
    // "present unseen". The two flags are already down again when the fill is over.
    EXPECT_EQ(menu, (Strings{"present unseen", "request unseen"}));
    EXPECT_FALSE(st().isPresent);
    EXPECT_FALSE(st().isRequest);

    // A fill of requests only raises that alert.
    menu.clear();
    presentsAre({request("r2", "c")});
    receive("getPresentsListSize", {"SUCCESS", "1"});
    EXPECT_EQ(menu, Strings{"request unseen"});
    EXPECT_TRUE(st().JOVALIN_PRESENT_LIST.empty());
}

TEST_F(JovalinServiceTest, APresentCountAboveAThousandReadsAThousandAndSaysSo) {
    receive("getPresentsListSize", {"SUCCESS", "1500"});
    const auto asked = ext.callsOf("getPresentsList");
    // The last index asked for is 999. The cap limits the work that one announced number can
    // start.
    ASSERT_EQ(asked.size(), 1000u);
    EXPECT_EQ(platform::numberOf(asked.back().args.at(0)), 999);
    EXPECT_EQ(loggedWith("more presents announced than are read"), 1u);
}

TEST_F(JovalinServiceTest, ACountOfThreeSavesFourTimes) {
    // Three items and the count message itself make four saves. A heart and a request cost the
    // same.
    presentsAre({heart("p1", "a"), heart("p2", "b"), request("r1", "c")});
    const int64_t saves = SaveData::saveCount();
    receive("getPresentsListSize", {"SUCCESS", "3"});
    EXPECT_EQ(SaveData::saveCount() - saves, 4);
}

// With L lives and B bonus lives, claiming n hearts.
TEST_F(JovalinServiceTest, ClaimedHeartsFillTheLivesAndTheRestBecomesBonus) {
    // Seven is the limit for lives. With 5 lives, 1 bonus and 4 hearts, two hearts fill up to 7
    // and the other two make the bonus 3. The timer is cleared when the lives reach 7 through the
    // claim, as in 5 + 4 and 6 + 1. It stays at 1234 when they were full already or are still
    // short. Zero hearts change nothing and the menu hears nothing.
    struct Case {
        int life, bonus, n;
        int lifeAfter, bonusAfter, lifeTime;
        Strings heard;
    } cases[] = {
        {5, 1, 4, 7, 3, 0, {"addLife 2", "showPlusLife", "movieAdHide"}},
        {7, 1, 3, 7, 4, 1234, {"showPlusLife", "movieAdHide"}},
        {2, 0, 3, 5, 0, 1234, {"addLife 3", "showPlusLife", "movieAdHide"}},
        {6, 0, 1, 7, 0, 0, {"addLife 1", "showPlusLife", "movieAdHide"}},
        {3, 0, 0, 3, 0, 1234, {}},
    };
    // setPresentLife is called on the concrete class, and casting to a reference throws if another
    // implementation is in force.
    auto& svc = dynamic_cast<social::JovalinService&>(client());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.life) + " + " + std::to_string(c.n));
        lives(c.life, c.bonus);
        menu.clear();
        svc.setPresentLife(c.n);
        EXPECT_EQ(SaveData::getLife(), c.lifeAfter);
        EXPECT_EQ(SaveData::getBonusLife(), c.bonusAfter);
        EXPECT_EQ(SaveData::getLifeTime(), c.lifeTime);
        // "addLife" reports only the hearts that went into lives. At 7 + 3 all of them become
        // bonus, so it is missing while the other two calls still come.
        EXPECT_EQ(menu, c.heard);
    }
}

TEST_F(JovalinServiceTest, AHeartClaimGrantsEveryHeartItSettles) {
    std::vector<Values> items;
    for (int i = 0; i < 25; ++i) items.push_back(heart("p" + std::to_string(i), "f"));
    presentsAre(items);
    receive("getPresentsListSize", {"SUCCESS", "25"});
    ASSERT_EQ(st().JOVALIN_PRESENT_LIST.size(), 25u);
    lives(0, 0);
    forget();

    // The claim names a single present but settles every heart listed at that moment. All 25 are
    // granted, 7 as lives and 18 as bonus.
    client().asyncReceivePresent("p0", services::SEND_LIFE);
    EXPECT_EQ(operations(), Strings{"asyncReceivePresent"});
    // The answer has an empty id slot, so what to grant has to come from what the client noted
    // when the claim was made.
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 7);
    EXPECT_EQ(SaveData::getBonusLife(), 18);
    EXPECT_TRUE(st().JOVALIN_PRESENT_LIST.empty());
    EXPECT_EQ(menu, (Strings{"addLife 7", "showPlusLife", "movieAdHide", "present seen"}));
    EXPECT_EQ(events(), Strings{"jovalin/asyncReceivePresent/SUCCESS/JovalinLife"});
}

TEST_F(JovalinServiceTest, ARefetchBetweenAClaimAndItsAnswerLosesNoHeart) {
    presentsAre({heart("p1", "a"), heart("p2", "b"), heart("p3", "c")});
    receive("getPresentsListSize", {"SUCCESS", "3"});
    lives(1, 0);
    client().asyncReceivePresent("p1", services::SEND_LIFE);
    // The refetch empties the visible list while the claim is still open. The grant has to rest on
    // the ids noted at the claim: 1 life plus 3 hearts gives 4.
    client().asyncFetchPresents(); // a push arrives
    EXPECT_TRUE(st().JOVALIN_PRESENT_LIST.empty());
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 4);

    // A claim with nothing listed grants nothing but marks the alert seen.
    menu.clear();
    client().asyncReceivePresent("p1", services::SEND_LIFE);
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 4);
    EXPECT_EQ(menu, Strings{"present seen"});
}

TEST_F(JovalinServiceTest, EachHeartIsGrantedOnceHoweverManyClaimsListIt) {
    presentsAre({heart("p1", "a"), heart("p2", "b")});
    receive("getPresentsListSize", {"SUCCESS", "2"});
    lives(1, 0);
    forget();
    // The dialog opened twice before the first answer: two claims of the same two hearts.
    client().asyncReceivePresent("p1", services::SEND_LIFE);
    // The second claim is sent, not suppressed. Granting twice is prevented when the answers
    // arrive, by remembering which hearts have been granted.
    client().asyncReceivePresent("p1", services::SEND_LIFE);
    EXPECT_EQ(operations(), (Strings{"asyncReceivePresent", "asyncReceivePresent"}));
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    // The first answer grants two hearts, 1 + 2 = 3. The second finds both granted already and
    // only marks the alert seen.
    EXPECT_EQ(SaveData::getLife(), 3);
    EXPECT_EQ(menu, (Strings{"addLife 2", "showPlusLife", "movieAdHide", "present seen", "present seen"}));

    // A failed claim grants nothing, so its hearts still count once; an old one never again.
    presentsAre({heart("p2", "b"), heart("p3", "c"), heart("p4", "d")});
    receive("getPresentsListSize", {"SUCCESS", "3"});
    client().asyncReceivePresent("p2", services::SEND_LIFE);
    receive("asyncReceivePresent", {"ERROR", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 3);
    // After the error the list is intact, so the player can claim again.
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST.size(), 3u);
    client().asyncReceivePresent("p2", services::SEND_LIFE);
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 5);
}

TEST_F(JovalinServiceTest, ARequestClaimEmptiesTheRequestsOnlyAndAFailedClaimNothing) {
    st().JOVALIN_PRESENT_LIST.push_back({.presentId = "p", .category = services::SEND_LIFE});
    st().JOVALIN_PRESENT_REQUEST_LIST.push_back({.presentId = "r", .category = services::REQUEST_LIFE});
    // A failed claim leaves the requests listed, and the menu hears nothing about it. Its event
    // ends without a category, unlike the successful one.
    receive("asyncReceivePresent", {"ERROR", "", services::REQUEST_LIFE});
    EXPECT_EQ(st().JOVALIN_PRESENT_REQUEST_LIST.size(), 1u);
    receive("asyncReceivePresent", {"SUCCESS", "", services::REQUEST_LIFE});
    EXPECT_TRUE(st().JOVALIN_PRESENT_REQUEST_LIST.empty());
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST.size(), 1u);
    EXPECT_EQ(menu, Strings{"request seen"});
    EXPECT_EQ(events(), (Strings{"jovalin/asyncReceivePresent/ERROR/",
                                 "jovalin/asyncReceivePresent/SUCCESS/JovalinRequest"}));
}

TEST_F(JovalinServiceTest, SendAnswersSetOrClearTheCoolDownOfTheFriendNamed) {
    friendsAre({{"0", "a", "A", "1"}, {"1", "b", "B", "1"}});
    receive("getFriendsListSize", {"2"});
    const int64_t now = clock->epochSeconds();
    // These references point into the friend list and hold only while it is neither refilled nor
    // emptied. The send answers below change entries in place.
    auto& a = st().JOVALIN_FRIEND_LIST[0];
    auto& b = st().JOVALIN_FRIEND_LIST[1];

    receive("asyncSendPresent", {"SUCCESS", services::SEND_LIFE, "a"});
    receive("asyncSendPresent", {"SUCCESS", services::REQUEST_LIFE, "b"});
    // A send starts a cool-down of 3600 seconds, one hour, on the matching field only. Hearts and
    // requests to the same friend therefore wait independently.
    EXPECT_EQ(a.sendLifeTime, now + 3600);
    EXPECT_EQ(a.requestLifeTime, 0);
    EXPECT_EQ(b.requestLifeTime, now + 3600);

    // An id not in the list changes nothing.
    receive("asyncSendPresent", {"SUCCESS", services::SEND_LIFE, "zz"});
    EXPECT_EQ(b.sendLifeTime, 0);

    // A failed send is ready again; one that names no friend leaves every cool-down.
    receive("asyncSendPresent", {"ERROR"});
    EXPECT_EQ(a.sendLifeTime, now + 3600);
    receive("asyncSendPresent", {"ERROR", services::SEND_LIFE, "a"});
    EXPECT_EQ(a.sendLifeTime, 0);
    EXPECT_EQ(b.requestLifeTime, now + 3600);
    receive("asyncSendPresent", {"ERROR", services::REQUEST_LIFE, "b"});
    EXPECT_EQ(b.requestLifeTime, 0);
}

TEST_F(JovalinServiceTest, RankingAnswersFillTheirPeriodAndCapAtTwenty) {
    // The ranking reads take the stage first and the index second, so the index is found in
    // args.at(1), not in args.at(0) as for friends and presents.
    ext.replyWith("getRankingCurrentWithStageList", [](const std::vector<NativeValue>& args) {
        auto i = std::to_string(static_cast<int>(platform::numberOf(args.at(1))));
        return std::vector<NativeMessage>{message("getRankingCurrentWithStageList",
                                                  {"SUCCESS", i, "100", "f" + i, "N", "1", "0", "1", "2"})};
    });
    // One old row sits in each period. The fill of the current period must remove its own and
    // leave the previous period's row alone.
    st().JOVALIN_RANKING_CURRENT_LIST.push_back({.rank = "old"});
    st().JOVALIN_RANKING_PREVIOUS_LIST.push_back({.rank = "kept"});
    receive("getRankingCurrentWithStageSize", {"SUCCESS", "30"});
    const auto asked = ext.callsOf("getRankingCurrentWithStageList");
    // Thirty rows are announced but only twenty read, with indexes 0 to 19.
    ASSERT_EQ(asked.size(), 20u);
    EXPECT_EQ(platform::textOf(asked[0].args.at(0)), "HiScore");
    EXPECT_EQ(platform::numberOf(asked[19].args.at(1)), 19);
    ASSERT_EQ(st().JOVALIN_RANKING_CURRENT_LIST.size(), 20u);
    EXPECT_EQ(st().JOVALIN_RANKING_CURRENT_LIST[3].friendId, "f3");
    EXPECT_EQ(st().JOVALIN_RANKING_CURRENT_LIST[3].option, "2");
    EXPECT_EQ(st().JOVALIN_RANKING_PREVIOUS_LIST.size(), 1u);
    EXPECT_EQ(st().isDispRankings, 1);
    // More rows than that are not kept.
    receive("getRankingCurrentWithStageList", {"SUCCESS", "21"});
    EXPECT_EQ(st().JOVALIN_RANKING_CURRENT_LIST.size(), 20u);
}

TEST_F(JovalinServiceTest, OperationsPassTheirArgumentsAndTheCallback) {
    SaveData::setJovalinAutologin(1);
    client().init();
    // An empty option and a missing one are both sent as "1", while a given one such as "3" passes
    // unchanged. The three scores differ so that each call can be recognised.
    client().asyncSendScoreWithStage(1200, services::SEND_HISCORE_RANKING, std::string(""));
    client().asyncSendScoreWithStage(1300, services::SEND_HISCORE_RANKING, std::nullopt);
    client().asyncSendScoreWithStage(1400, services::SEND_HISCORE_RANKING, std::string("3"));
    client().asyncSendPresent("a", services::SEND_LIFE, "1", services::SEND_LIFE_MESSAGE);
    client().getRankingPreviousWithStageList("HiScore", 4);
    client().AsyncUpdateUserAccessPage("mainmenu"); // not on the install day: none
    const auto& c = ext.calls;
    auto of = [&](const std::string& op) { return ext.callsOf(op); };
    // The argument of init is the saved automatic sign-in flag, set to 1 at the start of the test.
    EXPECT_EQ(platform::numberOf(of("init").at(0).args.at(0)), 1);
    EXPECT_TRUE(of("init").at(0).callback);
    const auto scores = of("asyncSendScoreWithStage");
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(platform::textOf(scores[0].args.at(2)), "1");
    EXPECT_EQ(platform::textOf(scores[1].args.at(2)), "1");
    EXPECT_EQ(platform::textOf(scores[2].args.at(2)), "3");
    EXPECT_EQ(platform::numberOf(scores[2].args.at(0)), 1400);
    EXPECT_EQ(platform::textOf(scores[2].args.at(1)), "HiScore");
    // The placeholder %s is handed over unfilled; the client does not put a name into the text.
    EXPECT_EQ(platform::textOf(of("asyncSendPresent").at(0).args.at(3)),
              "%sからハートがプレゼントされました！！");
    EXPECT_EQ(platform::numberOf(of("getRankingPreviousWithStageList").at(0).args.at(1)), 4);
    EXPECT_TRUE(of("asyncUpdateUserAccessPage").empty());
    EXPECT_FALSE(c.empty());
}

TEST_F(JovalinServiceTest, TheDisplayNameBecomesThePlayerNameOnlyWhenReal) {
    struct Case {
        NativeValue answer;
        std::optional<std::string> stored;
        bool taken;
    } cases[] = {
        {std::string("りん"), "りん", true},
        {std::string("NO_NAME"), "NO_NAME", false},
        {std::string(""), "", false},
        {NativeValue{}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The name and the ranking flag are put back for each row, since the first row changes
        // both.
        SaveData::setPlayerName("元の名前");
        SaveData::setIsJovalinRanking(0);
        ext.answerWith("getDisplayName", c.answer);
        const int64_t saves = SaveData::saveCount();
        // Whatever the extension answers is returned and kept in the state, even "NO_NAME" or
        // nothing. Only a non-empty name other than "NO_NAME" goes on to become the player name
        // and turn the ranking flag on.
        EXPECT_EQ(client().getDisplayName(), c.stored);
        EXPECT_EQ(st().jovalinDisplayName, c.stored);
        EXPECT_EQ(SaveData::getPlayerName(), c.taken ? *c.stored : "元の名前");
        EXPECT_EQ(SaveData::getIsJovalinRanking(), c.taken ? 1 : 0);
        // The new name is changed in memory only and waits for the next save of the record.
        EXPECT_EQ(SaveData::saveCount(), saves);
    }
}

TEST_F(JovalinServiceTest, TheLimitDateBecomesATimestampWithTheFixedOffset) {
    ext.answerWith("getCurrentLimitDate", std::string("2027-01-10 23:59:59"));
    client().getCurrentLimitDate();
    // The blank between date and time becomes a "T", and the fixed ending ".03-0400" is appended.
    // The date and time themselves are not converted.
    EXPECT_EQ(st().currentRankingTimeLimit, "2027-01-10T23:59:59.03-0400");
    // None of these three answers is a date, so the limit stored earlier has to stay.
    for (NativeValue keep :
         {NativeValue{std::string("NO_DATA")}, NativeValue{std::string()}, NativeValue{}}) {
        ext.answerWith("getCurrentLimitDate", keep);
        client().getCurrentLimitDate();
        EXPECT_EQ(st().currentRankingTimeLimit, "2027-01-10T23:59:59.03-0400");
    }
}

TEST_F(JovalinServiceTest, AnEmptyNameFailsTheUpdateWithoutACallOnlineOnly) {
    client().asyncUpdateDisplayName(std::string("りん"));
    EXPECT_EQ(operations(), Strings{"asyncUpdateDisplayName"});
    forget();
    online(false);
    client().asyncUpdateDisplayName(std::string());
    // Offline the call ends before the name is looked at, so the flag stays pending instead of
    // reporting a failure.
    EXPECT_EQ(st().isUpdateDisplayName, 2);
    online(true);
    client().asyncUpdateDisplayName(std::string());
    client().asyncUpdateDisplayName(std::nullopt);
    // Online, an empty or missing name is turned into a failure on the spot. No answer will ever
    // come for it, and a caller waiting on the flag would otherwise see it pending for good.
    EXPECT_EQ(st().isUpdateDisplayName, 0);
    EXPECT_EQ(operations(), Strings{});
}

TEST_F(JovalinServiceTest, GettersReadTheExtensionsFlagsAndKeepTheLastOffline) {
    ext.answerWith("getIsBindedTwitter", 1.0);
    ext.answerWith("getIsFetchFriends", 0.0);
    ext.answerWith("getIsFetchRankings", 1.0);
    ext.answerWith("jovalinGetScore", 42.0);
    EXPECT_EQ(client().getIsBindedTwitter(), 1);
    EXPECT_EQ(client().getIsFetchFriends(), 0);
    EXPECT_EQ(client().getScore(), 42);
    online(false);
    // The extension's answers change while offline. The bind flag must still show the old 1, since
    // its getter does not ask offline, whereas the ranking flag follows to 0.
    ext.answerWith("getIsBindedTwitter", 0.0);
    ext.answerWith("getIsFetchRankings", 0.0);
    EXPECT_EQ(client().getIsBindedTwitter(), 1);
    EXPECT_EQ(client().getIsFetchRankings(), 0); // read even offline
    EXPECT_EQ(client().getActiveNetworkInfo(), 0);
    EXPECT_EQ(st().isNetworkStatus, 0);
    // A text "1" is online too.
    ext.answerWith("getActiveNetworkInfo", std::string("1"));
    EXPECT_EQ(client().getActiveNetworkInfo(), 1);
    // Not a flag: the last one stays.
    ext.answerWith("getIsBindedTwitter", std::string("ERROR"));
    EXPECT_EQ(client().getIsBindedTwitter(), 1);
}

TEST_F(JovalinServiceTest, TheFriendCountIsAskedOnlyOnceBoundFetchedAndNotYetShown) {
    ext.answerWith("getIsBindedTwitter", 1.0);
    ext.answerWith("getIsFetchFriends", 1.0);
    client().checkFriendlistNum();
    EXPECT_EQ(ext.callsOf("getFriendsListSize").size(), 1u);
    // From here on one condition fails at a time. First the list counts as shown already; then
    // that is undone and the fetch is pending again. The number of calls has to stay at one.
    client().setIsDispFriends(1);
    client().checkFriendlistNum();
    client().setIsDispFriends(2);
    ext.answerWith("getIsFetchFriends", 2.0);
    client().checkFriendlistNum();
    EXPECT_EQ(ext.callsOf("getFriendsListSize").size(), 1u);
}

TEST_F(JovalinServiceTest, OfflineTheGatedStartersCallNothingAndChangeNothing) {
    // The lists are filled first because binding and fetching empty them when online. Offline they
    // have to stop before that, or the player would lose entries that no answer can bring back.
    st().JOVALIN_FRIEND_LIST.push_back({.jovalinId = "a"});
    st().JOVALIN_PRESENT_LIST.push_back({.presentId = "p", .category = services::SEND_LIFE});
    online(false);
    forget();
    auto& c = client();
    c.init();
    c.asyncBindTwitterAccount();
    c.asyncUnbindTwitterAccount();
    c.asyncFetchPresents();
    c.getFriendsListSize();
    c.getPresentsListSize();
    c.getFriendsList(0);
    c.asyncSendPresent("a", services::SEND_LIFE, "1", services::SEND_LIFE_MESSAGE);
    c.asyncReceivePresent("p", services::SEND_LIFE);
    c.asyncSendScoreWithStage(1, "HiScore", std::nullopt);
    c.getDisplayName();
    c.getCurrentLimitDate();
    c.updateJovalinId();
    c.startPlay();
    c.setScore(3);
    c.AsyncUpdateUserAccessPage("mainmenu");
    c.doSomething();
    EXPECT_EQ(operations(), Strings{});
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST.size(), 1u);
    EXPECT_EQ(st().JOVALIN_PRESENT_LIST.size(), 1u);
    // The copy for the cool-downs belongs to the same gated step, so it has not been made either.
    EXPECT_TRUE(st().JOVALIN_TEMP_FRIEND_LIST.empty());
    // Analytics go out only while online.
    receive("asyncBindTwitterAccount", {"ERROR"});
    EXPECT_EQ(events(), Strings{});
    EXPECT_EQ(st().isBindedTwitter, 0);
    online(true);
    c.doSomething();
    EXPECT_EQ(events(), Strings{"jovalin/messagedoSomethingdoSomething/ERROR/"});
}

TEST_F(SimulatorJovalin, NothingIsCalledAndTheSettersWork) {
    auto& c = client();
    // The simulator counts as online without asking the extension, so the calls below are stopped
    // by the simulator check and not by a missing network.
    EXPECT_EQ(c.getActiveNetworkInfo(), 1);
    EXPECT_EQ(c.getIOSVersion(), 8);
    c.init();
    c.asyncBindTwitterAccount();
    c.getFriendsListSize();
    c.asyncFetchRankingCurrentWithStage("HiScore");
    c.getRankingCurrentWithStageSize("HiScore");
    c.getCurrentLimitDate();
    c.AsyncUpdateUserAccessPage("mainmenu");
    // With no extension to read from, the getters return what the setters stored.
    c.setIsBindedTwitter(1);
    c.setIsFetchRankings(0);
    EXPECT_EQ(c.getIsBindedTwitter(), 1);
    EXPECT_EQ(c.getIsFetchRankings(), 0);
    EXPECT_EQ(c.getDisplayName(), std::nullopt);
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(IOSJovalin, TheIOSVersionComesFromTheExtensionAndTheDeviceIsRegistered) {
    ext.answerWith("getIOSVersion", 7.0);
    EXPECT_EQ(client().getIOSVersion(), 7);
    // The extension's answer replaces the starting value of 8 in the state, so later readers see 7
    // too.
    EXPECT_EQ(st().iOSVersion, 7);
    JovalinService::asyncRegisterDevice("abc123");
    client().asyncFetchDisplayName();
    EXPECT_EQ(operations(), (Strings{"getIOSVersion", "asyncRegisterDevice", "asyncFetchDisplayName"}));
}

TEST(BeaconWindow, TheInstallDayAndTheNextOneAlsoAcrossAYearEnd) {
    // The next day may lie across a year end, so the length of the install year counts. Day 1 of
    // 2025 follows day 366 of 2024, and day 365 is already too early. 2100 has 365 days and 2400
    // has 366. An install day of 0 never matches, and neither does the 2014 row, although its two
    // dates are equal.
    struct Case {
        int year, day, installYear, installDay;
        bool sent;
    } cases[] = {
        {2026, 100, 2026, 100, true}, {2026, 101, 2026, 100, true},  {2026, 102, 2026, 100, false},
        {2026, 99, 2026, 100, true}, // a clock set back stays in the window, as the rule says
        {2026, 365, 2026, 365, true}, {2027, 1, 2026, 365, true},    {2027, 2, 2026, 365, false},
        {2025, 1, 2024, 366, true},   {2025, 1, 2024, 365, false},   {2028, 1, 2026, 365, false},
        {2026, 100, 2026, 0, false},  {2014, 100, 2014, 100, false}, {2025, 1, 2026, 365, false},
        {2101, 1, 2100, 365, true},   {2401, 1, 2400, 366, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(social::inBeaconWindow(c.year, c.day, c.installYear, c.installDay), c.sent)
            << c.year << "/" << c.day << " installed " << c.installYear << "/" << c.installDay;
}

TEST_F(JovalinServiceTest, APageBeaconGoesOutOnAndroidOnTheInstallDayOnly) {
    const auto today = clock->localNow();
    // The install date comes from the same clock the client reads, so the result does not depend
    // on the day the test runs.
    SaveData::setInstallYear(today.year);
    SaveData::setInstallDay(today.yearDay);
    client().AsyncUpdateUserAccessPage("mainmenu");
    const auto sent = ext.callsOf("asyncUpdateUserAccessPage");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(platform::textOf(sent[0].args.at(0)), "mainmenu");
    EXPECT_TRUE(sent[0].callback);
    // Two days on, nothing.
    clock->setEpoch(clock->epochSeconds() + 2 * 86400);
    client().AsyncUpdateUserAccessPage("mainmenu");
    EXPECT_EQ(ext.callsOf("asyncUpdateUserAccessPage").size(), 1u);
}

TEST_F(IOSJovalin, NoPageBeaconOnIOS) {
    // The install date is set to today so that the window is open and only the platform can be the
    // reason for the silence. Not even the network test is called.
    const auto today = clock->localNow();
    SaveData::setInstallYear(today.year);
    SaveData::setInstallDay(today.yearDay);
    client().AsyncUpdateUserAccessPage("mainmenu");
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(JovalinServiceTest, RepliesOnALaterFrameReachTheDispatcher) {
    // A plain list of values is delivered when the next frame runs, unlike the item replies that
    // the fixture scripts with a function. The flag must therefore still be pending right after
    // the call.
    ext.replyWith("asyncBindTwitterAccount", Strings{"SUCCESS"});
    client().asyncBindTwitterAccount();
    EXPECT_EQ(st().isBindedTwitter, 2);
    frames(1);
    EXPECT_EQ(st().isBindedTwitter, 1);
}

TEST(PictureName, OnlyPlainIdsNameAPicture) {
    // An id becomes part of a file name, so only letters, digits, "-" and "_" are accepted, from 1
    // to 64 of them. Dots and slashes would let an id point to another path. The row with a zero
    // byte passes its length of 3 explicitly, as the string would otherwise end at "a" and be a
    // valid id.
    struct Case {
        std::string id;
        std::optional<std::string> name;
    } cases[] = {
        {"abc-DEF_123", "id_abc-DEF_123.png"},
        {std::string(64, 'a'), "id_" + std::string(64, 'a') + ".png"},
        {std::string(65, 'a'), std::nullopt},
        {"../a", std::nullopt},
        {"a/b", std::nullopt},
        {"a.b", std::nullopt},
        {"", std::nullopt},
        {"a b", std::nullopt},
        {"名前", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(services::pictureName(c.id), c.name) << c.id;
}

} // namespace
