// The records: the station strip and its arrows, the South Pole list, the "new" badges, the
// game-service buttons, the gold pot, the tab buttons and the one close.
#include "menu/CollectionDialog.hpp"

#include "app/Registrations.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/ScrollView.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace menutest;
using Milestones::Ladder;

// Two separate logs: `events` takes the analytics event names and `game` the calls made on the
// game-service client. The recorders write into these lists, so the lists must stay in place while
// the services are installed.
struct Calls {
    Strings events, game;
};

// Records event names into a list owned by the fixture. It holds a reference, so the list has to
// outlive the installed service.
struct Events final : services::Analytics {
    explicit Events(Strings& e) : events(e) {}
    void sendEventEasyTracker(const std::string& e) override { events.push_back(e); }
    Strings& events;
};

// The fixture installs the game's own services and screens, then puts recorders over the ones it
// wants to observe. Tests set SaveData first and open afterwards, because the dialog takes its
// contents from the save when it opens or when a tab is tapped. Parts of the dialog are found by
// node name.
class CollectionDialogTest : public MenuDialogTest {
protected:
    CollectionDialogTest() {
        // The real services go in first and the recorders after them. In the opposite order the
        // game's own installation could take the recorders' places and the logs would stay empty.
        app::installServices();
        app::registerScreens();
        services::install<services::Social>(std::make_unique<PageSpy>(pages));
        services::install<services::Analytics>(std::make_unique<Events>(calls.events));
        auto games = std::make_unique<RecordingGames>(calls.game);
        // The raw pointer is taken before ownership moves to the service registry. It is borrowed,
        // and lets a test change the sign-in state of the installed client.
        gameClient = games.get();
        services::install<services::GameServiceClient>(std::move(games));
    }
    void open() { CollectionDialog::open(*layer, recorder()); }
    DisplayObject* named(const std::string& name) const { return testsupport::findNamed(layer.get(), name); }
    bool tab(const std::string& key) { return tapNamed("tab_" + key); }
    // The cast is unchecked, so the name must belong to an Image. A missing node stays null
    // through the cast, and callers that are unsure test for that.
    const Image* picture(const std::string& name) const { return static_cast<const Image*>(named(name)); }
    long shownCount(const std::string& text) const {
        const Strings all = texts();
        return std::count(all.begin(), all.end(), text);
    }
    // Waits a whole station move out.
    void settle() { frames(40); }

    Strings pages;
    Calls calls;
    RecordingGames* gameClient = nullptr;
};

