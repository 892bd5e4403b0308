// The Vostrel, Wumbel and Solvick item shops: prices by platform, taps, PLAY and its timeline,
// the close, the level-up badge, the big-gem label for the videos, the item names in each
// event's word and what only the Wumbel and the Solvick shop show.
#include "events/solvick/SolvickItemDialog.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "events/solvick/SolvickLevelupDialog.hpp"
#include "events/vostrel/VostrelLevelupDialog.hpp"
#include "events/wumbel/WumbelLevelupDialog.hpp"
#include "events/vostrel/VostrelItemDialog.hpp"
#include "events/wumbel/WumbelItemDialog.hpp"
#include "events/wumbel/WumbelLinkDialog.hpp"

#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "progression/SkillList.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/ShopGemLabels.hpp"
#include "social/VostrelAdDekaDialog.hpp"
#include "social/VostrelAdItemDialog.hpp"
#include "standins/screens/StandInScreens.hpp"

#include <functional>
#include <optional>

namespace {

using namespace chaintest;
using testsupport::findNamed;

// Writes into the same log as the dialog's listener, so one comparison checks the order of menu
// calls and dialog events together. A run is logged with the type it was given and the global type
// at that moment, for example "runAction wumbel wumbel"; a run without a type logs "-".
struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(Strings& log) : calls(log) {}
    void runAction(const std::optional<std::string>& stageType) override {
        calls.push_back("runAction " + stageType.value_or("-") + " " + GameData::stageType());
    }
    void updateDekatama() override { calls.push_back("updateDekatama"); }
    Strings& calls;
};

// The level lists with a badge test the case chooses.
bool canLevelup = false;
// The three level lists read canLevelup at each call instead of copying it, so a test can flip it
// while a shop is open and see whether the shop asks again.
struct Vostrel final : services::VostrelLevels {
    bool checkCanLevelup() override { return canLevelup; }
};
struct Wumbel final : services::WumbelLevels {
    bool checkCanLevelup() override { return canLevelup; }
};
struct Solvick final : services::SolvickLevels {
    bool checkCanLevelup() override { return canLevelup; }
    // The Solvick shop's bubble shows a stage's goal, so the terms come from the real list and
    // only the badge answer is faked.
    std::optional<ClearTermRow> getClearTerms(int k) override { return real.getClearTerms(k); }
    events::SolvickLevels real{false};
};

struct ShopCase {
    const char* name;
    const char* from;
    const char* stageType;
    void (*open)(Group&, DialogListener);
    bool (*isOpen)();
    int (*price)(int);
    // The item id sold in slot 8, the one slot whose item differs between the shops.
    int slot8;
    const char* word;
    const char* levelup;
};

// The order matters: the table of looks runs parallel to it, and other tests pick shops by index
// (0 Vostrel, 1 Wumbel, 2 Solvick).
const ShopCase kShops[] = {
    {"VostrelItemDialog", "vostrel", "vostrel", VostrelItemDialog::open, VostrelItemDialog::isOpen,
     VostrelItemDialog::price, SkillList::DB_KIND_FIX, "グラサン", "VostrelLevelupDialog"},
    {"WumbelItemDialog", "wumbel", "wumbel", WumbelItemDialog::open, WumbelItemDialog::isOpen,
     WumbelItemDialog::price, SkillList::DB_KIND_FIX, "でか玉", "WumbelLevelupDialog"},
    {"SolvickItemDialog", "solvick", "solvick", SolvickItemDialog::open, SolvickItemDialog::isOpen,
     SolvickItemDialog::price, SkillList::SCORE_UP, "おにぎり", "SolvickLevelupDialog"},
};

constexpr const char* kPrompt = "アイテムを選択してください！";
constexpr const char* kTooFew = "でか玉が足りません！";

