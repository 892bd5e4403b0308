// The item shop before a run: costs by platform, choosing an item, paying on PLAY, the close,
// the preview of the next rival or Lunbo mission, and its gem counter for the videos.
#include "progression/dialogs/StageItemDialog.hpp"

#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/SkillList.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/ShopGemLabels.hpp"
#include "social/VostrelAdDekaDialog.hpp"
#include "social/VostrelAdItemDialog.hpp"
#include "standins/screens/StandInScreens.hpp"

#include <optional>

namespace {

using namespace chaintest;
using testsupport::findNamed;

// Records what the shop asks of the menu, in the order asked, beside the shop's own events.
struct MenuSpy final : services::MenuRefreshers {
    // The log is held by reference, and the fixture passes its own event list. Menu calls and the
    // shop's "willClose" and "closed" therefore land in one sequence, which lets the tests compare
    // their relative order.
    explicit MenuSpy(Strings& log) : calls(log) {}
    void runAction(const std::optional<std::string>& stageType) override {
        // A missing stage type is logged as "-", so a run started without one fails the comparison
        // with "runAction nomal".
        calls.push_back("runAction " + stageType.value_or("-"));
    }
    void updateDekatama() override { calls.push_back("updateDekatama"); }
    Strings& calls;
};

// Fixture for the shop tests. Each case starts in stage type "nomal" with 3 lives and 100 gems
// unless the test sets something else. Tests find nodes by name below the layer, so the helpers
// stop finding them once the shop has closed.
class StageItemDialogTest : public ChainDialogTest {
protected:
    StageItemDialogTest() { setUpShop(); }
    // Kept apart from the constructor because freshCase has to run it again as its setup step. The
    // services, screens and save values set here are the ones a case may replace afterwards.
    void setUpShop() {
        SkillList::init();
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(events));
        StageItemDialog::registerScreen();
        VostrelAdDekaDialog::registerScreen();
        VostrelAdItemDialog::registerScreen();
        standins::registerStandInScreens();
        GameData::stageType() = "nomal";
        SaveData::setLife(3);
        SaveData::setLotGemNum(100);
    }
    // A case of its own on the platform given: the shop chooses its cost column once.
    void freshCase(bool android) {
        // The platform has to be chosen before the shop reads its costs. A test that changes
        // platform comes through here instead of just opening the shop again.
        ChainDialogTest::freshCase(android, [this] { setUpShop(); });
    }
    void open() {
        StageItemDialog::open(*layer, recorder());
        // Runs past the opening tween. Buttons and the back key are inert while the shop grows, so
        // a tap sent straight after opening would select nothing.
        frames(kTweenFrames + 1);
    }
    DisplayObject* named(const std::string& n) { return findNamed(layer.get(), n); }
    std::string text(const std::string& n) {
        // A node that is missing and a node that is not a text both give "-". A wrong name then
        // shows up as a failed comparison and not as a crash.
        auto* o = named(n);
        return o && o->type() == NodeType::Text ? static_cast<Text*>(o)->text() : "-";
    }
    // The alpha of places 1 to 8.
    std::vector<double> alphas() {
        std::vector<double> out;
        // The shop must be open here, because the lookup is used without a null check. An alpha of
        // 1 marks the selected place and 0.3 the others.
        for (int i = 1; i <= 8; ++i) out.push_back(named("item" + std::to_string(i))->alpha);
        return out;
    }
    std::string nameOf(int id) { return SkillList::getData(id)->name; }
    int64_t gems() { return SaveData::getLotGemNum().toInt(-1); }
    int64_t skill() { return SaveData::getSkillNo().toInt(-1); }
};

constexpr const char* kPrompt = "アイテムを選択してください！";
constexpr const char* kTooFew = "でか玉が足りません！";

