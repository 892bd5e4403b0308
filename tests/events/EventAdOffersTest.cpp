// The event bikes' level-up offers: what each variant says and shows, the video it opens and
// pays to, a video button that opens one video per tap taken, and closing back to the level-up.
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/VideoOfferFrame.hpp"
#include "events/vostrel/VostrelLevelupDialog.hpp"
#include "services/EventLevelLists.hpp"
#include "services/ShopGemLabels.hpp"
#include "social/VideoRig.hpp"

#include <algorithm>
#include <vector>

namespace {

using namespace videotest;

// The video rig with the screens registered, so offers open by name as they do in the game. Its
// helpers reach the button and the clock directly where a normal tap or frame would be too coarse.
struct OfferRig : VideoRig {
    explicit OfferRig(Phone phone = Phone::Android) : VideoRig(phone) { app::registerScreens(); }
    // Opens an offer through the registry with the caller's kind, price and level. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void openOffer(const std::string& name, const std::string& kind, int price = 300, int level = 3) {
        ASSERT_TRUE(ScreenRegistry::open(
            name, *layer, {{"kind", kind}, {"price", int64_t{price}}, {"level", int64_t{level}}},
            recorder()));
    }
    // The pictures come in the order of the tree walk, and the icon comparison below relies on
    // that order.
    Strings images() const {
        Strings out;
        testsupport::shownImages(layer.get(), out);
        return out;
    }
    bool showsText(const std::string& text) const { return testsupport::showsText(layer.get(), text); }
    // The video button's own release, at this very frame.
    void pressVideo() {
        // Calling the handler directly lets no game time pass and needs no hit test, so it works
        // at an exact moment and whatever lies on top.
        auto* b = dynamic_cast<DrawUtility::Button*>(testsupport::findNamed(layer.get(), "video"));
        ASSERT_NE(b, nullptr);
        b->onRelease(*b);
    }
    // Exactly `ms` of game time in one frame.
    void after(double ms) {
        // 1999 ms is no whole number of 60 fps frames, so the clock jumps and a single step
        // handles what has fallen due.
        clock->advanceMs(ms);
        rt->stepFrame();
    }
};

// A missing row gives an empty text rather than a crash; the length check in the main test then
// catches it.
std::string goalOfChallenge(int k) {
    return SolvickLevelList::getClearTerms(k).value_or(ClearTermRow{}).explain;
}
std::string nameOfStage(int n) { return WumbelLevelList::getClearTerms(n).value_or(ClearTermRow{}).name; }

// Markers for the case table. The loop swaps them for the text in the level tables, so the cases
// do not repeat that wording.
constexpr const char* kGoal = "<goal>";
constexpr const char* kStage = "<stage>";

// The video slot that each reward kind plays.
int slotOf(const std::string& kind) { return kind == "ad_lv" ? 2 : kind == "ad_db" ? 3 : 4; }