class EventItemShopTest : public ChainDialogTest {
protected:
    EventItemShopTest() { setUp(); }
    // Not GoogleTest's SetUp, which is spelled with a capital: the constructor calls this one, and
    // freshCase passes it on to run again for its new context. Everything a case relies on by
    // default must therefore be set here.
    void setUp() {
        SkillList::init();
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(events));
        services::install<services::VostrelLevels>(std::make_unique<Vostrel>());
        services::install<services::WumbelLevels>(std::make_unique<Wumbel>());
        services::install<services::SolvickLevels>(std::make_unique<Solvick>());
        VostrelItemDialog::registerScreen();
        WumbelItemDialog::registerScreen();
        SolvickItemDialog::registerScreen();
        VostrelAdDekaDialog::registerScreen();
        VostrelAdItemDialog::registerScreen();
        // The real dialogs the shops open by name, where they are built.
        VostrelLevelupDialog::registerScreen();
        WumbelLevelupDialog::registerScreen();
        SolvickLevelupDialog::registerScreen();
        ScreenRegistry::addDialog(WumbelLinkDialog::NAME,
                                  {[](Group& parent, const ScreenRegistry::Args&, DialogListener l) {
                                       WumbelLinkDialog::open(parent, std::move(l));
                                   },
                                   {}});
        standins::registerStandInScreens();
        // This flag is a plain global outside the services and the save data, so it has to be
        // reset here or it would leak from one case into the next.
        canLevelup = false;
        GameData::stageType() = "vostrel";
        SaveData::setLife(3);
        // 100 gems pay for any single item, since the dearest costs 40; cases about shortage set
        // their own amount after freshCase.
        SaveData::setLotGemNum(100);
    }
    // A fresh context on the platform given: each shop fixes its prices once.
    void freshCase(bool android) {
        ChainDialogTest::freshCase(android, [this] { setUp(); });
    }
    // Runs one frame past the tween length, so the shop has finished opening before a test taps
    // it. Tests that time something from the moment of opening call shop.open directly.
    void open(const ShopCase& shop) {
        shop.open(*layer, recorder());
        frames(kTweenFrames + 1);
    }
    DisplayObject* named(const std::string& n) { return findNamed(layer.get(), n); }
    // Gives "-" when the node is missing or is not a text, so a comparison fails with a readable
    // value instead of following a null pointer.
    std::string text(const std::string& n) {
        auto* o = named(n);
        return o && o->type() == NodeType::Text ? static_cast<Text*>(o)->text() : "-";
    }
    // Slot 1 lands at index 0. All eight slots must exist, as the nodes are used without a check,
    // so call this only while a shop is in the layer.
    std::vector<double> alphas() {
        std::vector<double> out;
        for (int i = 1; i <= 8; ++i) out.push_back(named("slot" + std::to_string(i))->alpha);
        return out;
    }
    bool tapSlot(int slot) { return tapNamed("slot" + std::to_string(slot)); }
    // The fallback of -1 can't be mistaken for a real amount such as 0 gems; skill() uses the same
    // one.
    int64_t gems() { return SaveData::getLotGemNum().toInt(-1); }
    int64_t skill() { return SaveData::getSkillNo().toInt(-1); }
    // Takes the first image collected under the slot, which the tests treat as the item's picture;
    // a slot without images gives an empty string.
    std::string pictureOf(int slot) {
        Strings p;
        collectImages(*named("slot" + std::to_string(slot)), p);
        return p.empty() ? "" : p[0];
    }
    int count(const std::string& image) {
        const auto all = images();
        return static_cast<int>(std::count(all.begin(), all.end(), image));
    }
};