TEST_F(StageItemDialogTest, TheCostsArePlatformsAndTheShopIsBuiltDimmed) {
    for (bool android : {true, false}) {
        SCOPED_TRACE(android);
        freshCase(android);
        open();
        // The expected costs come from the shop's own table, except for DAKADAMA_X4, whose 15 and
        // 5 are written out. The test therefore pins that one pair of numbers and checks the rest
        // for agreement between table, cost() and label.
        const auto places = StageItemDialog::places();
        ASSERT_EQ(places.size(), 8u);
        for (int p = 1; p <= 8; ++p) {
            const auto& place = places[static_cast<size_t>(p - 1)];
            const int expected = place.id == SkillList::DAKADAMA_X4 ? (android ? 15 : 5) : place.androidCost;
            // Compares two booleans, so it works both ways: DAKADAMA_X4 must have different costs
            // on the two platforms, and the other places must have equal ones.
            EXPECT_EQ(place.androidCost == place.iosCost, place.id != SkillList::DAKADAMA_X4) << p;
            EXPECT_EQ(StageItemDialog::cost(p), expected) << p;
            EXPECT_EQ(text("cost" + std::to_string(p)), std::to_string(expected)) << p;
            auto* button = named("item" + std::to_string(p));
            ASSERT_NE(button, nullptr);
            Strings pictures;
            // The pictures are collected in drawing order, the shared lot_item0.png first and the
            // item's own over it. DAKADAMA_X4 uses a picture with an "r" before the extension.
            collectImages(*button, pictures);
            const std::string picture = "lot_item" + std::to_string(place.id) +
                                        (place.id == SkillList::DAKADAMA_X4 ? "r" : "") + ".png";
            EXPECT_EQ(pictures, (Strings{"lot_item0.png", picture}));
        }
        EXPECT_EQ(alphas(), std::vector<double>(8, 0.3));
        EXPECT_EQ(text("gems"), "でか玉所持数：100");
        EXPECT_EQ(text("message"), kPrompt);
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
        const auto all = images();
        EXPECT_EQ(std::count(all.begin(), all.end(), "item_score_green.png"), 8);
        EXPECT_EQ(std::count(all.begin(), all.end(), "txtwin_fukidasi.png"), 1);
        EXPECT_EQ(std::count(all.begin(), all.end(), "button_short.png"), 1);
        // The button that offers a video for gems exists on Android and is absent on iOS.
        EXPECT_EQ(std::count(all.begin(), all.end(), "vostrel_button_dbget.png"), android ? 1 : 0);
        if (android) {
            ASSERT_TRUE(tapNamed("videoDeka"));
            EXPECT_NE(named("VostrelAdDekaDialog"), nullptr);
            // The video dialog opens over the shop and does not close it.
            EXPECT_TRUE(StageItemDialog::isOpen());
        }
    }
}

