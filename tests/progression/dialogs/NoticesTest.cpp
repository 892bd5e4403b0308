// The level-up and charity notices of the chain after a run: what they show, and the common
// dialog they follow, sending only "closed".
#include "core/GameData.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "progression/dialogs/CharityDialog.hpp"
#include "progression/dialogs/LevelupDialog.hpp"

#include <functional>

namespace {

using namespace chaintest;

// Checks the two notices against the save, the stage and the common dialog behaviour. Each test
// sets its input, such as a level or a stage type, and opens the notice with the recorder; it then
// reads what is drawn, lets it grow and taps its button. The growth has to finish before the tap,
// since the button and the back key do nothing until then. Save counts taken before and after show
// that neither notice saves.
class NoticesTest : public ChainDialogTest {};

TEST_F(NoticesTest, LevelupShowsTheLevelReadAtOpenAndWhatItBrought) {
    struct Case {
        int level;
        const char* lastLine;
    } cases[] = {
        {2, "スコアボーナスアップ"},
        {3, "ランキング開放"},
        {4, "スコアボーナスアップ"},
        {100, "スコアボーナスアップ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SaveData::setLevel(c.level);
        // setLevel runs again between this reading and the last check, so the count covers saves
        // and not changed values.
        const int64_t saves = SaveData::saveCount();
        events.clear();
        LevelupDialog::open(*layer, recorder());
        SaveData::setLevel(c.level + 1); // read at open, not later
        frames(kTweenFrames);
        EXPECT_EQ(texts(),
                  (Strings{"LV " + std::to_string(c.level), "体力全回復", "でか玉+30個", c.lastLine, "OK"}));
        EXPECT_EQ(images(), (Strings{"dialog_levelup.png", "button_heart.png", "item_score.png",
                                     "button_kind_run.png", "mydialog_button_black.png"}));
        // The level in large red type, above the rest.
        const Text* lv = textObject("LV " + std::to_string(c.level));
        ASSERT_NE(lv, nullptr);
        EXPECT_EQ(hue(*lv), "red");
        for (const char* other : {"体力全回復", "でか玉+30個", c.lastLine, "OK"})
            EXPECT_GT(lv->fontSize(), textObject(other)->fontSize()) << other;
        ASSERT_TRUE(tapText("OK"));
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        // Backdrop and notice are both gone, not just hidden.
        EXPECT_EQ(layer->numChildren(), 0u);
        EXPECT_EQ(SaveData::saveCount(), saves) << "the notice writes nothing";
    }
    // Not cleared between the levels, so this covers every opening: the level-up notice reports no
    // screen.
    EXPECT_TRUE(screens.empty());
}

TEST_F(NoticesTest, CharityShowsThePictureOfTheStageAndReportsItsScreen) {
    // "nomal" is a stage type of its own spelling that gets the same picture as "normal";
    // "pelbrix" shows its picture twice.
    struct Case {
        const char* stage;
        Strings pictures;
    } cases[] = {
        {"pelbrix",
         {"dialog_back.png", "levelup_pelbrix1.png", "levelup_pelbrix1.png", "mydialog_button_black.png"}},
        {"normal", {"dialog_back.png", "result_normal.png", "mydialog_button_black.png"}},
        {"nomal", {"dialog_back.png", "result_normal.png", "mydialog_button_black.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        GameData::stageType() = c.stage;
        events.clear();
        screens.clear();
        const int64_t saves = SaveData::saveCount();
        CharityDialog::open(*layer, recorder());
        EXPECT_EQ(screens, Strings{"under25000_dialog"});
        EXPECT_EQ(images(), c.pictures);
        // Three shadowed lines: a faint copy behind each.
        const Strings lines{"25,000点未満の君は", "かわいそうだから", "ゼンリをひとつ免除!"};
        Strings shown;
        // The button's text is dropped, which leaves each line twice in a row: the faint copy is a
        // text of its own, and it also counts among the six black colours below.
        for (const auto& t : texts())
            if (t != "ありがとう!") shown.push_back(t);
        EXPECT_EQ(shown, (Strings{lines[0], lines[0], lines[1], lines[1], lines[2], lines[2]}));
        Strings colours = hues();
        colours.pop_back(); // the button's own text
        EXPECT_EQ(colours, Strings(6, "black"));
        frames(kTweenFrames);
        ASSERT_TRUE(tapText("ありがとう!"));
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(SaveData::saveCount(), saves);
    }
    // At the upper corners, one each side.
    GameData::stageType() = "pelbrix";
    CharityDialog::open(*layer, recorder());
    std::vector<double> xs;
    for (const auto& child : static_cast<const Group&>(*layer->child(1)).children())
        if (child->type() == NodeType::Image && imageName(*child) == "levelup_pelbrix1.png") {
            // Positions are relative to the notice's own origin, so -150 is above it and the sign
            // of x tells the side; the left picture comes first among the children.
            EXPECT_LT(child->y, -150);
            xs.push_back(child->x);
        }
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_LT(xs[0], -100);
    EXPECT_GT(xs[1], 100);
}

// Both notices: backdrop and growth, the button and the back key inert while growing, the
// backdrop hidden at once on closing, one "closed" and no "willClose".
TEST_F(NoticesTest, BothFollowTheCommonDialogAndCloseOnce) {
    struct Case {
        const char* name;
        std::function<void(Group&, DialogListener)> open;
        const char* button;
    } cases[] = {
        {"level-up", LevelupDialog::open, "OK"},
        {"charity", CharityDialog::open, "ありがとう!"},
    };
    for (const auto& c : cases)
        for (bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byBackKey ? " by the back key" : " by its button"));
            events.clear();
            c.open(*layer, recorder());
            // Two children, backdrop and notice: anything left over from the pass before would add
            // to the count.
            ASSERT_EQ(layer->numChildren(), 2u);
            auto backdrop = layer->child(0);
            auto group = layer->child(1);
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0.58);
            EXPECT_DOUBLE_EQ(group->xScale, 0.8);
            EXPECT_DOUBLE_EQ(group->alpha, 0.5);
            EXPECT_DOUBLE_EQ(group->x, 320);
            EXPECT_DOUBLE_EQ(group->y, 480);
            frames(10);
            ASSERT_TRUE(tapText(c.button));
            backKey();
            // 13 is made up of the 10 frames above, one kept back for the next step and an
            // allowance for the tap, so this stops just short of the full growth.
            frames(kTweenFrames - 13);
            EXPECT_TRUE(events.empty()) << "inert while growing";
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0.58);
            frames(1);
            EXPECT_DOUBLE_EQ(group->xScale, 1);
            if (byBackKey)
                backKey();
            else
                ASSERT_TRUE(tapText(c.button));
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0) << "hidden at once";
            expectOneClose(c.button, group);
        }
}

} // namespace