TEST_F(EventItemShopTest, PricesArePlatformsAndTheShopsDifferAsDrawn) {
    struct Look {
        Strings pictures; // slots 1 to 8
        bool mapBackground, header;
        const char* levelupButton;
        const char* hint;
    };
    // One row for each entry of kShops, in the same order; a shop added there needs a row here.
    const Look looks[] = {
        {{"lot_item1.png", "lot_item2.png", "lot_item3.png", "lot_item4.png", "lot_item10.png",
          "lot_item13.png", "lot_item12.png", "lot_item14.png"},
         true,
         true,
         "vostrel_button_charlvup.png",
         "でか玉でアイテムが買えます。"},
        {{"lot_item1.png", "lot_item2.png", "lot_item3.png", "lot_item4.png", "lot_item10r.png",
          "lot_item13.png", "lot_item12.png", "lot_item14r.png"},
         false,
         true,
         "wumbel_button_charlvup.png",
         "でか玉でアイテムが買えます。"},
        {{"lot_item1.png", "lot_item2.png", "lot_item3.png", "lot_item4.png", "lot_item10k.png",
          "lot_item13.png", "lot_item12.png", "lot_item15.png"},
         false,
         false,
         "solvyck_button_charlvup.png",
         kPrompt},
    };
    const std::vector<int> android = {15, 40, 15, 30, 15, 20, 15, 30};
    // Only slot 5 differs between the platforms: 15 gems on Android, 5 on iOS.
    const std::vector<int> ios = {15, 40, 15, 30, 5, 20, 15, 30};
    for (bool onAndroid : {true, false}) {
        for (size_t i = 0; i < std::size(kShops); ++i) {
            const auto& shop = kShops[i];
            const auto& look = looks[i];
            SCOPED_TRACE(std::string(shop.name) + (onAndroid ? " android" : " ios"));
            freshCase(onAndroid);
            open(shop);
            std::vector<int> prices;
            Strings pictures, priceTexts, expectedTexts;
            // Slots count from 1 and the price lists from 0, hence s - 1 below. The price is
            // checked twice, as the shop's function returns it and as the label shows it.
            for (int s = 1; s <= 8; ++s) {
                prices.push_back(shop.price(s));
                pictures.push_back(pictureOf(s));
                priceTexts.push_back(text("price" + std::to_string(s)));
                expectedTexts.push_back(
                    std::to_string((onAndroid ? android : ios)[static_cast<size_t>(s - 1)]));
            }
            EXPECT_EQ(prices, onAndroid ? android : ios);
            EXPECT_EQ(priceTexts, expectedTexts);
            EXPECT_EQ(pictures, look.pictures);
            // With nothing chosen, all eight slots are drawn at 0.3; a chosen slot goes to 1.
            EXPECT_EQ(alphas(), std::vector<double>(8, 0.3));
            // The backdrop is the layer's first child, so it lies under everything the shop draws.
            EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
            EXPECT_EQ(text("gems"), "でか玉所持数：100");
            EXPECT_EQ(text("hint"), look.hint);
            EXPECT_EQ(count("vostrel_map_bg.png"), look.mapBackground ? 1 : 0);
            EXPECT_EQ(count("result_backiritem.png"), 1);
            EXPECT_EQ(count("vostrel_item_select.png"), look.header ? 1 : 0);
            EXPECT_EQ(count(look.levelupButton), 1);
            EXPECT_EQ(count("lot_item0.png"), 8);
            EXPECT_EQ(count("item_score_green.png"), 8);
            EXPECT_EQ(count("txt_wide.png"), 1);
            EXPECT_EQ(count("button_short.png"), 1);
            // The platforms fill this part differently: Android gets the button for the gem video,
            // iOS a picture in its stead.
            EXPECT_EQ(count("vostrel_button_dbget.png"), onAndroid ? 1 : 0);
            EXPECT_EQ(named("iosPicture") != nullptr, !onAndroid);
            EXPECT_EQ(named("challenge") != nullptr, std::string(shop.name) == "SolvickItemDialog");
            if (onAndroid) {
                ASSERT_TRUE(tapNamed("videoDeka"));
                EXPECT_NE(named("VostrelAdDekaDialog"), nullptr);
                // The video dialog opens over the shop, which must count as open behind it.
                EXPECT_TRUE(shop.isOpen());
            }
        }
    }
}

