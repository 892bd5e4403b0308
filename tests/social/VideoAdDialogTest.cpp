// The rewarded video: which remote choice each opener reads, the viewing-state polls and what
// they pay, the music after it, and the openers that hear its close.
#include "social/VideoAdDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "services/ShopGemLabels.hpp"
#include "social/VideoRig.hpp"

namespace {

using namespace videotest;

// The order is shared with Expect::slots, which is indexed in parallel, so a kind added here needs
// a number at the same place in each row. "ad_other" stands for a kind that has no slot.
const char* const kKinds[] = {"ad_life", "ad_item", "ad_lv", "ad_db", "ad_lvdb", "ad_deka", "ad_other"};

TEST(VideoAdDialog, EachKindAndOpenerReadsItsSlotsKeyOnItsPlatform) {
    struct Expect {
        const char* from;
        // Only ad_life depends on the opener: 1 from the main menu, 2 from the repair dialog, 0
        // from "nomal". Slot 0 means that no key is read and no video plays.
        int slots[7]; // by kKinds
    } table[] = {
        {"mainmenu", {1, 1, 2, 3, 4, 5, 0}},
        {"repairdialog", {2, 1, 2, 3, 4, 5, 0}},
        {"nomal", {0, 1, 2, 3, 4, 5, 0}},
    };
    for (Phone phone : {Phone::Android, Phone::IOS}) {
        const bool android = phone == Phone::Android;
        for (const auto& row : table)
            for (size_t k = 0; k < std::size(kKinds); ++k) {
                const std::string kind = kKinds[k];
                SCOPED_TRACE(std::string(android ? "Android " : "iOS ") + row.from + " " + kind);
                const int slot = row.slots[k];
                EXPECT_EQ(VideoAdDialog::slotOf(kind, row.from), slot);
                // A fresh rig for each of the 42 combinations keeps shows() counting a single
                // open.
                VideoRig rig(phone);
                // Only the key of the slot on this platform plays; every other key says no.
                for (int n = 1; n <= 5; ++n) {
                    SaveData::setVideoAdSelect(n, 0);
                    SaveData::setVideoAdSelectAndroid(n, 0);
                    SaveData::setVostrelAdSelect(n, 0);
                    SaveData::setVostrelAdSelectAndroid(n, 0);
                }
                if (slot) {
                    // Lives read the VideoAdSelect keys and the other kinds the VostrelAdSelect
                    // keys, each with an Android twin, so exactly one of the four lines runs. On
                    // Android, "repairdialog" with "ad_life" gives slot 2 and sets
                    // setVideoAdSelectAndroid(2, 1).
                    const bool life = kind == "ad_life";
                    if (life && android) SaveData::setVideoAdSelectAndroid(slot, 1);
                    if (life && !android) SaveData::setVideoAdSelect(slot, 1);
                    if (!life && android) SaveData::setVostrelAdSelectAndroid(slot, 1);
                    if (!life && !android) SaveData::setVostrelAdSelect(slot, 1);
                }
                rig.open(row.from, kind);
                EXPECT_EQ(rig.shows(), slot ? 1 : 0);
            }
    }
}

TEST(VideoAdDialog, OneAndTwoInEitherFormPlayAndAnyOtherChoiceClosesAtOnce) {
    struct Case {
        // Kept as JSON because the stored choice may be a number or a string, and 1 and "1" must
        // act alike.
        nlohmann::json choice;
        bool plays;
    } cases[] = {{1, true},  {"1", true},  {2, true},  {"2", true},
                 {0, false}, {"0", false}, {3, false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.dump());
        VideoRig rig;
        // Slot 5 is the one "ad_deka" reads, so it alone decides this case.
        SaveData::setVostrelAdSelectAndroid(5, c.choice);
        AudioManager::playBGM("hobrax");
        // Drops the calls made by starting the music, so that what is left comes from open().
        rig.audio->clearCalls();
        rig.open("nomal", "ad_deka");
        EXPECT_EQ(rig.social->pages, Strings{"movie"});
        ASSERT_NE(testsupport::findNamed(rig.layer.get(), VideoAdDialog::NAME), nullptr);
        // The dialog is built and the "movie" page reported even when no video plays; a refusal
        // only leaves the backdrop fully transparent.
        EXPECT_DOUBLE_EQ(rig.layer->child(0)->alpha, c.plays ? 0.5 : 0);
        EXPECT_EQ(rig.ads.shownUnits(), c.plays ? Strings{"video_ads"} : Strings{});
        // The music stops for a video only; a refusal leaves it alone.
        EXPECT_EQ(rig.audio->calls().empty(), !c.plays);
        // Long enough for a refused dialog to finish closing and leave the layer. A playing one
        // keeps its two children.
        rig.runMs(600);
        EXPECT_EQ(rig.events, c.plays ? Strings{} : Strings{"closed"});
        EXPECT_EQ(rig.layer->numChildren(), c.plays ? 2u : 0u);
    }
}

// The limit lies between versions 6 and 7, and the version counts on iOS alone: Android with a 6
// still obeys its stored 0. On the simulator even a stored 1 on both platforms' keys plays
// nothing.
TEST(VideoAdDialog, OldIOSPlaysWhateverIsStoredAndTheSimulatorNever) {
    struct Case {
        Phone phone;
        int iosVersion;
        bool plays;
    } cases[] = {{Phone::IOS, 6, true},
                 {Phone::IOS, 7, false},
                 {Phone::Android, 6, false},
                 {Phone::Simulator, 8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iosVersion);
        VideoRig rig(c.phone);
        rig.social->iosVersion = c.iosVersion;
        SaveData::setVostrelAdSelect(5, 0);
        SaveData::setVostrelAdSelectAndroid(5, 0);
        if (c.phone == Phone::Simulator) {
            SaveData::setVostrelAdSelect(5, 1);
            SaveData::setVostrelAdSelectAndroid(5, 1);
        }
        rig.open("nomal", "ad_deka");
        EXPECT_EQ(rig.shows(), c.plays ? 1 : 0);
    }
}

TEST(VideoAdDialog, ThePollPaysOnceWhenWatchedAndEndsOtherwise) {
    struct Case {
        const char* name;
        // State 2 keeps the poll going, 1 pays 50 gems, and 0 or an unknown value such as 7 ends
        // it without pay.
        std::vector<int> states; // read by the polls, a second apart
        int64_t gems;
        int closedAtPoll; // 0: not by the poll
    } cases[] = {
        {"watched after three polls", {2, 2, 1}, 60, 3},
        {"no video", {0}, 10, 1},
        {"something else", {7}, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VideoRig rig;
        SaveData::setLotGemNum(10);
        rig.open("nomal", "ad_deka");
        // Polls come 1000, 2000 and 3000 ms after the open. Starting the loop at 500 makes its
        // first pass cover 500 to 1500, with one poll in the middle, so the state set just before
        // is the one read.
        rig.runMs(500); // each poll then falls inside one second of the loop
        for (size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(rig.gems(), 10) << "poll " << i;
            EXPECT_TRUE(rig.events.empty()) << "poll " << i;
            rig.viewing(c.states[i]);
            rig.runMs(1000);
        }
        EXPECT_EQ(rig.gems(), c.gems);
        rig.runMs(600);
        EXPECT_EQ(rig.events, Strings{"closed"});
        EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], static_cast<int>(c.states.size()));
        rig.runMs(5000);
        // Without this longer run, a poll that outlived the dialog and paid again would go
        // unnoticed.
        EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], static_cast<int>(c.states.size())) << "the poll ended";
        EXPECT_EQ(rig.gems(), c.gems);
    }
}

