// The no-lives dialog and the free repair: the life grant, the roll's outcomes, the repair
// button's gate, the back key on both, the advertisement and the sibling edition's store page.
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "menu/LifePresentDialog.hpp"
#include "menu/MenuRig.hpp"
#include "menu/RepairDialog.hpp"
#include "platform/NativeUi.hpp"
#include "platform/Random.hpp"
#include "services/LifeGrant.hpp"
#include "services/MenuRefreshers.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;
using menurig::Rig;
using Strings = std::vector<std::string>;
using testsupport::findNamed;
using testsupport::showsText;

// Finds the first heart and counts the children of its parent with that name, so it relies on all
// hearts sharing one parent. Without a heart there is no parent to look in, hence the early 0.
int heartsShown(Group& menu) {
    auto* any = findNamed(&menu, "heart");
    if (!any) return 0;
    int n = 0;
    for (const auto& c : any->parent()->children()) n += c->name == "heart";
    return n;
}

// The group inside the menu that its dialogs are opened into; null when the given tree has none.
Group* dialogs(Group& menu) { return static_cast<Group*>(findNamed(&menu, "menuDialogs")); }

// The centre is worked out once, before the press. The release goes to the same point even if the
// object has changed its scale in the frame between.
void pressAt(Rig& rig, DisplayObject& o, TouchPhase end = TouchPhase::Ended) {
    const auto b = o.contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    rig.rt->queueTouch(TouchPhase::Began, x, y);
    rig.frames(1);
    rig.rt->queueTouch(end, x, y);
    rig.frames(1);
}

