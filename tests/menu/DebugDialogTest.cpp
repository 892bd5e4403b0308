// The debug panel: nothing but its close button in the shipped build; with the switch on, the
// six buttons act on the record at once, save it and refresh the menu.
#include "menu/DebugDialog.hpp"

#include "core/GameConst.hpp"
#include "menu/MenuDialogRig.hpp"
#include "services/MenuRefreshers.hpp"

namespace {

using namespace menutest;

// Logs each call and its argument as one string, so a case can compare the whole sequence with a
// list: a refill from 4 lives to 7 reads "addLife 3".
struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(Strings& c) : calls(c) {}
    void updateDekatama() override { calls.push_back("updateDekatama"); }
    void addLife(int n) override { calls.push_back("addLife " + std::to_string(n)); }
    Strings& calls;
};

class DebugDialogTest : public MenuDialogTest {
protected:
    DebugDialogTest() { services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(menuCalls)); }
    void TearDown() override {
        // The tests force the switch one way or the other; passing no value drops that choice
        // before the base class takes the rig down.
        SystemUtility::setDebugMode(std::nullopt);
        MenuDialogTest::TearDown();
    }
    Strings menuCalls;
};

TEST_F(DebugDialogTest, TheShippedBuildShowsOnlyTheCloseButton) {
#ifndef VELKARO_DEBUG_MODE
    EXPECT_FALSE(SystemUtility::DEBUG_MODE);
    EXPECT_FALSE(SystemUtility::debugMode());
#endif
    // Forced off here so that the rest of the test holds in a build with VELKARO_DEBUG_MODE
    // defined as well.
    SystemUtility::setDebugMode(false);
    DebugDialog::open(*layer, recorder());
    EXPECT_TRUE(texts().empty());
    EXPECT_NE(findNamed(*layer, "close"), nullptr);
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
}

TEST_F(DebugDialogTest, EachButtonActsAtOnceSavesAndRefreshesTheMenu) {
    struct Record {
        int64_t gems, level, lives, pointTime;
        bool operator==(const Record&) const = default;
    };
    // The rows sit on the limits: 0 gems minus 30 stays 0, the level stays within 1 and 100, and a
    // life is taken from 6 or 2 but not from 1 or from the full 7. A refill adds what is missing,
    // 7 - 4 = 3, and zeroes pointTime; at 7 it changes nothing and tells the menu nothing.
    struct Case {
        const char* button;
        Record before, after;
        Strings menu;
    } cases[] = {
        {"でか玉30個プラス", {0, 5, 3, 99}, {30, 5, 3, 99}, {"updateDekatama"}},
        {"でか玉30個マイナス", {30, 5, 3, 99}, {0, 5, 3, 99}, {"updateDekatama"}},
        {"でか玉30個マイナス", {0, 5, 3, 99}, {0, 5, 3, 99}, {"updateDekatama"}},
        {"レベル１プラス", {0, 1, 3, 99}, {0, 2, 3, 99}, {}},
        {"レベル１プラス", {0, 100, 3, 99}, {0, 100, 3, 99}, {}},
        {"レベル１マイナス", {0, 100, 3, 99}, {0, 99, 3, 99}, {}},
        {"レベル１マイナス", {0, 1, 3, 99}, {0, 1, 3, 99}, {}},
        {"ライフ回復", {0, 5, 4, 99}, {0, 5, 7, 0}, {"addLife 3"}},
        {"ライフ回復", {0, 5, 1, 99}, {0, 5, 7, 0}, {"addLife 6"}},
        {"ライフ回復", {0, 5, 7, 99}, {0, 5, 7, 99}, {}},
        {"ライフを1つ減らす", {0, 5, 1, 99}, {0, 5, 1, 99}, {}},
        {"ライフを1つ減らす", {0, 5, 2, 99}, {0, 5, 1, 99}, {}},
        {"ライフを1つ減らす", {0, 5, 6, 99}, {0, 5, 5, 99}, {}},
        {"ライフを1つ減らす", {0, 5, 7, 99}, {0, 5, 7, 99}, {}},
    };
    SystemUtility::setDebugMode(true);
    // The fallback of -1 appears in no row, so a field that can't be read as a number fails the
    // comparison.
    auto read = [] {
        return Record{SaveData::getLotGemNum().toInt(-1), SaveData::getLevel().toInt(-1),
                      SaveData::getLife().toInt(-1), SaveData::getLifeTime().toInt(-1)};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.before.gems) + "/" +
                     std::to_string(c.before.level) + "/" + std::to_string(c.before.lives));
        // The panel stays open after a tap, so the last case's panel has to go before the next one
        // opens.
        layer->removeAll();
        menuCalls.clear();
        SaveData::setLotGemNum(c.before.gems);
        SaveData::setLevel(c.before.level);
        SaveData::setLife(c.before.lives);
        SaveData::setLifeTime(c.before.pointTime);
        // Puts the starting values in the file; if the button changed memory alone, the reload
        // below would bring these back.
        SaveData::save();
        DebugDialog::open(*layer, recorder());
        frames(1);
        ASSERT_TRUE(tapText(c.button)) << "acts while the panel grows";
        EXPECT_EQ(read(), c.after);
        EXPECT_EQ(menuCalls, c.menu);
        // Resets the record in memory first, so what is read next comes from the file.
        SaveData::init();
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(read(), c.after) << "saved";
    }
    // No toast, and the panel stays.
    EXPECT_NE(findNamed(*layer, DebugDialog::NAME), nullptr);
    EXPECT_EQ(texts().size(), std::size(DebugDialog::ACTIONS));
}

} // namespace