TEST(VideoAdDialog, APollStillPaysAfterTheBackKeyButOnlyOnceAndOnlyOneVideo) {
    {
        SCOPED_TRACE("back key, then watched");
        VideoRig rig;
        SaveData::setLotGemNum(10);
        rig.open("nomal", "ad_deka");
        rig.runMs(100);
        // The key closes the dialog at 100 ms, before the first poll. The poll does not belong to
        // the dialog's life: at 1000 ms it reads the 1 and pays, with no dialog left to close.
        SystemUtility::callBackKeyListener();
        rig.runMs(600);
        EXPECT_EQ(rig.events, Strings{"closed"});
        rig.viewing(1);
        rig.runMs(1000);
        EXPECT_EQ(rig.gems(), 60);
        EXPECT_EQ(rig.events, Strings{"closed"}) << "nothing closes again";
        rig.runMs(3000);
        EXPECT_EQ(rig.gems(), 60);
        // False means that no listener is left, so the closed dialog has given the key back.
        EXPECT_FALSE(SystemUtility::callBackKeyListener());
    }
    {
        SCOPED_TRACE("back key, a second video, watched");
        VideoRig rig;
        SaveData::setLotGemNum(10);
        rig.open("nomal", "ad_deka", "first ");
        rig.runMs(500);
        SystemUtility::callBackKeyListener();
        rig.runMs(600);
        rig.open("nomal", "ad_deka", "second ");
        // The second video opens at 1100 ms and is polled at 2100, while the first one's poll
        // would come round again at 2000. If both were alive they would read this 1 and leave 110
        // gems.
        rig.viewing(1);
        rig.runMs(1100);
        EXPECT_EQ(rig.gems(), 60) << "one pay-out, not two";
        rig.runMs(3000);
        EXPECT_EQ(rig.gems(), 60);
        EXPECT_EQ(rig.events, (Strings{"first closed", "second closed"}));
    }
    {
        SCOPED_TRACE("offline after a reward");
        VideoRig rig;
        SaveData::setLotGemNum(10);
        rig.open("nomal", "ad_deka");
        rig.viewing(1);
        rig.runMs(1600);
        ASSERT_EQ(rig.gems(), 60);
        rig.social->online = false;
        // The state stays at 1 from the video just paid. Clearing the counts shows that the
        // offline open asks for no state at all, so the old 1 cannot pay a second time.
        rig.ads.asked.clear();
        rig.open("nomal", "ad_deka");
        rig.runMs(1600);
        EXPECT_EQ(rig.gems(), 60) << "the last video's state pays nothing";
        EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], 0);
        EXPECT_EQ(rig.events, (Strings{"closed", "closed"}));
        EXPECT_EQ(rig.shows(), 1);
    }
}