// Lives fill up to 7 and the rest goes to the bonus. With 5 lives, 1 bonus and a grant of 5, two
// hearts are added and 3 lives are left over, so the bonus becomes 4. There is a second save
// exactly in the cases where the grant fills the lives and stops the clock; from 7 lives on the
// clock isn't touched, and a grant of 0 saves nothing.
TEST(LifeGrant, UpToTheMaximumTheRestAsBonusLives) {
    struct Case {
        int lives, n, bonus;
        int livesAfter, bonusAfter, saves, hearts;
        bool clockStops;
    };
    for (const Case& c : {Case{0, 6, 0, 6, 0, 1, 6, false}, Case{0, 7, 0, 7, 0, 2, 7, true},
                          Case{5, 5, 1, 7, 4, 2, 2, true}, Case{6, 1, 0, 7, 0, 2, 1, true},
                          Case{7, 3, 1, 7, 4, 1, 0, false}, Case{3, 0, 0, 3, 0, 0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " + " + std::to_string(c.n));
        Rig rig;
        SaveData::setLife(c.lives);
        SaveData::setBonusLife(c.bonus);
        SaveData::setLifeTime(1234);
        // The menu is opened at 0 lives, so it draws no heart. The real count is put back
        // afterwards without the menu knowing, and the hearts seen at the end are therefore just
        // those the grant added.
        SaveData::setLife(0);
        auto& menu = rig.open(); // no heart, the heal button
        SaveData::setLife(c.lives);
        // Taken after the setup, so the menu's own saves don't count.
        const int64_t saves = SaveData::saveCount();
        // The result is the number of hearts added, not the number of lives granted: 3 lives given
        // at 7 return 0.
        EXPECT_EQ(LifeGrant::grant(c.n), c.hearts);
        EXPECT_EQ(SaveData::getLife().toInt(), c.livesAfter);
        EXPECT_EQ(SaveData::getBonusLife().toInt(), c.bonusAfter);
        // A life time of 0 means that the clock is stopped; short of 7 lives the time set above
        // must survive the grant.
        EXPECT_EQ(SaveData::getLifeTime().toInt(), c.clockStops ? 0 : 1234);
        EXPECT_EQ(SaveData::saveCount(), saves + c.saves);
        EXPECT_EQ(heartsShown(menu), c.hearts);
        // The heal button goes with a grant of at least one life and stays with a grant of 0.
        EXPECT_EQ(findNamed(&menu, "heal") == nullptr, c.n > 0);
        // The bonus is shown as a plus and its number, "+4" for example, and only if the grant did
        // something and there is a bonus.
        EXPECT_EQ(showsText(&menu, "+" + std::to_string(c.bonusAfter)), c.n > 0 && c.bonusAfter > 0);
    }
}

TEST(LifePresentDialog, EachRollAtEachLifeCount) {
    struct Roll {
        int r, n;
        const char* words;
    };
    // The first and the last number of each band, so a limit shifted by one is caught: 40 still
    // gives one life and 41 gives two.
    const Roll rolls[] = {
        {1, 1, "ほら、急いで修理したぞい。"},
        {40, 1, "ほら、急いで修理したぞい。"},
        {41, 2, "大事に使えよ。"},
        {80, 2, "大事に使えよ。"},
        {81, 3, "じゃ、これでもっと走れるはず。"},
        {90, 3, "じゃ、これでもっと走れるはず。"},
        {91, 4, "運がいいな。すぐ直せそうだ"},
        {95, 4, "運がいいな。すぐ直せそうだ"},
        {96, 5, "もっと走ってこい！"},
        {98, 5, "もっと走ってこい！"},
        {99, 6, "俺にかかればこんなもんよ！"},
        {100, 7, "今日は気分がいい。全回復だ！"},
    };
    // An empty stock, one that larger rolls overfill, and a full one, where the roll must change
    // nothing.
    for (const int lives : {0, 5, 7}) {
        for (const Roll& roll : rolls) {
            SCOPED_TRACE(std::to_string(lives) + " lives, r " + std::to_string(roll.r));
            Rig rig;
            SaveData::setLife(lives);
            SaveData::setBonusLife(0);
            // The clock runs only below the maximum, so a full stock starts with it stopped.
            SaveData::setLifeTime(lives < 7 ? 1234 : 0);
            auto& menu = rig.open();
            const int before = heartsShown(menu);
            // Fixes the next draw. That nothing is left of the script afterwards shows that the
            // dialog draws exactly from this generator, even when the lives are full and the roll
            // is of no use.
            rig.rt->sideRandom().script({static_cast<double>(roll.r)});
            LifePresentDialog::open(*dialogs(menu), {});
            EXPECT_EQ(rig.rt->sideRandom().scriptedLeft(), 0u);
            auto* panel = findNamed(dialogs(menu), LifePresentDialog::NAME);
            ASSERT_NE(panel, nullptr);
            // At 5 lives a roll of 4 makes 9: the lives stop at 7 and 2 go to the bonus.
            const int after = std::min(lives + roll.n, GameConst::MAX_LIFE_NUM);
            if (lives == GameConst::MAX_LIFE_NUM) {
                EXPECT_TRUE(showsText(panel, "すでに回復済みじゃぞ、"));
                EXPECT_FALSE(showsText(panel, roll.words));
                EXPECT_EQ(heartsShown(menu), before);
            } else {
                EXPECT_TRUE(showsText(panel, roll.words));
                // The line with the number is left out at seven, where the words already speak of
                // a full recovery.
                EXPECT_EQ(showsText(panel, "ゼンリが " + std::to_string(roll.n) + " 個回復！"), roll.n < 7);
                EXPECT_EQ(heartsShown(menu), after);
            }
            EXPECT_EQ(SaveData::getLife().toInt(), after);
            // The last factor is 0 for a full stock, so no bonus is expected there; otherwise the
            // surplus over 7 is.
            EXPECT_EQ(SaveData::getBonusLife().toInt(), std::max(0, lives + roll.n - 7) * (lives < 7));
            EXPECT_EQ(SaveData::getLifeTime().toInt(), after == 7 ? 0 : 1234);
            // The advertisement and the screen report come once per opening, also when there was
            // nothing to repair.
            EXPECT_EQ(rig.count("banner dialog_rectangle 1"), 1);
            EXPECT_EQ(rig.count("screen lifepresent_dialog"), 1);
        }
    }
}

TEST(LifePresentDialog, TheOddsOfOneToSevenLives) {
    // Index is the number of lives, so the first entry has to stay 0: no roll gives nothing.
    std::array<int, 8> byRoll{};
    // Runs through all hundred rolls, so the counts are exact and read as percentages.
    for (int r = 1; r <= 100; ++r) ++byRoll[static_cast<size_t>(LifePresentDialog::livesFor(r))];
    EXPECT_EQ(byRoll, (std::array<int, 8>{0, 40, 40, 10, 5, 3, 1, 1}));
    // Over the generator the dialog draws from.
    Random draws(20270101);
    // The same bands over drawn numbers, which also checks that the generator reaches 1 and 100
    // alike. The seed is fixed, so the result doesn't vary from run to run.
    std::array<int, 8> drawn{};
    constexpr int N = 100000;
    for (int i = 0; i < N; ++i)
        ++drawn[static_cast<size_t>(LifePresentDialog::livesFor(draws.range(1, 100)))];
    for (size_t n = 1; n < drawn.size(); ++n) {
        SCOPED_TRACE(n);
        // Half a percentage point either way: for one life, expected at 40, between 39,500 and
        // 40,500 of the 100,000 draws.
        EXPECT_NEAR(100.0 * drawn[n] / N, byRoll[n], 0.5);
    }
}

TEST(LifePresentDialog, TheBackKeyWaitsForTheFadeAndEveryCloseHidesTheAdvertisement) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "close button" : "back key");
        Rig rig;
        SaveData::setLife(2);
        auto& menu = rig.open();
        Strings events;
        LifePresentDialog::open(*dialogs(menu),
                                [&events](const DialogEvent& e) { events.push_back(e.name); });
        auto* panel = findNamed(dialogs(menu), LifePresentDialog::NAME);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->xScale, 1) << "it fades at full size";
        EXPECT_EQ(panel->alpha, 0.5);
        // The key comes at 300 ms and 100 ms more are waited, so a press that was merely put off
        // would show up too. At 600 ms the fade is over.
        rig.runFor(300);
        SystemUtility::callBackKeyListener();
        rig.runFor(100);
        EXPECT_TRUE(events.empty()) << "nothing while it fades in";
        rig.runFor(200);
        EXPECT_EQ(panel->alpha, 1);
        if (byButton)
            pressAt(rig, *findNamed(panel, "close"));
        else
            SystemUtility::callBackKeyListener();
        // "willClose" and the hiding of the advertisement come with the press, "closed" only after
        // the fade out.
        EXPECT_EQ(events, (Strings{"willClose"}));
        EXPECT_EQ(rig.count("banner hide"), 1);
        rig.runFor(600);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_FALSE(LifePresentDialog::isOpen());
    }
}

