/*
 * Checks which dialogs follow a run, in what order, and which events move the chain from one to
 * the next. chain() builds a ResultChain from a Settlement with callbacks that note each opened
 * dialog and keep its listener, so nothing closes until a case sends an event through
 * listeners[i]. The chain reads its time from now, which lets the rating's waiting time be tested
 * at its exact limit. The rating service installed by the fixture replies with a string that the
 * case chooses and counts how often it is asked.
 */
#include "run/ResultChain.hpp"

#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "services/Installed.hpp"
#include "services/RunResults.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Settlement;
using Names = std::vector<std::string>;

// The service is handed over on install, so the answer and the count are shared pointers through
// which the fixture can still reach them.
struct RecordingRating final : services::Rating {
    explicit RecordingRating(std::shared_ptr<std::string> a, std::shared_ptr<int> n)
        : answer(std::move(a)), asked(std::move(n)) {}
    // Replies inside the call, so the listener has already run when show() returns.
    void show(std::function<void(const std::string&)> listener) override {
        ++*asked;
        listener(*answer);
    }
    std::shared_ptr<std::string> answer;
    std::shared_ptr<int> asked;
};

// The chain over dialogs that stay open until the case sends their events.
class ResultChainTest : public ::testing::Test {
protected:
    // The members declared further down are initialised before this body runs, in their order: env
    // comes up first, and answer and asked exist when they are passed on.
    ResultChainTest() {
        SaveData::init();
        services::install<services::Rating>(std::make_unique<RecordingRating>(answer, asked));
    }

    // Clears the records first, so a case can call it repeatedly, and start() has opened the first
    // dialog by the time it returns. The caller has to keep the result, since a destroyed chain
    // moves on no further.
    std::unique_ptr<Game::ResultChain> chain(const Settlement& s) {
        opened.clear();
        listeners.clear();
        finished = 0;
        auto c = std::make_unique<Game::ResultChain>(
            s,
            [this](const std::string& name, const ScreenRegistry::Args& args, DialogListener l) {
                opened.push_back(name);
                lastArgs = args;
                listeners.push_back(std::move(l));
            },
            [this] { ++finished; }, [this] { return now; });
        c->start();
        return c;
    }
    // Closes every dialog as the plain ones do, until the chain ends.
    void closeAll() {
        // Each call may open another dialog and add its listener, so the size is read anew on
        // every pass. The limit of 20 stops a chain that would never end.
        for (size_t i = 0; i < listeners.size() && i < 20; ++i) listeners[i]({"closed"});
    }
    static Settlement plain(int64_t score = 30000) {
        Settlement s;
        s.score = score;
        s.stageType = "normal";
        return s;
    }

    testsupport::HeadlessEnv env{{.context = true, .log = testsupport::HeadlessEnv::DropLog}};
    std::shared_ptr<std::string> answer = std::make_shared<std::string>("later");
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    Names opened;
    ScreenRegistry::Args lastArgs;
    // The next listener is added while the current one is still running. A vector could move that
    // running function when it grows.
    std::deque<DialogListener> listeners; // calls add to it: no reference moves
    int finished = 0;
    int64_t now = 1'900'000'000;
};

TEST_F(ResultChainTest, TheConditionsGiveTheDialogsInTheirOrder) {
    auto four = plain();
    four.levelled = four.pot = four.station = four.south = true;
    auto charity = plain(GameConst::CHARITY_SOCRE - 1);
    // The same low score as charity, but with a next rival the challenge dialog takes the place of
    // the charity one and the rating step stays on.
    auto beaten = plain(GameConst::CHARITY_SOCRE - 1);
    beaten.previous = 6;
    beaten.next = 7;
    auto pastTheList = plain();
    // With previous and next equal there is no rival to move on to, so no challenge dialog is
    // added.
    pastTheList.previous = pastTheList.next = 577;
    auto vostrel = plain();
    vostrel.stageType = "vostrel";
    vostrel.eventBranch = true;
    vostrel.cleared = true;
    vostrel.friendGet = 2;
    vostrel.levelled = vostrel.pot = vostrel.station = true; // an event run shows no pot or rungs
    // Copied with friendGet still 2: on this stage itemGet brings the extra dialog and friendGet
    // adds none.
    auto wumbel = vostrel;
    wumbel.stageType = "wumbel";
    wumbel.itemGet = 3;
    wumbel.levelled = false;
    auto solvickMissed = plain();
    solvickMissed.stageType = "solvick";
    solvickMissed.eventBranch = true;
    // An event run that was not cleared goes straight to the result dialog.
    solvickMissed.cleared = false;
    auto lunbo = plain(100);
    lunbo.stageType = "lunbo";
    lunbo.eventBranch = true;
    lunbo.cleared = true;

    // In these rows the rating step is off exactly where the charity dialog is shown.
    const struct {
        const char* name;
        Settlement s;
        Names dialogs;
        bool rateStep;
    } cases[] = {
        {"the plain four",
         four,
         {"ResultDialog", "LevelupDialog", "DonabeEventDialog", "YamanotesenDialog", "NankyokuDialog"},
         true},
        {"charity", charity, {"ResultDialog", "CharityDialog"}, false},
        {"a beaten rival", beaten, {"ResultDialog", "NextChallengeDialog"}, true},
        {"a win past the list", pastTheList, {"ResultDialog"}, true},
        {"a Vostrel clear with a companion",
         vostrel,
         {"VostrelStageClearDialog", "VostrelFriendGetDialog", "ResultDialog", "LevelupDialog"},
         true},
        {"a Wumbel clear with an item",
         wumbel,
         {"WumbelStageClearDialog", "WumbelItemGetDialog", "ResultDialog"},
         true},
        {"a Solvick miss", solvickMissed, {"ResultDialog"}, true},
        {"a Lunbo clear under the charity score",
         lunbo,
         {"LunboStageClearDialog", "ResultDialog", "CharityDialog"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan is only a list and opens nothing, so it can be compared before a chain is
        // walked.
        const auto plan = Game::planChain(c.s);
        Names names;
        for (const auto& d : plan.dialogs) names.push_back(d.name);
        EXPECT_EQ(names, c.dialogs);
        EXPECT_EQ(plan.rateStep, c.rateStep);
        // Walked by the dialogs' "closed", the chain opens the same ones and ends once.
        auto walked = chain(c.s);
        closeAll();
        EXPECT_EQ(opened, c.dialogs);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(ResultChainTest, TheDialogsGetTheSettledValues) {
    auto s = plain(123456);
    s.newBest = true;
    s.metres = 987;
    s.runExp = 44;
    s.superDropCnt = 9;
    s.previous = 6;
    s.next = 7;
    auto c = chain(s);
    // lastArgs holds the arguments of the latest dialog only, so those of the result dialog are
    // read before its "closed" opens the next one.
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "score"), 123456);
    EXPECT_TRUE(ScreenRegistry::flagArg(lastArgs, "isNewBest"));
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "distance"), 987);
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "exp"), 44);
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "bigGems"), 9);
    listeners[0]({"closed"});
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "b"), 6);
    EXPECT_EQ(ScreenRegistry::intArg(lastArgs, "x"), 7);
}

