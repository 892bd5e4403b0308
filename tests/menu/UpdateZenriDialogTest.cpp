// The roster: the details of bikes and characters, which entries take taps, where the grid
// opens, the skill lines from the level rows, the change of bike, drags and a tap while closing.
#include "menu/UpdateZenriDialog.hpp"
#include "core/Toast.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "events/pelbrix/PelbrixLevelList.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "events/vostrel/VostrelLevelList.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "menu/CharacterRows.hpp"
#include "menu/MenuDialogRig.hpp"
#include "platform/ScrollView.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

namespace {

using namespace menutest;

constexpr int kGridFrames = 2;    // past the 11 ms
constexpr int kScrollFrames = 20; // past the 300 ms scroll

// services::install takes the spy's ownership, so the count is kept in an int of the fixture,
// which the tests can still read.
struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(int& n) : zenri(n) {}
    void updateZenri() override { ++zenri; }
    int& zenri;
};

class UpdateZenriDialogTest : public MenuDialogTest {
protected:
    // The members pages and zenri are initialised before this body runs, so the spies can hold
    // references to them.
    UpdateZenriDialogTest() {
        Toast::createLayer();
        services::install<services::Social>(std::make_unique<PageSpy>(pages));
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(zenri));
        services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>(false));
        services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
        services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
        services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
        services::install<services::PelbrixLevels>(std::make_unique<events::PelbrixLevels>());
    }
    // Returns only after the frames in which the grid is built, so that entry() finds something.
    void openRoster() {
        UpdateZenriDialog::open(*layer, recorder());
        frames(kGridFrames);
    }
    // Null until the grid is built. Bikes go by their own number and characters by 1000 plus
    // theirs, so character 3 is "entry1003".
    DisplayObject* entry(int b) { return testsupport::findNamed(layer.get(), "entry" + std::to_string(b)); }
    // A tap on the entry; false when it is not in the grid.
    bool tapEntry(int b) {
        auto* e = entry(b);
        if (e) tapCentre(*e);
        return e != nullptr;
    }
    // A missing object gives "?", which keeps it apart from a line that is there but empty, as for
    // a locked ridden bike.
    std::string text(const std::string& name) {
        auto* t = testsupport::findNamed(layer.get(), name);
        return t ? static_cast<Text*>(t)->text() : "?";
    }
    std::string action() {
        auto* b = static_cast<DrawUtility::Button*>(testsupport::findNamed(layer.get(), "action"));
        return b && b->text ? b->text->text() : "?";
    }
    // The grid scrolled at once so that the entry's row is on top.
    void showRowOf(int b) {
        // gridIndex counts from 1 with five entries to a row, so adding 4 rounds the division up.
        // Index 50 gives 54 / 5 = row 10, and nine rows of 120 px above it make a scroll of -1080.
        const int row = (UpdateZenriDialog::gridIndex(b) + 4) / 5;
        static_cast<ScrollView*>(UpdateZenriDialog::grid())
            ->scrollToPosition(std::nullopt, -(row - 1) * 120.0, 0);
        frames(1);
    }
    double scrollY() { return static_cast<ScrollView*>(UpdateZenriDialog::grid())->scrollY(); }

    Strings pages;
    int zenri = 0;
};

// Opens the dialog without openRoster, because the detail and the button have to be checked before
// the grid exists.
TEST_F(UpdateZenriDialogTest, AFreshRecordRidesBikeOneAndOwnsTheVostrelBike) {
    UpdateZenriDialog::open(*layer, recorder());
    EXPECT_EQ(pages, Strings{"mainMap"});
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.96);
    EXPECT_EQ(text("nameLine"), "ふつうのチャリ LV.1") << "the ridden bike's detail at once";
    EXPECT_EQ(action(), "選択中");
    EXPECT_EQ(entry(1), nullptr) << "the grid comes 11 ms later";
    frames(kGridFrames);
    ASSERT_TRUE(tapEntry(6));
    EXPECT_EQ(text("nameLine"), "ヴォストレル LV.1");
    EXPECT_EQ(text("skillLine"), "土鍋ボーナスが10%増加");
    EXPECT_EQ(action(), "変更する");
    // The true result only says that the entry is in the grid. That the tap was ignored shows in
    // the name line, which still has bike 6.
    EXPECT_TRUE(tapEntry(2));
    EXPECT_EQ(text("nameLine"), "ヴォストレル LV.1") << "an unowned bike takes no taps";
    EXPECT_EQ(countImages(*layer, "player6.png"), 2);
}