// Each case is a series of taps on places, with the state expected after the last one. At most one
// place is lit, a second tap on it puts it out, and a tap that cannot be paid for leaves the
// earlier selection as it was.
TEST_F(StageItemDialogTest, TapsSelectDeselectMoveOrAskForAVideo) {
    struct Case {
        const char* name;
        bool android;
        int gems;
        std::vector<int> taps;
        std::vector<double> alphas;
        std::string message; // an item's id as its name, or a text
        // When this is 0 the message is compared with the text above; otherwise it is compared
        // with the name of this item.
        int nameOf;
        // Empty means that no video offer may open. Case "too few on Android" has 20 gems against
        // a cost of 40 and expects an offer, while iOS with the same taps shows the message alone.
        std::optional<std::pair<int, int>> offer; // cost and id given to the video offer
    } cases[] = {
        {"select", true, 100, {1}, {1, .3, .3, .3, .3, .3, .3, .3}, "", SkillList::HIGHER_JUMPS, {}},
        {"deselect", true, 100, {1, 1}, std::vector<double>(8, .3), kPrompt, 0, {}},
        {"move", true, 100, {1, 3}, {.3, .3, 1, .3, .3, .3, .3, .3}, "", SkillList::BIGGER_LIGHTS, {}},
        {"exactly enough", true, 15, {7}, {.3, .3, .3, .3, .3, .3, 1, .3}, "", SkillList::EXP_X4, {}},
        {"too few on Android",
         true,
         20,
         {1, 2},
         {1, .3, .3, .3, .3, .3, .3, .3},
         kTooFew,
         0,
         std::pair{40, SkillList::LONGER_MAGIC_POT}},
        {"too few on iOS", false, 20, {1, 2}, {1, .3, .3, .3, .3, .3, .3, .3}, kTooFew, 0, {}},
        {"too few for the first", false, 4, {5}, std::vector<double>(8, .3), kTooFew, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshCase(c.android);
        // Must follow freshCase, whose setup puts the gems back to 100.
        SaveData::setLotGemNum(c.gems);
        open();
        for (int p : c.taps) ASSERT_TRUE(tapNamed("item" + std::to_string(p)));
        EXPECT_EQ(alphas(), c.alphas);
        EXPECT_EQ(text("message"), c.nameOf ? nameOf(c.nameOf) : c.message);
        EXPECT_EQ(text("gems"), "でか玉所持数：" + std::to_string(c.gems)) << "a selection costs nothing yet";
        EXPECT_EQ(gems(), c.gems);
        // The offer is checked in both directions: it must appear where a pair is given and must
        // be absent elsewhere.
        EXPECT_EQ(named("VostrelAdItemDialog") != nullptr, c.offer.has_value());
        if (c.offer) {
            EXPECT_TRUE(shows("必要なでか玉数：" + std::to_string(c.offer->first) + "個"));
            EXPECT_TRUE(shows(nameOf(c.offer->second)));
        }
    }
}

// The cases cover what PLAY settles: cost, skill, saving and the calls to the menu. With 100 gems
// and taps on places 1 and 8, 70 are left, so the 30 of place 8 is paid and the 15 of place 1 is
// not. With nothing selected or no lives, gems and skill stay as they were and updateDekatama is
// not called, yet runAction still is.
TEST_F(StageItemDialogTest, PlayPaysForTheSelectionAndStartsTheRun) {
    struct Case {
        const char* name;
        const char* stageType;
        int gems, lives, skillBefore;
        std::vector<int> taps;
        int64_t gemsAfter, skillAfter;
        Strings calls;
        bool saved;
    } cases[] = {
        {"exactly the cost",
         "nomal",
         15,
         3,
         0,
         {1},
         0,
         SkillList::HIGHER_JUMPS,
         {"willClose", "updateDekatama", "runAction nomal", "closed"},
         true},
        {"the last of two places",
         "lunbo",
         100,
         1,
         0,
         {1, 8},
         70,
         SkillList::SCORE_UP,
         {"willClose", "updateDekatama", "runAction lunbo", "closed"},
         true},
        {"no selection keeps a lottery prize",
         "nomal",
         100,
         3,
         SkillList::UGLIER_BIRDS,
         {},
         100,
         SkillList::UGLIER_BIRDS,
         {"willClose", "runAction nomal", "closed"},
         false},
        {"deselected", "nomal", 100, 3, 0, {2, 2}, 100, 0, {"willClose", "runAction nomal", "closed"}, false},
        {"no lives", "nomal", 100, 0, 0, {1}, 100, 0, {"willClose", "runAction nomal", "closed"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one environment, so the log and each save value they depend on are set
        // again by hand before the shop opens.
        events.clear();
        GameData::stageType() = c.stageType;
        SaveData::setLotGemNum(c.gems);
        SaveData::setLife(c.lives);
        SaveData::setSkillNo(c.skillBefore);
        open();
        for (int p : c.taps) ASSERT_TRUE(tapNamed("item" + std::to_string(p)));
        // Read after the taps on the items, so that a higher count afterwards comes from PLAY and
        // the close, not from selecting.
        const int64_t saves = SaveData::saveCount();
        ASSERT_TRUE(tapNamed("play"));
        frames(kTweenFrames + 2);
        EXPECT_EQ(events, c.calls);
        EXPECT_EQ(gems(), c.gemsAfter);
        EXPECT_EQ(skill(), c.skillAfter);
        EXPECT_EQ(SaveData::saveCount() > saves, c.saved);
        // An empty layer also matters for the next case, since open() does nothing while a shop is
        // still there.
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

TEST_F(StageItemDialogTest, PlayClosesAtOncePaysAt300AndIsDeafWhileClosing) {
    // Place 4 costs 30, so the 50 gems set here become 20 once the payment is made.
    SaveData::setLotGemNum(50);
    open();
    ASSERT_TRUE(tapNamed("item4"));
    ASSERT_TRUE(tapNamed("play"));
    auto* group = StageItemDialog::group();
    ASSERT_NE(group, nullptr);
    // Takes shared ownership of the group, so its scale, alpha and removed state can still be read
    // after the shop has taken it off the layer.
    const auto groupRef = group->weak_from_this().lock();
    const auto backdropRef = layer->child(0);
    // The backdrop is hidden at the tap but stays on the layer until the payment step, which is
    // why visibility and removal are checked at different times.
    EXPECT_FALSE(backdropRef->isVisible);
    EXPECT_EQ(events, Strings{"willClose"});
    // A second PLAY and the back key during the close do nothing.
    ASSERT_TRUE(tapNamed("play"));
    backKey();
    // In frames, the three checks stand at 15, 19 and 31 after the tap: 15/60 s is 250 ms, 19/60 s
    // is 317 ms and 31/60 s is 517 ms. The 12 frames asked for here leave three that have already
    // passed since the first PLAY. Adding or removing a tap above shifts all three checks.
    frames(12); // 250 ms after the tap, in frames of 1/60 s
    EXPECT_EQ(events, Strings{"willClose"});
    EXPECT_EQ(gems(), 50);
    EXPECT_FALSE(backdropRef->isRemoved());
    // Crosses the 300 ms mark, frame 18. Payment, skill, runAction and the removal of the backdrop
    // have happened by now, while the group is still shrinking.
    frames(4); // 317 ms
    EXPECT_EQ(events, (Strings{"willClose", "updateDekatama", "runAction nomal"}));
    EXPECT_EQ(gems(), 20);
    EXPECT_EQ(skill(), SkillList::NO_MORE_LUCIFER);
    EXPECT_TRUE(backdropRef->isRemoved());
    EXPECT_FALSE(groupRef->isRemoved());
    frames(12); // 517 ms
    EXPECT_EQ(events, (Strings{"willClose", "updateDekatama", "runAction nomal", "closed"}));
    EXPECT_DOUBLE_EQ(groupRef->xScale, 0.5);
    EXPECT_DOUBLE_EQ(groupRef->alpha, 0);
    EXPECT_EQ(layer->numChildren(), 0u);
    // Lets another tween's length pass to show that the close is not reported a second time and no
    // late step pays again.
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "updateDekatama", "runAction nomal", "closed"}));
}

TEST_F(StageItemDialogTest, TheCloseButtonAndTheBackKeyCloseWithoutARun) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        events.clear();
        StageItemDialog::open(*layer, recorder());
        StageItemDialog::open(*layer, recorder()); // one shop at a time
        // The two children are the backdrop and the group. A second shop would have added its own.
        EXPECT_EQ(layer->numChildren(), 2u);
        frames(5);
        // Growing: the key and the buttons are inert.
        backKey();
        // A true result means that the button was found and tapped, not that the shop reacted. The
        // empty log and the unlit places below show that it did not.
        ASSERT_TRUE(tapNamed("close"));
        ASSERT_TRUE(tapNamed("item1"));
        frames(kTweenFrames);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(alphas(), std::vector<double>(8, 0.3));
        // An item is selected before closing, so the unchanged gems and skill at the end prove
        // that leaving the shop does not pay for a selection.
        ASSERT_TRUE(tapNamed("item1"));
        if (byKey)
            backKey();
        else
            ASSERT_TRUE(tapNamed("close"));
        EXPECT_EQ(events, Strings{"willClose"});
        // Tapped while the shop is closing. If it were heard, a runAction would stand between
        // "willClose" and "closed".
        ASSERT_TRUE(tapNamed("play"));
        frames(kTweenFrames + 2);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(layer->numChildren(), 0u);
        // The loop does not set gems or skill again, so the second pass also relies on the first
        // having left 100 and 0.
        EXPECT_EQ(gems(), 100);
        EXPECT_EQ(skill(), 0);
        EXPECT_FALSE(StageItemDialog::isOpen());
    }
}