TEST_F(ResultChainTest, AnEventDialogMovesTheChainOnceAtItsFirstEvent) {
    auto s = plain();
    s.stageType = "vostrel";
    s.eventBranch = true;
    s.cleared = true;
    s.friendGet = 1;
    auto c = chain(s);
    ASSERT_EQ(opened, Names{"VostrelStageClearDialog"});
    listeners[0]({"willClose"});
    EXPECT_EQ(opened, (Names{"VostrelStageClearDialog", "VostrelFriendGetDialog"}));
    // This dialog already moved the chain with "willClose". Its two later events must not skip the
    // companion dialog, so two dialogs stay open.
    listeners[0]({"closed"});
    listeners[0]({"closed"});
    EXPECT_EQ(opened.size(), 2u);
    // Here "closed" comes with no "willClose" before it and moves the chain just as well: the
    // first event counts, whatever its name.
    listeners[1]({"closed"});
    ASSERT_EQ(opened.size(), 3u);
    // The result dialog waits for its "closed"; a "willClose" moves nothing.
    listeners[2]({"willClose"});
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(finished, 0);
    listeners[2]({"closed"});
    // A repeated "closed" from the last dialog must not report the end twice.
    listeners[2]({"closed"});
    EXPECT_EQ(finished, 1);
}

TEST_F(ResultChainTest, TheRatingIsAskedOnlyWhenDueAndItsAnswerIsKept) {
    auto big = plain(GameConst::RATE_SOCRE);
    // The first row sits exactly on the limits for score, days and waiting time, so reaching a
    // limit is enough. Each row after it is named for the condition that fails, where possible by
    // just one: a point, a day or a unit of time.
    const struct {
        const char* name;
        int64_t score;
        bool done;
        int days;
        int64_t lastAsked;
        bool asks;
    } cases[] = {
        {"due", GameConst::RATE_SOCRE, false, GameConst::RATE_DAY, now - GameConst::RATE_LATER_TIME, true},
        {"a smaller score", GameConst::RATE_SOCRE - 1, false, 6, 0, false},
        {"rated already", GameConst::RATE_SOCRE, true, 6, 0, false},
        {"too few days", GameConst::RATE_SOCRE, false, GameConst::RATE_DAY - 1, 0, false},
        {"put off today", GameConst::RATE_SOCRE, false, 6, now - GameConst::RATE_LATER_TIME + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up anew for each row, because asking writes to the save data.
        SaveData::init();
        SaveData::setRateDone(c.done);
        SaveData::setPlayingDayCount(c.days);
        SaveData::setLastRateTime(c.lastAsked);
        *asked = 0;
        big.score = c.score;
        auto walked = chain(big);
        closeAll();
        EXPECT_EQ(*asked, c.asks ? 1 : 0);
        EXPECT_EQ(finished, 1);
        // An answer of "later" stores the time of asking, which starts the next wait. Where
        // nothing was asked, the stored time stays as it was.
        EXPECT_EQ(SaveData::getLastRateTime().toInt(0), c.asks ? now : c.lastAsked);
    }
    // Any other answer ends the requests.
    *answer = "rated";
    // The installed service shares the answer string, so the change above already applies to the
    // chain walked here.
    SaveData::init();
    SaveData::setPlayingDayCount(GameConst::RATE_DAY);
    SaveData::setLastRateTime(0);
    big.score = GameConst::RATE_SOCRE;
    auto walked = chain(big);
    closeAll();
    EXPECT_TRUE(SaveData::isRateDone().asBool(false));
    EXPECT_EQ(finished, 1);
}

TEST_F(ResultChainTest, AChainGoneBeforeItsDialogCloses) {
    auto c = chain(plain());
    c.reset();
    // The kept listener outlives the chain. Calling it must neither open the next dialog nor
    // report an end.
    listeners[0]({"closed"});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(finished, 0);
}

} // namespace