// Tapping the chosen slot again clears it, and tapping another moves the choice. A slot that costs
// more than the gems held is refused without touching an earlier choice: with 39 gems, slot 1 (15)
// is taken, slot 2 (40) is refused, and slot 1 stays opaque under the "too few" hint. Android then
// offers the item's video, iOS shows only the hint.
TEST_F(EventItemShopTest, TapsSelectDeselectMoveOrOfferTheVideo) {
    struct Case {
        const char* name;
        bool android;
        int gems;
        std::vector<int> taps;
        int selected;     // the slot drawn opaque, 0 for none
        std::string hint; // empty: the selected item's name
        std::optional<std::pair<int, int>> offer;
    } cases[] = {
        {"select", true, 100, {1}, 1, "", {}},
        {"deselect", true, 100, {1, 1}, 0, kPrompt, {}},
        {"move", true, 100, {1, 3}, 3, "", {}},
        {"exactly enough", true, 15, {7}, 7, "", {}},
        {"one short on Android", true, 14, {7}, 0, kTooFew, std::pair{15, SkillList::EXP_X4}},
        {"one short keeps the choice",
         true,
         39,
         {1, 2},
         1,
         kTooFew,
         std::pair{40, SkillList::LONGER_MAGIC_POT}},
        {"one short on iOS", false, 14, {7}, 0, kTooFew, {}},
        {"slot 5 on iOS", false, 5, {5}, 5, "", {}},
    };
    for (const auto& shop : kShops) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shop.name) + " " + c.name);
            freshCase(c.android);
            // Set before the shop opens, so the gem label is built from this amount.
            SaveData::setLotGemNum(c.gems);
            open(shop);
            for (int s : c.taps) ASSERT_TRUE(tapSlot(s));
            std::vector<double> expected(8, 0.3);
            if (c.selected) expected[static_cast<size_t>(c.selected - 1)] = 1;
            EXPECT_EQ(alphas(), expected);
            const int id = c.selected == 8 ? shop.slot8 : 0;
            if (c.hint.empty()) {
                // An empty hint stands for the chosen item's name, so such a case needs a chosen
                // slot; with 0 the index below would be -1.
                ASSERT_NE(c.selected, 0);
                // Maps slots to item ids, which don't run in step after slot 4: slot 5 sells item
                // 10, slot 6 item 13 and slot 7 item 12.
                const int ids[] = {1, 2, 3, 4, 10, 13, 12, id};
                EXPECT_EQ(text("hint"), SkillList::itemName(ids[c.selected - 1], shop.word));
            } else {
                EXPECT_EQ(text("hint"), c.hint);
            }
            // Choosing costs nothing; the gems are taken only after PLAY.
            EXPECT_EQ(gems(), c.gems);
            EXPECT_EQ(text("gems"), "でか玉所持数：" + std::to_string(c.gems));
            EXPECT_EQ(named("VostrelAdItemDialog") != nullptr, c.offer.has_value());
            if (c.offer) {
                EXPECT_TRUE(shows("必要なでか玉数：" + std::to_string(c.offer->first) + "個"));
            }
        }
    }
}

// PLAY sends "willClose" and hides the backdrop at once, but payment and the start of the run wait
// for the 300 ms mark, and "closed" follows when the shrink ends. Without lives nothing is paid
// even for a chosen item, yet the run action is still called.
TEST_F(EventItemShopTest, PlayPaysAt300MsAndStartsTheEventsRun) {
    struct Case {
        const char* name;
        int gems, lives, skillBefore;
        std::vector<int> taps;
        // A skillAfter of -8 is a marker for "the shop's own slot 8 item", since that id differs
        // by shop. The slot costs 30, so 100 gems become 70.
        int64_t gemsAfter, skillAfter;
        bool paid;
    } cases[] = {
        {"exactly the price", 15, 3, 0, {1}, 0, SkillList::HIGHER_JUMPS, true},
        {"slot 8", 100, 1, 0, {8}, 70, -8, true},
        {"nothing chosen keeps a lottery skill",
         100,
         3,
         SkillList::UGLIER_BIRDS,
         {},
         100,
         SkillList::UGLIER_BIRDS,
         false},
        {"deselected", 100, 3, 0, {2, 2}, 100, 0, false},
        {"no lives pays nothing", 100, 0, 0, {1}, 100, 0, false},
    };
    for (const auto& shop : kShops) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(shop.name) + " " + c.name);
            freshCase(true);
            // Wumbel and Solvick must set the stage type themselves, so they start from a
            // different one. The Vostrel shop relies on its opener for it, so the test plays that
            // part.
            GameData::stageType() = "nomal";
            if (std::string(shop.stageType) == "vostrel") GameData::stageType() = "vostrel";
            SaveData::setLotGemNum(c.gems);
            SaveData::setLife(c.lives);
            SaveData::setSkillNo(c.skillBefore);
            open(shop);
            for (int s : c.taps) ASSERT_TRUE(tapSlot(s));
            // Counted after the setup above, so a later increase can only come from PLAY.
            const int64_t saves = SaveData::saveCount();
            // Taken before PLAY, because once the backdrop is removed the layer's first child is
            // something else.
            const auto backdrop = layer->child(0);
            ASSERT_TRUE(tapNamed("play"));
            EXPECT_EQ(events, Strings{"willClose"});
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0);
            // A second PLAY and the back key while closing do nothing.
            ASSERT_TRUE(tapNamed("play"));
            backKey();
            frames(12); // 250 ms after the press
            EXPECT_EQ(events, Strings{"willClose"});
            EXPECT_EQ(gems(), c.gems);
            EXPECT_FALSE(backdrop->isRemoved());
            // Four frames are about 67 ms, enough to carry the clock from 250 ms across the 300 ms
            // mark.
            frames(4); // 317 ms
            // The type appears twice because the spy logs both the argument and the global stage
            // type, which must agree by the time the run starts.
            const std::string run = std::string("runAction ") + shop.stageType + " " + shop.stageType;
            EXPECT_EQ(events,
                      c.paid ? (Strings{"willClose", "updateDekatama", run}) : (Strings{"willClose", run}));
            EXPECT_TRUE(backdrop->isRemoved());
            EXPECT_EQ(gems(), c.gemsAfter);
            EXPECT_EQ(skill(), c.skillAfter == -8 ? shop.slot8 : c.skillAfter);
            // Without a payment the save data isn't written at all, so a run with no item leaves
            // the count unchanged.
            EXPECT_EQ(SaveData::saveCount() > saves, c.paid);
            EXPECT_TRUE(shop.isOpen()) << "still shrinking";
            frames(14); // 550 ms
            EXPECT_EQ(events.back(), "closed");
            // The earlier second PLAY must not have queued another run, so the whole log is
            // searched up to the end of the close.
            EXPECT_EQ(std::count(events.begin(), events.end(), run), 1);
            EXPECT_FALSE(shop.isOpen());
            ASSERT_NE(layer->numChildren(), 0u) << "the upper layer stays for what the shop opened";
            EXPECT_EQ(named(shop.name), nullptr);
        }
    }
}