// Finishes an "ad_life" video at once, as a watched video refills the lives.
void finishAdLife(Group& parent, const ScreenRegistry::Args& args, DialogListener) {
    // An empty group with the dialog's name, which lets the case see where the video was opened.
    Group::create(&parent)->name = "VideoAdDialog";
    // Refills only for the right kind and source, so a dialog that passes other arguments fails
    // the life count below.
    if (ScreenRegistry::textArg(args, "kind") == "ad_life" &&
        ScreenRegistry::textArg(args, "source") == "repairdialog") {
        MainMenu::addLifeAndToast();
        MainMenu::movieAdHide();
    }
}

// The button is there on Android and on the iPhone simulator, but not on a real iPhone; that case
// ends once the absence is checked.
TEST(LifePresentDialog, TheVideoOnAndroidAndTheSimulatorRefillsAndTheWordsStay) {
    struct Case {
        const char* platform;
        bool simulator, video;
    };
    for (const Case& c :
         {Case{"Android", false, true}, Case{"iPhone OS", true, true}, Case{"iPhone OS", false, false}}) {
        SCOPED_TRACE(std::string(c.platform) + (c.simulator ? " simulator" : ""));
        Rig rig(c.platform, c.simulator);
        // Added after the Rig has registered the game's screens, so that this video is the one
        // opened.
        ScreenRegistry::addDialog("VideoAdDialog", {finishAdLife, {}});
        SaveData::setLife(1);
        auto& menu = rig.open();
        // A roll of 41 gives two lives, so one life becomes three before the video.
        rig.rt->sideRandom().script({41});
        LifePresentDialog::open(*dialogs(menu), {});
        auto* panel = findNamed(dialogs(menu), LifePresentDialog::NAME);
        ASSERT_NE(panel, nullptr);
        auto* video = findNamed(panel, "video");
        ASSERT_EQ(video != nullptr, c.video);
        if (!video) continue;
        EXPECT_TRUE(showsText(video, "今すぐ全回復はこちら"));
        EXPECT_EQ(SaveData::getLife().toInt(), 3);
        pressAt(rig, *video);
        EXPECT_NE(findNamed(panel, "VideoAdDialog"), nullptr) << "into the dialog's panel";
        EXPECT_EQ(SaveData::getLife().toInt(), 7);
        EXPECT_EQ(heartsShown(menu), 7);
        EXPECT_TRUE(LifePresentDialog::isOpen());
        // The panel keeps the words of the roll, although the video has raised the lives to 7
        // since.
        EXPECT_TRUE(showsText(panel, "ゼンリが 2 個回復！"));
    }
}