// Each variant runs on both phones. Both show the conditions and the close button, but the video
// button, its retry line and the reward exist only on Android, so the iOS pass ends early.
TEST(EventAdOffers, EachVariantShowsItsConditionAndPaysItsVideoToItsShop) {
    struct Case {
        const char* name;
        const char* variant;
        Strings texts;
        Strings icons; // top to bottom
        const char* picture;
        const char* screen;
        const char* from;
        const char* kind;
    };
    const Strings vostrelHeading{"レベルアップの条件を", "満たしていません！"};
    // Takes its first list by value, so the shared heading is copied and never changed.
    const auto with = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Case> cases = {
        {"VostrelAdLevelupDialog",
         "lv",
         with(vostrelHeading, {"プレイヤーレベル 7以上", "経験値UPアイテムで", "一気にレベルアップしよう！"}),
         {"exp_star.png", "lot_item12.png"},
         "button_ad_movie1.png",
         "vostrel_ad_lv",
         "vostrel",
         "ad_lv"},
        {"VostrelAdLevelupDialog",
         "db",
         with(vostrelHeading, {"でか玉：300個"}),
         {"item_score_green.png"},
         "button_ad_movie.png",
         "vostrel_ad_db",
         "vostrel",
         "ad_db"},
        {"VostrelAdLevelupDialog",
         "lvdb",
         with(vostrelHeading, {"プレイヤーレベル 7以上", "でか玉：300個"}),
         {"exp_star.png", "item_score_green.png"},
         "button_ad_movie.png",
         "vostrel_ad_lvdb",
         "vostrel",
         "ad_lvdb"},
        {"SolvickAdDialog",
         "score",
         {"ソルヴィクゼンリを手に入れる", "条件を", "満たしていません！", "-条 件-",
          "ソルヴィクステージで下記の条件をクリアする", kGoal},
         {},
         "button_ad_movie1.png",
         "solvick_sc_lv",
         "solvick",
         "ad_lv"},
        {"SolvickAdDialog",
         "db",
         {"ソルヴィクゼンリを手に入れる", "でか玉が足りません！", "でか玉：300個"},
         {"item_score_green.png"},
         "button_ad_movie1.png",
         "solvick_db_lv",
         "solvick",
         "ad_db"},
        {"WumbelAdDialog",
         "stage",
         {"レベルアップ", "条件を", "満たしていません！", "-条 件-", "下記のステージをクリアする",
          "ウンベルステージ30", kStage},
         {},
         "button_ad_movie1.png",
         "wumbel_sc_lv",
         "wumbel",
         "ad_lv"},
        {"WumbelAdDialog",
         "db",
         {"レベルアップ", "でか玉が足りません！", "でか玉：300個"},
         {"item_score_green.png"},
         "button_ad_movie1.png",
         "wumbel_db_lv",
         "wumbel",
         "ad_db"},
    };
    // Any other kind shows and sends what "lvdb" does.
    cases.push_back(cases[2]);
    // The copied row keeps the texts, pictures, screen and reward kind of "lvdb"; only the kind
    // passed in differs.
    cases.back().variant = "x";
    // Filters the picture list down to the condition icons, so that backgrounds and buttons do not
    // disturb the comparison of their order.
    const Strings contentIcons{"exp_star.png", "lot_item12.png", "item_score_green.png"};
    for (const auto& c : cases)
        for (Phone phone : {Phone::Android, Phone::IOS}) {
            const bool android = phone == Phone::Android;
            SCOPED_TRACE(std::string(c.name) + " " + c.variant + (android ? " Android" : " iOS"));
            OfferRig rig(phone);
            SaveData::setZenriHaveNo(8, 5);
            // The starting balance matters for the label at the end: 10 held plus a reward of 50
            // makes the 60 expected there.
            SaveData::setLotGemNum(10);
            // Only the slot belonging to the case's reward kind is switched on. An offer that
            // asked for another slot would find a 0 there, and no video would be counted.
            for (int slot = 1; slot <= 5; ++slot)
                SaveData::setVostrelAdSelectAndroid(slot, slot == slotOf(c.kind) ? 1 : 0);
            Strings labels;
            // Listeners are added for all four shops, although one label is expected. A reward
            // reported to the wrong shop, or to two, would make the list differ.
            for (const char* from : {"solvick", "wumbel", "vostrel", "nomal"})
                ShopGemLabels::add(from, [&labels, from](const std::string& t) {
                    labels.push_back(std::string(from) + " " + t);
                });
            // Wumbel's `level` is not the bike's: the stage is that of level 5 still.
            const std::string name = c.name;
            // The level means something different to each dialog: for Solvick it is the challenge
            // whose goal is shown, for Vostrel the player level in "7以上", and for Wumbel's stage
            // line it is not used.
            rig.openOffer(name, c.variant, 300,
                          name == "SolvickAdDialog"  ? 4
                          : name == "WumbelAdDialog" ? 3
                                                     : 7);
            // The offer needs 500 ms to grow, so its contents are checked at full size.
            rig.runMs(600);
            for (std::string t : c.texts) {
                // The goal of challenge 4; the name of stage 30, that bike 8's level 5 asks for.
                if (t == kGoal) t = goalOfChallenge(4);
                if (t == kStage) {
                    // Ties the fixed "30" in the case table to the level list. If the list
                    // changes, the test stops here and not at a puzzling missing text.
                    ASSERT_EQ(WumbelLevelList::getLevelList(5).value_or(WumbelLevelRow{}).term2, 30);
                    t = "-" + nameOfStage(30) + "-";
                }
                // A stage without a name would leave just the two dashes, which is exactly 2 bytes
                // and fails here.
                ASSERT_GT(t.size(), 2u);
                // A goal may contain line breaks, and its lines are looked for one at a time.
                for (const auto& line : SystemUtility::split(t, "\n"))
                    EXPECT_TRUE(rig.showsText(line)) << line;
            }
            auto images = rig.images();
            Strings icons;
            std::copy_if(images.begin(), images.end(), std::back_inserter(icons), [&](const std::string& f) {
                return std::find(contentIcons.begin(), contentIcons.end(), f) != contentIcons.end();
            });
            EXPECT_EQ(icons, c.icons);
            EXPECT_EQ(std::count(images.begin(), images.end(), "dialog_back.png"), 1);
            EXPECT_EQ(std::count(images.begin(), images.end(), std::string(c.picture)), android ? 1 : 0);
            EXPECT_EQ(rig.showsText(VideoOfferFrame::RETRY_LINE), android);
            EXPECT_NE(testsupport::findNamed(rig.layer.get(), "close"), nullptr);
            // With no video button on this phone there is nothing to tap, so the rest of the case
            // is skipped.
            if (!android) {
                EXPECT_FALSE(rig.tapNamed("video"));
                continue;
            }
            ASSERT_TRUE(rig.tapNamed("video"));
            // The screen name is sent by the tap itself, before the video has ended or paid
            // anything.
            EXPECT_EQ(rig.analytics->screens, Strings{c.screen});
            EXPECT_EQ(rig.shows(), 1) << "the kind's slot";
            rig.viewing(1);
            rig.runMs(1100);
            // The whole list is compared, so the shop's label must have been updated exactly once.
            EXPECT_EQ(labels, Strings{std::string(c.from) + " でか玉：60個"});
            EXPECT_TRUE(rig.events.empty()) << "the offer stays";
        }
}