// The price is checked again at PLAY, not only at the tap. Slot 2 costs 40 and can be chosen with
// 40 gems, but with 39 left PLAY drops the choice, shows the hint and stays open without sending
// an event. The next PLAY then has no choice to pay for and goes through.
TEST_F(EventItemShopTest, PlayRefusesAChoiceThatTheGemsNoLongerPay) {
    for (const auto& shop : kShops) {
        SCOPED_TRACE(shop.name);
        freshCase(true);
        SaveData::setLotGemNum(40);
        open(shop);
        ASSERT_TRUE(tapSlot(2));
        SaveData::setLotGemNum(39); // spent on a level-up over the shop
        ASSERT_TRUE(tapNamed("play"));
        frames(20);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(shop.isOpen());
        EXPECT_EQ(alphas(), std::vector<double>(8, 0.3));
        EXPECT_EQ(text("hint"), kTooFew);
        EXPECT_EQ(gems(), 39);
        // PLAY again starts the run without the item.
        ASSERT_TRUE(tapNamed("play"));
        frames(kTweenFrames + 2);
        EXPECT_EQ(gems(), 39);
        // Skill 0 means that the run started with no item, so the refused choice left no trace.
        EXPECT_EQ(skill(), 0);
        EXPECT_EQ(events.back(), "closed");
    }
}

TEST_F(EventItemShopTest, CloseLeavesTheRecordAndTheStageTypeAndHearsNoMore) {
    for (bool byKey : {false, true}) {
        for (const auto& shop : kShops) {
            SCOPED_TRACE(std::string(shop.name) + (byKey ? " key" : " button"));
            freshCase(true);
            GameData::stageType() = "vostrel";
            open(shop);
            // Read after opening, since Wumbel and Solvick change the type there; closing must
            // leave this value and not bring back the earlier one.
            const std::string typeOpen = GameData::stageType();
            EXPECT_EQ(typeOpen, shop.stageType) << "set at opening (Vostrel: by its opener)";
            ASSERT_TRUE(tapSlot(1));
            const int64_t saves = SaveData::saveCount();
            if (byKey)
                backKey();
            else
                ASSERT_TRUE(tapNamed("close"));
            EXPECT_EQ(events, Strings{"willClose"});
            // The buttons can still be hit while the shop shrinks, so the taps succeed, but
            // neither may start a run or change the choice into a payment.
            ASSERT_TRUE(tapNamed("play"));
            ASSERT_TRUE(tapSlot(3));
            frames(kTweenFrames + 2);
            EXPECT_EQ(events, (Strings{"willClose", "closed"}));
            EXPECT_EQ(gems(), 100);
            EXPECT_EQ(skill(), 0);
            EXPECT_EQ(SaveData::saveCount(), saves);
            EXPECT_EQ(GameData::stageType(), typeOpen);
            EXPECT_EQ(named(shop.name), nullptr);
            // With the shop gone, a further back key must not reach its listener and add events.
            backKey();
            frames(2);
            EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        }
    }
}