TEST(VideoAdDialog, AVideoStillOnScreenAfter180PollsEndsWithoutReward) {
    VideoRig rig;
    SaveData::setLotGemNum(10);
    rig.open("nomal", "ad_deka");
    // 179.5 seconds hold 179 polls, and the next second brings the 180th, which is the last. The
    // rig reports a video still on screen until viewing() says otherwise.
    rig.runMs(179 * 1000 + 500);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], 179);
    rig.runMs(1000);
    EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], 180);
    EXPECT_EQ(rig.loggedWith("polls, ended"), 1u);
    EXPECT_TRUE(rig.titleMusic());
    rig.runMs(600);
    EXPECT_EQ(rig.events, Strings{"closed"});
    // A state of 1 that arrives after the limit is no longer read and pays nothing.
    rig.viewing(1);
    rig.runMs(3000);
    EXPECT_EQ(rig.ads.asked["getIsViewingVideo"], 180);
    EXPECT_EQ(rig.gems(), 10);
}

TEST(VideoAdDialog, RewardsLivesOrBigGemsAndTheOpenShopsLabel) {
    struct Case {
        const char* from;
        const char* kind;
        bool shopOpen;
        Strings menu;
        // The total after the reward, from a start of 10. The menu and the label are given this
        // total, 60, while the toast names the 50 added.
        int64_t gems;
        std::string label; // "" untouched
    } cases[] = {
        {"repairdialog", "ad_life", true, {"addLifeAndToast", "movieAdHide"}, 10, ""},
        {"nomal", "ad_item", true, {"updateDekatama 60"}, 60, "でか玉：60個"},
        {"nomal", "ad_deka", false, {"updateDekatama 60"}, 60, ""},
        {"repairdialog", "ad_deka", true, {"updateDekatama 60"}, 60, ""},
        {"lunbo", "ad_lv", true, {"updateDekatama 60"}, 60, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.kind + (c.shopOpen ? " open" : " closed"));
        VideoRig rig;
        SaveData::setLotGemNum(10);
        std::string label;
        // The shop's counter, as a shop installs its setter while open.
        ShopGemLabels::add("nomal", [&](const std::string& text) {
            if (c.shopOpen) label = text;
        });
        // Counted before the open so that a save made by the pay-out shows. Lives go through the
        // menu and cause no save here.
        const int64_t saves = SaveData::saveCount();
        rig.open(c.from, c.kind);
        rig.viewing(1);
        rig.runMs(1100);
        EXPECT_EQ(rig.menu->calls, c.menu);
        EXPECT_EQ(rig.gems(), c.gems);
        EXPECT_EQ(label, c.label);
        const bool gemsPaid = std::string(c.kind) != "ad_life";
        EXPECT_EQ(SaveData::saveCount() > saves, gemsPaid);
        EXPECT_EQ(testsupport::showsText(Toast::layer(), "でか玉50個 獲得！"), gemsPaid);
    }
}