// The layer holds a faint backing at alpha 0.2, the offer's own group, and one more group on top.
// The offer starts at scale 0.8 and alpha 0.6 and takes 500 ms to reach 1.
TEST(EventAdOffers, TheOfferOpensOverTwoLayersAndGrowsWithItsButtonsLive) {
    OfferRig rig;
    rig.openOffer("WumbelAdDialog", "db");
    ASSERT_EQ(rig.layer->numChildren(), 3u);
    EXPECT_DOUBLE_EQ(rig.layer->child(0)->alpha, 0.2);
    auto* group = rig.layer->child(1).get();
    EXPECT_EQ(group->name, "WumbelAdDialog");
    EXPECT_DOUBLE_EQ(group->xScale, 0.8);
    EXPECT_DOUBLE_EQ(group->alpha, 0.6);
    EXPECT_EQ(rig.layer->child(2)->type(), NodeType::Group);
    // Pressed before any frame has run, while the offer is at its smallest.
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 1) << "live while it grows";
    rig.runMs(500);
    EXPECT_DOUBLE_EQ(group->xScale, 1);
    EXPECT_DOUBLE_EQ(group->alpha, 1);
}

// The two seconds run from the tap that was taken. The press at 1999 ms is ignored and does not
// start the wait again, so 1 ms later the button works.
TEST(EventAdOffers, ATapTakenDisarmsTheButtonForTwoSeconds) {
    OfferRig rig;
    rig.openOffer("SolvickAdDialog", "db");
    rig.pressVideo();
    rig.after(1999);
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 1);
    rig.after(1);
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 2);
    // Two entries for three presses: the ignored one sends no screen name either.
    EXPECT_EQ(rig.analytics->screens, (Strings{"solvick_db_lv", "solvick_db_lv"}));
}

// The wait belongs to one opening of the offer. A new opening must not inherit it, and the timer
// left over from the old one must do no harm when it runs out.
TEST(EventAdOffers, AnOfferClosedWithinTheTwoSecondsOpensArmedAndTheOldReArmTouchesNothing) {
    OfferRig rig;
    rig.openOffer("VostrelAdLevelupDialog", "db");
    rig.pressVideo();
    // The close button, under the video's cover, and the offer gone 500 ms after the tap.
    auto* close = dynamic_cast<DrawUtility::Button*>(testsupport::findNamed(rig.layer.get(), "close"));
    ASSERT_NE(close, nullptr);
    // Pressed through its handler, because the video lies over the button and would take a real
    // tap.
    close->onRelease(*close);
    rig.after(500);
    rig.frames(1);
    ASSERT_EQ(rig.events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(rig.layer->numChildren(), 0u);
    // Only about half a second has passed since the first tap, so the old timer is still due when
    // this offer takes its own.
    rig.openOffer("VostrelAdLevelupDialog", "db");
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 2);
    // Past the first tap's two seconds, then past the second's.
    rig.runMs(3000);
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 3);
}