TEST_F(EventItemShopTest, TheBadgeShowsAtOpeningBobsAndGoesForGoodOnTheLevelupButton) {
    for (const auto& shop : kShops) {
        for (bool can : {false, true}) {
            SCOPED_TRACE(std::string(shop.name) + (can ? " can" : " cannot"));
            freshCase(true);
            canLevelup = can;
            // Opened directly and not through open(), because the badge starts to bob at opening
            // and the helper would use up the frames measured below.
            shop.open(*layer, recorder());
            auto* badge = named("badge");
            ASSERT_EQ(badge != nullptr, can);
            // Flipping the answer would make the badge appear or vanish if the shop asked for it
            // again.
            canLevelup = !can; // not asked again while open
            if (can) {
                const double y0 = badge->y;
                frames(6); // 100 ms
                // The badge rises 10 units in 200 ms, so after 6 frames, or 100 ms, it is about
                // halfway up at 5.
                EXPECT_NEAR(badge->y, y0 - 5, 0.6);
                frames(6);
                EXPECT_NEAR(badge->y, y0 - 10, 0.1);
                frames(6); // 300 ms: on its way down after a 10 ms rest
                EXPECT_LT(badge->y, y0 - 1);
                EXPECT_GT(badge->y, y0 - 9);
                frames(6); // 400 ms
                // The 10 ms rest at the top leaves the badge slightly short of its starting place
                // at 400 ms, which the tolerance of 0.6 allows for.
                EXPECT_NEAR(badge->y, y0, 0.6);
            }
            // The shop has to finish opening before its level-up button is tapped, also in the
            // case without a badge, where no frames have run yet.
            frames(kTweenFrames);
            ASSERT_TRUE(tapNamed("levelup"));
            EXPECT_EQ(named("badge"), nullptr);
            ASSERT_NE(named(shop.levelup), nullptr) << "opened above the shop";
            frames(kTweenFrames);
            backKey(); // the level-up dialog's, then the shop's again
            frames(kTweenFrames);
            EXPECT_EQ(named(shop.levelup), nullptr);
            // Coming back from the level-up dialog doesn't bring the badge back, even in the case
            // where the list now answers true.
            EXPECT_EQ(named("badge"), nullptr);
            EXPECT_TRUE(shop.isOpen());
        }
    }
}

// A label is addressed by the shop's "from" key. It changes the text only while that shop is open,
// and a label sent to another shop's key has no effect on it.
TEST_F(EventItemShopTest, TheGemLabelFollowsTheVideoOnlyWhileTheShopIsOpen) {
    for (const auto& shop : kShops) {
        SCOPED_TRACE(shop.name);
        freshCase(true);
        EXPECT_TRUE(ShopGemLabels::set(shop.from, "でか玉：1個")) << "closed: nothing to change";
        open(shop);
        EXPECT_TRUE(ShopGemLabels::set(shop.from, "でか玉：150個"));
        EXPECT_EQ(text("gems"), "でか玉：150個");
        for (const auto& other : kShops)
            if (&other != &shop) ShopGemLabels::set(other.from, "でか玉：9個");
        EXPECT_EQ(text("gems"), "でか玉：150個");
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames + 2);
        ShopGemLabels::set(shop.from, "でか玉：2個");
        EXPECT_EQ(named("gems"), nullptr);
        open(shop);
        // Reopening builds the label from the save data again, so neither the 150 nor the 2 set
        // earlier survives; the record still holds 100.
        EXPECT_EQ(text("gems"), "でか玉所持数：100");
    }
}

TEST_F(EventItemShopTest, EachShopNamesItemsInItsOwnWordAndLeavesTheRow) {
    // Copied as a string, so a later change to the shared row would show up against it.
    const std::string row = SkillList::getData(SkillList::DAKADAMA_X4)->name;
    // Solvick, Vostrel, Wumbel, then Solvick again: each shows its word whoever came before.
    for (size_t i : {size_t{2}, size_t{0}, size_t{1}, size_t{2}}) {
        const auto& shop = kShops[i];
        SCOPED_TRACE(shop.name);
        // The context is kept on purpose and only the layer and the log are cleared: a word left
        // behind by the previous shop could then show up in the next one.
        layer->removeAll();
        events.clear();
        open(shop);
        ASSERT_TRUE(tapSlot(5));
        // Slot 5 sells the item of that row, and its name is put together from the shop's word and
        // the ending, so the Solvick shop shows おにぎり4倍.
        EXPECT_EQ(text("hint"), std::string(shop.word) + "4倍");
        EXPECT_EQ(SkillList::getData(SkillList::DAKADAMA_X4)->name, row);
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames + 2);
    }
    // The run's name after the Solvick shop is the run's own.
    EXPECT_EQ(SkillList::itemName(SkillList::DAKADAMA_X4, SkillList::currencyWord("vostrel")), "グラサン4倍");
}