TEST(VideoAdDialog, TheMusicComesBackByOpenerAndSetting) {
    struct Case {
        const char* from;
        bool musicOn, title;
    } cases[] = {{"nomal", true, true}, {"repairdialog", true, false}, {"nomal", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.musicOn ? " on" : " off"));
        VideoRig rig;
        AudioManager::playBGM("hobrax");
        SaveData::setBGMFlg(c.musicOn);
        rig.audio->clearCalls();
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        rig.open(c.from, c.from == std::string("nomal") ? "ad_deka" : "ad_life");
        // The title music must wait for the end of the video, which the poll at 1000 ms reports.
        EXPECT_FALSE(rig.titleMusic());
        rig.viewing(1);
        rig.runMs(1100);
        EXPECT_EQ(rig.titleMusic(), c.title);
        // Runs on past the closing, which must not start the title music a second time.
        rig.runMs(3000);
        int titles = 0;
        for (const auto& call : rig.audio->calls())
            titles += call.op == "play" && call.file == AudioManager::musicFile("title");
        EXPECT_EQ(titles, c.title ? 1 : 0) << "once per video";
    }
}

TEST(VideoAdDialog, ASecondOpenReplacesTheFirstAndBothOpenersHearTheClose) {
    VideoRig rig;
    rig.open("nomal", "ad_deka", "first ");
    rig.runMs(200);
    // Opened while the first is still up, the second takes over its place and its opener's
    // callback. On closing, the newer opener is told first.
    rig.open("nomal", "ad_deka", "second ");
    rig.viewing(0);
    EXPECT_TRUE(rig.events.empty()) << "replaced without events";
    EXPECT_EQ(rig.layer->numChildren(), 2u);
    // The second's first poll comes after 1000 ms and reads the 0; the remaining 600 ms let the
    // closing finish.
    rig.runMs(1600);
    EXPECT_EQ(rig.events, (Strings{"second closed", "first closed"}));
    EXPECT_EQ(rig.layer->numChildren(), 0u);
}

TEST(VideoAdDialog, TheLivesBackdropCoversTheScreenFromACentredPanel) {
    VideoRig rig;
    // Puts the layer's origin in the middle of a 640 by 960 screen, as for a centred panel. A
    // backdrop drawn from the layer's own origin would begin at 320, 480 and leave the rest
    // uncovered.
    rig.layer->x = 320;
    rig.layer->y = 480;
    rig.open("repairdialog", "ad_life");
    const auto b = rig.layer->child(0)->contentBounds();
    EXPECT_LE(b.xMin, 0);
    EXPECT_GE(b.xMax, 640);
    EXPECT_LE(b.yMin, 0);
    EXPECT_GE(b.yMax, 960);
}

} // namespace