// The expected lines are built from the game's tables, so the test fixes which row is chosen and
// not the wording of names. In the rival cases the number that picks the name differs from the one
// that picks the score: rival 300 takes the name of row 12, since 300 - 288 = 12, but the score of
// row 300.
TEST_F(StageItemDialogTest, ThePreviewNamesTheNextRivalOrLunboMission) {
    const auto prefectures = std::get<ChallengeList::Texts>(ChallengeList::get("PREFECTURES"));
    const auto rivals = std::get<ChallengeList::Rivals>(ChallengeList::get("RIVALS"));
    // The target is the rival's score less a percentage, cut to a whole number. A score of 1000
    // with 5 percent off gives 950. The case with 7 tries expects 5 percent off, those with 0
    // tries the full score.
    auto target = [&](int n, double percent) {
        const double score = rivals.at(n)->score;
        return std::to_string(static_cast<int64_t>(score - score * percent / 100));
    };
    auto mission = [](int n) {
        return std::to_string(n) + ". " + std::get<ClearTermRow>(LunboLevelList::get("CLEARTERM", n)).explain;
    };
    struct Case {
        const char* stageType;
        int rival, tries;
        // Not stored and stored as 0 both lead to mission 1. Stage 105 still shows its mission,
        // while 106 falls back to the rival preview. In "nomal" the stored stage 5 is ignored.
        std::optional<int> lunbo; // none: not stored
        std::string line1, line2;
    } cases[] = {
        {"nomal",
         577,
         0,
         {},
         "次は" + *prefectures.at(48) + "　クリア済み！もう一回挑戦！",
         "挑戦者「" + rivals.at(288)->name + "」 目標スコア : " + target(576, 0) + "点"},
        {"nomal",
         300,
         7,
         {},
         "次は" + *prefectures.at(2),
         "挑戦者「" + rivals.at(12)->name + "」 目標スコア : " + target(300, 5) + "点"},
        {"nomal", 1, 0, 5, "次は" + *prefectures.at(1),
         "挑戦者「" + rivals.at(1)->name + "」 目標スコア : " + target(1, 0) + "点"},
        {"lunbo", 1, 0, 0, "次のミッション！", mission(1)},
        {"lunbo", 1, 0, {}, "次のミッション！", mission(1)},
        {"lunbo", 1, 0, 105, "次のミッション！", mission(105)},
        {"lunbo", 300, 7, 106, "次は" + *prefectures.at(2),
         "挑戦者「" + rivals.at(12)->name + "」 目標スコア : " + target(300, 5) + "点"},
    };
    // Makes sure that mission 105 has a text. Otherwise its case could pass with the number alone.
    ASSERT_FALSE(std::get<ClearTermRow>(LunboLevelList::get("CLEARTERM", 105)).explain.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stageType) + " " + std::to_string(c.rival) + " " +
                     std::to_string(c.lunbo.value_or(-1)));
        // Starts each case from fresh save data, so the case without a Lunbo stage does not
        // inherit the 0 stored by the case before it. The gems have to be set after this.
        SaveData::init();
        SaveData::setLotGemNum(100);
        GameData::stageType() = c.stageType;
        SaveData::setChallengeNo(c.rival);
        SaveData::setChallengeCnt(c.tries);
        if (c.lunbo) SaveData::setLunboStage(*c.lunbo);
        open();
        EXPECT_EQ(text("preview1"), c.line1);
        EXPECT_EQ(text("preview2"), c.line2);
        backKey();
        // The close must finish here, because opening a shop while the old one is still present
        // has no effect.
        frames(kTweenFrames + 2);
    }
}