TEST_F(EventItemShopTest, TheWumbelPresentBoxComesAfterTheLastStage) {
    // A stage of 60 means the last one is still to be played, and 61 that it is done, so the box
    // may appear only from 61 on.
    for (int stage : {60, 61}) {
        SCOPED_TRACE(stage);
        freshCase(true);
        SaveData::setWumbelStage(stage);
        open(kShops[1]);
        ASSERT_EQ(named("presentBox") != nullptr, stage > 60);
        if (stage > 60) {
            ASSERT_TRUE(tapNamed("presentBox"));
            EXPECT_NE(named("WumbelLinkDialog"), nullptr);
            EXPECT_TRUE(WumbelItemDialog::isOpen());
        }
    }
}

TEST_F(EventItemShopTest, TheSolvickBubbleTellsTheChallengeAndSwings) {
    // A real list like the one behind the fake, used to look up the expected goal text.
    events::SolvickLevels list(false);
    struct Case {
        int64_t stage;
        std::string title;
        // The row of the list that should be shown, after limiting the stage to 1 to 11: stage 0
        // reads row 1 and stage 40 reads row 11, the "all clear" row.
        int row;
        Strings hues; // title, goal
    } cases[] = {
        {1, "ソルヴィクからの挑戦 1", 1, {"red", "black"}},
        {10, "ソルヴィクからの挑戦 10", 10, {"red", "black"}},
        {11, "ALL CLEAR!!", 11, {"red", "red"}},
        {0, "ソルヴィクからの挑戦 1", 1, {"red", "black"}},
        {40, "ALL CLEAR!!", 11, {"red", "red"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        freshCase(true);
        SaveData::setSolvickStage(c.stage);
        // Opened directly so that no frames pass before y0 is read; the swing is timed from the
        // opening.
        SolvickItemDialog::open(*layer, recorder());
        auto* bubble = named("challenge");
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(text("challengeTitle"), c.title);
        EXPECT_EQ(text("challengeGoal"), list.getClearTerms(c.row)->explain);
        const auto* title = static_cast<const Text*>(named("challengeTitle"));
        const auto* goal = static_cast<const Text*>(named("challengeGoal"));
        EXPECT_EQ((Strings{hue(*title), hue(*goal)}), c.hues);
        const double y0 = bubble->y;
        // The swing goes 6 up by 1000 ms, then 12 down in the next 1000 ms, so it crosses its
        // starting place at 1500 ms. In total 60 + 30 + 31 = 121 frames make 2017 ms, just past
        // the lowest point.
        frames(60); // 1000 ms
        EXPECT_NEAR(bubble->y, y0 - 6, 0.2);
        frames(30); // 1500 ms: passing its place on the way down
        EXPECT_NEAR(bubble->y, y0, 0.3);
        frames(31); // 2017 ms: 6 below, resting before it rises again
        EXPECT_NEAR(bubble->y, y0 + 6, 0.3);
    }
}

// The level picks the picture within 1 to 10: level 0 shows picture 1 and level 12 shows picture
// 10. The Vostrel shop shows the same picture at every level.
TEST_F(EventItemShopTest, IosPicturesTakeTheBikeLevelWithinTheTable) {
    struct Case {
        int64_t level;
        const char* wumbel;
        const char* solvick;
    } cases[] = {
        {0, "rider_wumbel1.png", "rider_solvick1.png"},
        {7, "rider_wumbel7.png", "rider_solvick7.png"},
        {12, "rider_wumbel10.png", "rider_solvick10.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        for (size_t i = 0; i < std::size(kShops); ++i) {
            freshCase(false);
            // Both numbers get the same level, so the expectation doesn't depend on which of them
            // a shop reads.
            SaveData::setZenriHaveNo(8, c.level);
            SaveData::setZenriHaveNo(7, c.level);
            open(kShops[i]);
            auto* picture = named("iosPicture");
            ASSERT_NE(picture, nullptr);
            EXPECT_LT(picture->xScale, 0) << "mirrored";
            const char* expected = i == 0 ? "vostrel_map_char.png" : i == 1 ? c.wumbel : c.solvick;
            EXPECT_EQ(imageName(*picture), expected);
        }
    }
}

} // namespace