// A character is met when its number is not above the race position: at 288 character 288 already
// counts, at 1 character 2 does not. Met but not owned, it shows its details at LV.0 and cannot be
// chosen.
TEST_F(UpdateZenriDialogTest, TheRacePositionDecidesWhichCharactersAreMet) {
    struct Case {
        int position, character;
        bool tappable;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 2, false}, Case{300, 288, true}, Case{288, 288, true}}) {
        SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.character));
        SaveData::setChallengeNo(c.position);
        openRoster();
        // The tap goes to a place on the screen, so an entry far down the grid has to be scrolled
        // into view first.
        showRowOf(1000 + c.character);
        ASSERT_TRUE(tapEntry(1000 + c.character));
        if (c.tappable) {
            EXPECT_EQ(text("nameLine"), CharacterRows::name(c.character) + " LV.0");
            EXPECT_EQ(text("description"), "挑戦者で登場するゼンリ");
            EXPECT_EQ(text("skillLine"), "まだ能力はなさそうだ。");
            EXPECT_EQ(action(), "選択不可");
        } else {
            // An unmet character leaves the detail as the opening set it, on the ridden bike 1.
            EXPECT_EQ(text("nameLine"), "ふつうのチャリ LV.1");
        }
        ASSERT_TRUE(tapNamed("close"));
        // The old dialog has to be gone before the next case opens one, or findNamed could meet
        // two entries of the same name.
        frames(kTweenFrames);
    }
}

// Rows one to four open unscrolled, and from the fifth on the ridden row comes to the top. Index
// 50 is row 10, so bike 1040 opens at -1080. Bike 1010 still gives 0, while 1011, the first of the
// next row, gives -480 although it gets no level here.
TEST_F(UpdateZenriDialogTest, TheGridOpensAtTheRiddenBikesRowBelowTheFourth) {
    EXPECT_EQ(UpdateZenriDialog::gridIndex(1040), 50);
    struct Case {
        int ridden;
        double y;
    };
    SaveData::setZenriHaveNo(7, 1);
    SaveData::setZenriHaveNo(1040, 1);
    SaveData::setZenriHaveNo(1010, 1);
    for (const Case& c : {Case{1040, -9 * 120.0}, Case{7, 0}, Case{1010, 0}, Case{1011, -4 * 120.0}}) {
        SCOPED_TRACE(c.ridden);
        SaveData::setZenriCurrentNo(c.ridden);
        openRoster();
        // The opening scroll is animated, so the position is read only once it has ended.
        frames(kScrollFrames);
        EXPECT_DOUBLE_EQ(scrollY(), c.y);
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
    }
}

// Bike 5 runs through three levels to show that its seconds follow the level, with a decimal only
// where one is needed.
TEST_F(UpdateZenriDialogTest, SkillLinesComeFromTheLevelRows) {
    struct Case {
        int bike, level;
        std::string line;
    };
    for (const Case& c :
         {Case{2, 1, "金のでか玉が出る確率少しアップ"}, Case{3, 1, "ペスカの出現が確率減少"},
          Case{4, 1, "大きな土鍋の出現率アップ"}, Case{5, 1, "巨大化:5秒"}, Case{5, 11, "巨大化:10.2秒"},
          Case{5, 40, "巨大化:13秒"}, Case{6, 99, "土鍋ボーナスが"}, Case{9, 2, "大きくなる時間:4.5秒"},
          Case{9, 1, "大きくなる時間:4秒"}}) {
        SCOPED_TRACE(std::to_string(c.bike) + " LV." + std::to_string(c.level));
        SaveData::setZenriHaveNo(c.bike, c.level);
        openRoster();
        ASSERT_TRUE(tapEntry(c.bike));
        // Only the start of the line is compared, which lets the row for bike 6 leave out its
        // percentage. Where the expected text ends in 秒 the whole number is still fixed: 4秒 does
        // not match 4.5秒.
        EXPECT_EQ(text("skillLine").rfind(c.line, 0), 0u) << text("skillLine");
        EXPECT_EQ(action(), "変更する");
        ASSERT_TRUE(tapNamed("close"));
        frames(kTweenFrames);
    }
    EXPECT_EQ(UpdateZenriDialog::seconds(4500), "4.5");
    EXPECT_EQ(UpdateZenriDialog::seconds(5000), "5");
}