TEST_F(CollectionDialogTest, TheStationTabStandsOnTheLastReachedRow) {
    struct Case {
        int64_t distance;
        int row;
        std::string picture;
        int unknown; // cards showing "???"
    } cases[] = {
        {0, 0, "title_logo.jpg", 30},      {539, 0, "title_logo.jpg", 30},     {540, 1, "01_kanda.png", 29},
        {4800, 30, "30_yurakucho.png", 0}, {99999, 30, "30_yurakucho.png", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        layer->removeAll();
        SaveData::setNoMissDistance(c.distance);
        SaveData::setBestScore(1234567);
        open();
        EXPECT_EQ(CollectionDialog::currentTab(), "groupYamanotesen");
        EXPECT_EQ(CollectionDialog::stationRow(), c.row);
        EXPECT_TRUE(shows("1,234,567点"));
        EXPECT_TRUE(shows(SystemUtility::separeteNumberWithComma(c.distance) + "m"));
        EXPECT_TRUE(shows(CollectionDialog::rateLine(Ladder::Station, c.row)));
        EXPECT_EQ(shownCount("???"), c.unknown);
        EXPECT_TRUE(shows("4800m")) << "distances without commas";
        const Image* p = picture("stationPicture");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(imageName(*p), c.picture);
        // Row 0 means that no station has been reached yet, so its picture is dimmed to 0.3
        // instead of being shown in full.
        EXPECT_DOUBLE_EQ(p->alpha, c.row == 0 ? 0.3 : 1);
        // The current card stands in the frame.
        const auto* cards = named("stationCards");
        // The strip moves left by one CARD_STEP per row while the frame stays put. At row 30 the
        // strip's x is therefore 30 steps less than the frame's.
        EXPECT_DOUBLE_EQ(cards->x + c.row * CollectionDialog::CARD_STEP, named("stationFrame")->x);
    }
}

TEST_F(CollectionDialogTest, RateLinesAndKilometreHeadingsInTheirShortestForm) {
    struct Case {
        Ladder ladder;
        int row;
        std::string line;
    } cases[] = {
        {Ladder::Station, 0, "達成率 0%\u3000スコアボーナス 0%"},
        {Ladder::Station, 14, "達成率 46%\u3000スコアボーナス 7.9%"},
        {Ladder::Station, 10, "達成率 33%\u3000スコアボーナス 5.8%"},
        {Ladder::Station, 30, "達成率 100%\u3000スコアボーナス 15.9%"},
        {Ladder::Nankyoku, 1, "達成率 1%\u3000スコアボーナス 1.5%"},
        {Ladder::Nankyoku, 56, "達成率 100%\u3000スコアボーナス 25.7%"},
    };
    for (const auto& c : cases) EXPECT_EQ(CollectionDialog::rateLine(c.ladder, c.row), c.line) << c.row;
    // Metres are divided by 1000 and a decimal is written only when needed: 600 gives 0.6, while
    // 16000 gives 16 and not 16.0. Large values get no commas.
    EXPECT_EQ(CollectionDialog::kmHeading(600), "0.6kmを走った!");
    EXPECT_EQ(CollectionDialog::kmHeading(16000), "16kmを走った!");
    EXPECT_EQ(CollectionDialog::kmHeading(15120000), "15120kmを走った!");
}

TEST_F(CollectionDialogTest, StationArrowsBrowseOnlyReachedRowsFromRowOneOneMoveAtATime) {
    SaveData::setNoMissDistance(1100); // row 3
    open();
    ASSERT_EQ(CollectionDialog::stationRow(), 3);
    // tapNamed() returns true although nothing moves, so a true result means that the arrow was
    // there to press, not that it had an effect. The row has to be checked separately.
    EXPECT_TRUE(tapNamed("stationRight"));
    EXPECT_EQ(CollectionDialog::stationRow(), 3) << "row 4 is not reached";
    EXPECT_TRUE(tapNamed("stationLeft"));
    EXPECT_EQ(CollectionDialog::stationRow(), 2);
    // The row and the picture change as soon as the press is handled, while the frame stays hidden
    // until the move is over.
    EXPECT_FALSE(named("stationFrame")->isVisible);
    EXPECT_EQ(imageName(*picture("stationPicture")), "02_akihabara.png") << "the new picture at once";
    EXPECT_TRUE(tapNamed("stationLeft"));
    EXPECT_EQ(CollectionDialog::stationRow(), 2) << "a press during a move is ignored";
    frames(22); // 400 ms since the press, with the two frames of the ignored tap
    // At 400 ms the strip already stands two steps left of the frame for row 2, yet the move still
    // counts as running. Presses stay blocked until isStationMoving() turns false, not just until
    // the strip stops.
    EXPECT_DOUBLE_EQ(named("stationCards")->x, named("stationFrame")->x - 2 * CollectionDialog::CARD_STEP);
    EXPECT_TRUE(CollectionDialog::isStationMoving());
    frames(13); // 610 ms
    EXPECT_FALSE(CollectionDialog::isStationMoving());
    EXPECT_TRUE(named("stationFrame")->isVisible);
    EXPECT_EQ(countImages(*layer, "03_ueno.png"), 0) << "the old picture faded away";

    EXPECT_TRUE(tapNamed("stationLeft"));
    settle();
    EXPECT_EQ(CollectionDialog::stationRow(), 1);
    EXPECT_TRUE(tapNamed("stationLeft"));
    settle();
    EXPECT_EQ(CollectionDialog::stationRow(), 1) << "row 0 is never browsed back to";
    // Four presses from row 1 go to 2, then 3, and the last two change nothing. Waiting after each
    // one makes sure it is refused by the limit and not by a move in progress.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tapNamed("stationRight"));
        settle();
    }
    EXPECT_EQ(CollectionDialog::stationRow(), 3) << "never past the last reached row";

    // A new record: neither arrow moves.
    layer->removeAll();
    SaveData::setNoMissDistance(0);
    open();
    EXPECT_TRUE(tapNamed("stationRight"));
    EXPECT_TRUE(tapNamed("stationLeft"));
    EXPECT_EQ(CollectionDialog::stationRow(), 0);
    EXPECT_FALSE(CollectionDialog::isStationMoving());
}