TEST(EventAdOffers, AfterTheVideoTheBackKeyClosesTheOfferAndLeavesTheLevelupOpen) {
    OfferRig rig;
    SaveData::setZenriHaveNo(6, 1);
    // 10 held against the 100 asked for is what makes the level-up button bring up the offer.
    SaveData::setLotGemNum(10);
    // The prefix marks what the level-up's listener hears, so the checks below can tell that the
    // offer's closing is not passed on to it.
    ASSERT_TRUE(ScreenRegistry::open(VostrelLevelupDialog::NAME, *rig.layer, {}, rig.recorder("levelup ")));
    rig.runMs(600);
    ASSERT_TRUE(rig.tapNamed("levelup"));
    rig.runMs(600);
    ASSERT_TRUE(rig.showsText("でか玉：100個"));
    ASSERT_NE(testsupport::findNamed(rig.layer.get(), "VostrelAdLevelupDialog"), nullptr);
    ASSERT_TRUE(rig.tapNamed("video"));
    rig.viewing(0);
    rig.runMs(1600); // the video ended without reward
    EXPECT_EQ(rig.shows(), 1);
    EXPECT_TRUE(rig.showsText(VideoOfferFrame::RETRY_LINE)) << "the offer still shows";
    EXPECT_TRUE(rig.events.empty());
    // The key goes to the topmost taker, here the offer. Only the second press, once the offer is
    // gone, reaches the level-up.
    SystemUtility::callBackKeyListener();
    rig.runMs(600);
    EXPECT_EQ(testsupport::findNamed(rig.layer.get(), "VostrelAdLevelupDialog"), nullptr);
    EXPECT_NE(testsupport::findNamed(rig.layer.get(), VostrelLevelupDialog::NAME), nullptr);
    EXPECT_TRUE(rig.events.empty()) << "the level-up heard nothing";
    SystemUtility::callBackKeyListener();
    rig.runMs(600);
    EXPECT_EQ(rig.events, (Strings{"levelup willClose", "levelup closed"}));
}

// The first close is a tap on the button; the second comes before any frame has run, by key or by
// button. Either way "willClose" and "closed" may each be sent only once.
TEST(EventAdOffers, ASecondCloseWhileShrinkingDoesNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        OfferRig rig;
        rig.openOffer("WumbelAdDialog", "stage");
        rig.runMs(600);
        ASSERT_TRUE(rig.tapNamed("close"));
        if (byKey)
            SystemUtility::callBackKeyListener();
        else
            rig.tapNamed("close");
        rig.frames(1);
        // The backing clears one frame after the close, while the offer itself is still shrinking.
        EXPECT_DOUBLE_EQ(rig.layer->child(0)->alpha, 0);
        rig.runMs(600);
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(rig.layer->numChildren(), 0u);
        // The key finds no taker any more, so the offer gave up its listener when it closed.
        EXPECT_FALSE(SystemUtility::callBackKeyListener());
    }
}

// Levels 0 and 11 have no row in Wumbel's level list. The offer must still open with its general
// wording, omit the stage line and log the missing row once.
TEST(EventAdOffers, AWumbelLevelWithoutARowLeavesTheStageLineOut) {
    for (int level : {0, 11}) {
        SCOPED_TRACE(level);
        OfferRig rig;
        // The stage is looked up from the bike's saved level, so the missing row is set up here
        // and not through the arguments of openOffer.
        SaveData::setZenriHaveNo(8, level);
        rig.openOffer("WumbelAdDialog", "stage", 30, 4);
        EXPECT_TRUE(rig.showsText("下記のステージをクリアする"));
        EXPECT_FALSE(rig.showsText("ウンベルステージ"));
        EXPECT_EQ(
            std::count_if(rig.log.begin(), rig.log.end(),
                          [](const std::string& l) { return l.find("no level row") != std::string::npos; }),
            1);
        rig.openOffer("WumbelAdDialog", "stage", 30, 4); // ignored while it shows
    }
}

} // namespace