// Opens the no-lives dialog over a menu with no lives left and keeps the names of the events it
// sends.
class RepairRig : public Rig {
public:
    using Rig::Rig;
    Group& openRepair() {
        SaveData::setLife(0);
        Group& menu = open();
        // Time for the menu alone. No frame runs after the dialog is opened, so each case meets it
        // at the very start of its growth.
        runFor(600);
        // Goes through the registry, as the dialog needs its registration to be found by name.
        ScreenRegistry::open(RepairDialog::NAME, *dialogs(menu), {},
                             [this](const DialogEvent& e) { events.push_back(e.name); });
        return menu;
    }
    Strings events;
};

TEST(RepairDialog, ItsPartsAndTheBackKeyWhileItGrows) {
    RepairRig rig;
    auto& menu = rig.openRepair();
    auto* panel = findNamed(dialogs(menu), RepairDialog::NAME);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(rig.count("page lifezero"), 1);
    EXPECT_EQ(rig.count("screen nolifepoint_dialog"), 1);
    EXPECT_TRUE(showsText(panel, "修理中"));
    EXPECT_TRUE(showsText(panel, "おめぇさんのゼンリは修理中じゃ。"));
    EXPECT_EQ(panel->xScale, 0.8);
    // 100 ms is well within the growth, and unlike in the free repair the back key already works
    // there.
    rig.runFor(100);
    SystemUtility::callBackKeyListener();
    SystemUtility::callBackKeyListener(); // once only
    rig.runFor(600);
    EXPECT_EQ(findNamed(dialogs(menu), RepairDialog::NAME), nullptr);
    // No "willClose" comes from this dialog, and the second key press adds no further "closed".
    EXPECT_EQ(rig.events, (Strings{"closed"}));
    EXPECT_NE(findNamed(dialogs(menu), "repairSecond"), nullptr) << "the second group stays";
}