TEST_F(StageItemDialogTest, AVideoPaidWhileOpenShowsInTheCounterAndCountsForPlay) {
    // Android is needed because the offer does not appear on iOS. The replacement dialog below is
    // registered after this call, since the setup registers the real one under the same name.
    freshCase(true);
    // What the rewarded video does once watched from the shop's offer.
    ScreenRegistry::addDialog("VostrelAdItemDialog",
                              {[](Group&, const ScreenRegistry::Args&, DialogListener) {
                                   // Pays 50 gems as soon as the dialog is opened, without showing
                                   // anything: 10 + 50 = 60.
                                   const auto count = SaveData::getLotGemNum().toInt(0) + 50;
                                   SaveData::setLotGemNum(count);
                                   ShopGemLabels::set("nomal", "でか玉：" + std::to_string(count) + "個");
                               },
                               {}});
    SaveData::setLotGemNum(10);
    open();
    ASSERT_TRUE(tapNamed("item2"));
    // The tap that led to the video was refused and stays refused. The new gems do not select the
    // item by themselves, so it has to be tapped again.
    EXPECT_EQ(text("message"), kTooFew);
    EXPECT_EQ(text("gems"), "でか玉：60個");
    ASSERT_TRUE(tapNamed("item2"));
    EXPECT_EQ(text("message"), nameOf(SkillList::LONGER_MAGIC_POT));
    ASSERT_TRUE(tapNamed("play"));
    frames(kTweenFrames + 2);
    // 60 gems less the 40 of place 2. PLAY must work from the saved count, not from the 10 that
    // were there when the shop opened.
    EXPECT_EQ(gems(), 20);
    // Closed: the counter is gone and a late setter changes nothing.
    EXPECT_TRUE(ShopGemLabels::set("lunbo", "でか玉：1個"));
    // The result depends on the stage type given, not on a counter being on screen: "lunbo" was
    // accepted after the close and this one is refused.
    EXPECT_FALSE(ShopGemLabels::set("wumbel", "でか玉：1個"));
    EXPECT_EQ(layer->numChildren(), 0u);
}

// The shop words the name of DAKADAMA_X4 in its own currency for display. The second check reads
// the skill table again and compares it with the language table, which would fail if the shop had
// rewritten the shared row.
TEST_F(StageItemDialogTest, TheShownNameIsACopyInBigGems) {
    open();
    const std::string row = nameOf(SkillList::DAKADAMA_X4);
    ASSERT_TRUE(tapNamed("item5"));
    EXPECT_EQ(text("message"), SkillList::nameInCurrency(row, "でか玉"));
    EXPECT_EQ(nameOf(SkillList::DAKADAMA_X4), MultiLanguage::get("lot_name_10"));
}

} // namespace