TEST_F(CollectionDialogTest, TheStationBadgeShowsOnceAndTheSouthPoleBadgeUntilItsTab) {
    SaveData::setFlgYamanotesen(1);
    SaveData::setFlgNankyoku(1);
    SaveData::setTotalDistance(20000); // rows 1 to 3 of 56
    SaveData::save();
    open();
    // The badge is visible although the saved flag is already 0, so the dialog must read the flag
    // before clearing it. Swapping those two steps would mean the badge is never seen.
    EXPECT_TRUE(named("stationBadge")->isVisible);
    EXPECT_TRUE(named("nankyokuBadge")->isVisible);
    // Loading replaces the values in memory with the saved ones. A flag that was cleared without
    // being saved would come back as 1 and fail the next check.
    SaveData::load();
    EXPECT_EQ(SaveData::getFlgYamanotesen().toInt(-1), 0) << "cleared and saved at open";
    EXPECT_EQ(SaveData::getFlgNankyoku().toInt(-1), 1);
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);

    open();
    EXPECT_FALSE(named("stationBadge")->isVisible) << "seen once";
    EXPECT_TRUE(named("nankyokuBadge")->isVisible) << "kept until its tab";
    EXPECT_TRUE(tab("groupNankyoku"));
    EXPECT_EQ(CollectionDialog::currentTab(), "groupNankyoku");
    EXPECT_FALSE(named("nankyokuBadge")->isVisible);
    EXPECT_NE(named("nankyokuNew"), nullptr) << "the current row's medal marked";
    EXPECT_NE(named("medal3"), nullptr);
    EXPECT_EQ(named("medal4"), nullptr);
    SaveData::load();
    EXPECT_EQ(SaveData::getFlgNankyoku().toInt(-1), 0);

    // Every row reached: no mark, the flag cleared all the same.
    SaveData::setFlgNankyoku(1);
    SaveData::setTotalDistance(15120000);
    // This taps the tab that is already open. It still builds the list from the save data again,
    // so the new distance takes effect without reopening the dialog.
    EXPECT_TRUE(tab("groupNankyoku"));
    EXPECT_EQ(named("nankyokuNew"), nullptr);
    EXPECT_EQ(SaveData::getFlgNankyoku().toInt(-1), 0);
    EXPECT_TRUE(shows(CollectionDialog::rateLine(Ladder::Nankyoku, 56)));
}

TEST_F(CollectionDialogTest, TheSouthPoleListShowsReachedEntriesAndScrollsToTheCurrentOne) {
    SaveData::setTotalDistance(19000); // row 3
    open();
    EXPECT_TRUE(tab("groupNankyoku"));
    EXPECT_TRUE(shows("19,000m"));
    EXPECT_TRUE(shows("0.6kmを走った!"));
    EXPECT_TRUE(shows("15120kmを走った!"));
    EXPECT_EQ(shownCount("距離達成!"), 3);
    // Of 56 entries 3 are reached, and each of the other 53 hides two texts, which makes 106. The
    // separating line is drawn for all 56, reached or not.
    EXPECT_EQ(shownCount("????????"), 2 * 53);
    EXPECT_EQ(countImages(*layer, "ranking_line.png"), 56);
    auto* list = static_cast<ScrollView*>(named("nankyokuList"));
    ASSERT_NE(list, nullptr);
    frames(61);
    // Row 3 scrolls by one entry, so the current entry stands where the second one was. Row 1
    // below needs no scroll and stays at 0. The 61 frames are just over a second, enough for the
    // scroll to finish.
    EXPECT_DOUBLE_EQ(list->scrollY(), -CollectionDialog::ENTRY_STEP) << "row 3 where row 2 stood";

    SaveData::setTotalDistance(600); // row 1: no scroll
    EXPECT_TRUE(tab("groupNankyoku"));
    frames(61);
    // The list is looked up again instead of using `list`, since the second tap may have replaced
    // the node that pointer refers to.
    EXPECT_DOUBLE_EQ(static_cast<ScrollView*>(named("nankyokuList"))->scrollY(), 0);
}

TEST_F(CollectionDialogTest, BoardButtonsSignInFirstByThePlatformsOwnTest) {
    struct Case {
        const char* platformName;
        std::optional<int> signedIn;
        bool autoLogin;
        Strings events, game;
    } cases[] = {
        {"Android", 0, true, {"/sns_login/", "/sns_login/"}, {"login", "login"}},
        {"Android",
         1,
         false,
         {"/gpgs_leaderboards/", "/gpgs_achievements/"},
         {"leaderboards", "achievements"}},
        {"iPhone OS", 1, false, {"/sns_login/", "/sns_login/"}, {"login", "login"}},
        {"iPhone OS", 0, true, {"/gc_leaderboards/", "/gc_achievements/"}, {"leaderboards", "achievements"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platformName) + " " + std::to_string(c.signedIn.value_or(-1)));
        rt->device().platformName = c.platformName;
        // The platform is remembered after it has been read, so it must be dropped here. Without
        // this the later cases would still run as the first platform.
        core::GameContext::current().systemUtility().platform.reset();
        gameClient->signedIn = c.signedIn;
        SaveData::setAutoLoginSns(c.autoLogin);
        // Assigning an empty value clears both logs in place. The recorders' references stay valid
        // because the lists themselves are not replaced.
        calls = {};
        layer->removeAll();
        open();
        EXPECT_TRUE(tab("groupRanking"));
        EXPECT_TRUE(tab("groupZisseki"));
        EXPECT_EQ(calls.events, c.events);
        EXPECT_EQ(calls.game, c.game);
        EXPECT_EQ(CollectionDialog::currentTab(), "groupYamanotesen") << "the tab stays";
    }
}