TEST(RepairDialog, TheRepairButtonPulsesAndOpensOneFreeRepairWhoseBackKeyComesFirst) {
    RepairRig rig;
    auto& menu = rig.openRepair();
    auto* panel = findNamed(dialogs(menu), RepairDialog::NAME);
    auto* repair = findNamed(panel, "repair");
    ASSERT_NE(repair, nullptr);
    // The pulse peaks at 1.1 after 720 ms and is back at 1 at 1120 ms, counted from the opening.
    rig.runFor(720);
    EXPECT_NEAR(repair->xScale, 1.1, 1e-6);
    rig.runFor(400);
    EXPECT_NEAR(repair->xScale, 1, 1e-6);
    // A press without its release opens nothing; the release does, at once, while it grows.
    const auto b = repair->contentBounds();
    rig.rt->queueTouch(TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    rig.frames(1);
    EXPECT_FALSE(LifePresentDialog::isOpen());
    pressAt(rig, *repair);
    // A second press must not open another free repair, nor add to the events checked below.
    pressAt(rig, *repair);
    ASSERT_TRUE(LifePresentDialog::isOpen());
    auto* second = static_cast<Group*>(findNamed(dialogs(menu), "repairSecond"));
    // The free repair sits in the second group and not in the panel, so it stays when the panel is
    // removed.
    EXPECT_NE(findNamed(second, LifePresentDialog::NAME), nullptr);
    // The roll isn't scripted here, so all that is certain is at least one life.
    EXPECT_EQ(SaveData::getLife().toInt() > 0, true);
    rig.runFor(600);
    EXPECT_EQ(rig.events, (Strings{"closed"})) << "no addedLife ever reaches the menu";
    EXPECT_FALSE(RepairDialog::isOpen());
    // The menu took the key back on "closed", but the free repair is drawn above it.
    rig.calls.clear();
    SystemUtility::callBackKeyListener();
    rig.runFor(600);
    EXPECT_FALSE(LifePresentDialog::isOpen());
    // The menu would answer the key with this advertisement, so 0 shows that the first press went
    // to the free repair; the second then reaches the menu.
    EXPECT_EQ(rig.count("interstitial exchanger"), 0);
    EXPECT_EQ(rig.count("banner hide"), 1);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.count("interstitial exchanger"), 1);
}

TEST(RepairDialog, TheSiblingStorePageForThePhoneWithItsReferrer) {
    struct Case {
        const char* platform;
        std::string android, ios, opened;
    };
    // The Android address carries all campaign values inside one referrer parameter, so they are
    // escaped twice: the space in "no lives" becomes a plus and then %2B. It continues with "&" as
    // the address already has a "?", while the iPhone address has none and starts one. In the last
    // case the iPhone address must not fill in for the empty Android one.
    const Case cases[] = {
        {"Android", "https://play.example/details?id=sib", "https://apps.example/app/id1",
         "https://play.example/"
         "details?id=sib&referrer=utm%5Fsource%3Dvelkaro%26utm%5Fmedium%3DStageSelectButton"
         "%26utm%5Fcampaign%3Dno%2Blives"},
        {"iPhone OS", "https://play.example/details?id=sib", "https://apps.example/app/id1",
         "https://apps.example/app/"
         "id1?utm_source=velkaro&utm_medium=StageSelectButton&utm_campaign=no+lives"},
        {"Android", "", "https://apps.example/app/id1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.android);
        RepairRig rig(c.platform);
        auto opener = std::make_unique<RecordingUrlOpener>();
        // The runtime takes over the opener, so this pointer is kept for reading and holds only
        // while the rig lives.
        auto* opened = opener.get();
        rig.rt->setUrlOpener(std::move(opener));
        auto& settings = rig.rt->settings();
        settings.set("sibling_store_url_android", c.android);
        settings.set("sibling_store_url_ios", c.ios);
        settings.set("sibling_utm_source", "velkaro");
        settings.set("sibling_utm_campaign", "no lives");
        auto& menu = rig.openRepair();
        // Pressed right after the opening, so the store button has to work while the dialog grows.
        pressAt(rig, *findNamed(dialogs(menu), "store"));
        EXPECT_EQ(opened->opened(), c.opened.empty() ? Strings{} : Strings{c.opened});
        EXPECT_TRUE(RepairDialog::isOpen()) << "the dialog stays";
    }
}

} // namespace