// The name line is empty, not "?", so the text object exists and a locked bike simply has nothing
// written in it. The button depends on the ridden number alone.
TEST_F(UpdateZenriDialogTest, TheRiddenBikeReadsChosenEvenWhenLocked) {
    SaveData::setZenriCurrentNo(1005); // not owned, unmet
    openRoster();
    EXPECT_EQ(text("nameLine"), "");
    EXPECT_EQ(action(), "選択中");
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);
    SaveData::setZenriCurrentNo(50); // no such bike: bike 1
    openRoster();
    EXPECT_EQ(text("nameLine"), "ふつうのチャリ LV.1");
    EXPECT_EQ(action(), "選択中");
}

TEST_F(UpdateZenriDialogTest, ChangingTheBikeSavesRefreshesAndToasts) {
    SaveData::setZenriHaveNo(1003, 1);
    // Position 5 is past character 3, so the entry is met as well as owned.
    SaveData::setChallengeNo(5);
    openRoster();
    ASSERT_TRUE(tapEntry(1003));
    EXPECT_EQ(text("nameLine"), CharacterRows::name(3) + " LV.1");
    EXPECT_EQ(text("skillLine"), CharacterRows::skillExplain(3));
    ASSERT_TRUE(tapText("変更する"));
    EXPECT_EQ(action(), "選択中");
    EXPECT_EQ(zenri, 1);
    EXPECT_EQ(toasts(), Strings{"変更しました！"});
    // Puts another bike in memory, so that the load below can bring back 1003 only if the change
    // was really stored.
    SaveData::setZenriCurrentNo(1);
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getZenriCurrentNo().toInt(), 1003);
    ASSERT_TRUE(tapText("選択中"));
    EXPECT_EQ(zenri, 1) << "the chosen bike's button does nothing";
}

// The finger goes up in steps, one to a frame: 5 px stays under the limit, 20 px passes it and 80
// px goes on scrolling. After that the release must not count as a tap on entry 6, so the detail
// stays on bike 1.
TEST_F(UpdateZenriDialogTest, AVerticalDragScrollsWithoutADetail) {
    openRoster();
    auto* e = entry(6);
    ASSERT_NE(e, nullptr);
    const auto b = e->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    rt->queueTouch(TouchPhase::Began, x, y);
    frames(1);
    rt->queueTouch(TouchPhase::Moved, x, y - 5);
    frames(1);
    EXPECT_DOUBLE_EQ(scrollY(), 0) << "not past 10 px";
    rt->queueTouch(TouchPhase::Moved, x, y - 20);
    frames(1);
    rt->queueTouch(TouchPhase::Moved, x, y - 80);
    frames(1);
    rt->queueTouch(TouchPhase::Ended, x, y - 80);
    frames(1);
    EXPECT_LT(scrollY(), 0);
    EXPECT_EQ(text("nameLine"), "ふつうのチャリ LV.1");
}

TEST_F(UpdateZenriDialogTest, ATapWhileClosingLeavesTheShrinkAlone) {
    openRoster();
    ASSERT_TRUE(tapNamed("close"));
    // No frame has run since the close, so the entry is still there to be hit. On an open roster
    // the same tap would show bike 6.
    ASSERT_TRUE(tapEntry(6));
    EXPECT_EQ(text("nameLine"), "ふつうのチャリ LV.1");
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

} // namespace