TEST_F(CollectionDialogTest, ThePotTabReadsTheFestivalsPot) {
    struct Case {
        int64_t number, point;
        std::string image;
    } cases[] = {
        // The tenth pot takes 140: each picture stage from its first percent on.
        {10, 0, "item_db_gold0_1.png"},   {10, 6, "item_db_gold0_1.png"},   {10, 7, "item_db_gold0_2.png"},
        {10, 19, "item_db_gold0_2.png"},  {10, 20, "item_db_gold0_3.png"},  {10, 47, "item_db_gold0_3.png"},
        {10, 48, "item_db_gold0_4.png"},  {10, 75, "item_db_gold0_4.png"},  {10, 76, "item_db_gold0_5.png"},
        {10, 103, "item_db_gold0_5.png"}, {10, 104, "item_db_gold0_6.png"}, {1, 49, "item_db_gold1_6.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.point));
        layer->removeAll();
        SaveData::setGoldNumber(c.number);
        SaveData::setGoldPoint(c.point);
        open();
        EXPECT_TRUE(tab("groupDonabe"));
        EXPECT_EQ(imageName(*picture("potPicture")), c.image);
        // Each pot takes 10 more than the one before: 50 for the first, 50 + 50 * 9 / 5 = 140 for
        // the tenth. The line shows what is left, so 7 points on the tenth read 133 / 140.
        const int64_t durability = 50 + 50 * (c.number - 1) / 5;
        EXPECT_TRUE(
            shows("土鍋耐久度 " + std::to_string(durability - c.point) + " / " + std::to_string(durability)));
        EXPECT_TRUE(shows(std::to_string(c.number) + "回目"));
        const std::string small = "item_db_gold" + std::to_string(c.number % 10) + "_1.png";
        // The pot's first picture also appears once as a small one elsewhere on the tab. While the
        // large picture is at that same stage the file is counted twice, otherwise once.
        EXPECT_EQ(countImages(*layer, small), c.image == small ? 2 : 1);
        EXPECT_EQ(countImages(*layer, "item_db_event03_1.png"), 1);
        EXPECT_EQ(countImages(*layer, "item_db_event03_2.png"), 1);
    }
}

TEST_F(CollectionDialogTest, TabButtonsFollowTheEventBikesOwned) {
    struct Case {
        int pelbrix, wumbel, lunbo;
    } cases[] = {{0, 0, 0}, {1, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pelbrix);
        layer->removeAll();
        SaveData::setZenriHaveNo(5, c.pelbrix);
        SaveData::setZenriHaveNo(8, c.wumbel);
        SaveData::setZenriHaveNo(9, c.lunbo);
        open();
        const bool owned = c.pelbrix > 0;
        EXPECT_DOUBLE_EQ(named("tab_groupPelbrix")->alpha, owned ? 1 : 0.5);
        EXPECT_DOUBLE_EQ(named("tab_groupLunbo")->alpha, owned ? 1 : 0.5);
        EXPECT_EQ(named("tab_groupWumbel") != nullptr, owned) << "an unowned Wumbel has no button";
        for (const char* key : {"groupPelbrix", "groupLunbo"}) {
            // An unowned Pelbrix or Lunbo button is half transparent but can still be hit, so the
            // tap succeeds and the tab stays on the stations. Wumbel is left out of this loop
            // because without the bike there is no button to tap.
            EXPECT_TRUE(tab(key));
            EXPECT_EQ(CollectionDialog::currentTab(), owned ? key : "groupYamanotesen");
        }
    }
}

TEST_F(CollectionDialogTest, ButtonsActWhileItGrowsAndOneCloseSendsOnlyClosed) {
    open();
    frames(1);
    EXPECT_EQ(pages, Strings{CollectionDialog::ACCESS_PAGE});
    EXPECT_TRUE(tab("groupDonabe"));
    EXPECT_EQ(CollectionDialog::currentTab(), "groupDonabe") << "while growing";
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
    // The shared pointer keeps the dialog's group alive after the layer has dropped it, so that
    // its final scale can be read below.
    auto group = named(CollectionDialog::NAME)->shared_from_this();
    ASSERT_TRUE(tapNamed("close"));
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0) << "the backdrop hidden at once";
    EXPECT_TRUE(tab("groupNankyoku")) << "buttons still act while it shrinks";
    // The close button has already started the close, so this back key must add nothing. The event
    // list below therefore holds a single "closed".
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_DOUBLE_EQ(group->xScale, 0.5);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_FALSE(CollectionDialog::isOpen());
    EXPECT_TRUE(screens.empty()) << "no analytics screen";
}

} // namespace
