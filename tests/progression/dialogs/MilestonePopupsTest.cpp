// The station and South Pole popups: the rung they store, what they show, and their timing.
#include "progression/NankyokuList.hpp"
#include "progression/StationList.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "progression/dialogs/NankyokuDialog.hpp"
#include "progression/dialogs/YamanotesenDialog.hpp"

#include <functional>

namespace {

using namespace chaintest;

// Opens the station and South Pole popups straight on the test layer, with no run before them, and
// checks both what they show and what lands in the save. Each test writes a distance first and
// then opens, because the popup works out its rung from the saved distance and stores it while it
// still grows. Texts and pictures are read before OK, since closing takes the popup off the layer.
// Tests that hold for both popups run over a shared table of cases.
class MilestonePopupsTest : public ChainDialogTest {
protected:
    void SetUp() override {
        StationList::init();
        NankyokuList::init();
    }
    // Opens, lets it grow, reads what it shows, and closes it by OK.
    Strings showAndClose(const std::function<void(Group&, DialogListener)>& open) {
        events.clear();
        open(*layer, recorder());
        frames(kTweenFrames);
        Strings shown = texts();
        EXPECT_TRUE(tapText("OK"));
        frames(kTweenFrames);
        // Compared as a whole list, so a second "closed" or an added "willClose" fails as well as
        // a missing one.
        EXPECT_EQ(events, Strings{"closed"});
        return shown;
    }
};

TEST_F(MilestonePopupsTest, TheStationPopupStoresAndShowsTheRungOfTheBestNoMissDistance) {
    // The distance line gives the rung's own distance, not the best: 1250 reads 1200m and 1950
    // reads 1900m. It is no rounding to hundreds, as 540 and 648 show unchanged. Those two also
    // fix the lower bound, where a best equal to a rung's distance reaches it.
    struct Case {
        int64_t stored, distance;
        int rung;
        const char* headline;
        const char* picture;
        const char* distanceLine;
        const char* bonusLine;
    } cases[] = {
        // A best raised from 500 m to 1250 m.
        {0, 1250, 4, "NEO上野まで到着", "04_ueno.png", "ミスせずに1200m走った!", "スコアボーナス2.8%発生!"},
        // Stored at 3, then past row 7 at once: one popup, the highest rung.
        {3, 1950, 7, "NEO西日暮里まで到着", "07_nishinippori.png", "ミスせずに1900m走った!",
         "スコアボーナス4.2%発生!"},
        {0, 4800, 30, "NEO有楽町まで到着", "30_yurakucho.png", "ミスせずに4800m走った!",
         "スコアボーナス15.9%発生!"},
        {0, 540, 1, "NEO神田まで到着", "01_kanda.png", "ミスせずに540m走った!", "スコアボーナス1.5%発生!"},
        {0, 648, 2, "NEO秋葉原まで到着", "02_akihabara.png", "ミスせずに648m走った!",
         "スコアボーナス1.7%発生!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        SaveData::setStation(c.stored);
        SaveData::setNoMissDistance(c.distance);
        SaveData::setFlgYamanotesen(1);
        const Strings shown = showAndClose(YamanotesenDialog::open);
        EXPECT_EQ(shown, (Strings{"-山手線一周チャレンジ-", c.headline, c.distanceLine, c.bonusLine, "OK"}));
        EXPECT_EQ(SaveData::getStation().toInt(-1), c.rung);
        EXPECT_EQ(SaveData::getFlgYamanotesen().toInt(-1), 1) << "the flag stays as the run set it";
    }
    // The last case left rung 2 in the save; 1250 m raises it to 4, so the picture must be the one
    // of the new rung.
    SaveData::setNoMissDistance(1250);
    YamanotesenDialog::open(*layer, recorder());
    EXPECT_EQ(images(),
              (Strings{"dialog_back.png", "04_ueno.png", "badge.png", "mydialog_button_black.png"}));
    EXPECT_TRUE(screens.empty());
}

TEST_F(MilestonePopupsTest, TheStartingRungShowsTheTitleLogoSmallerThanAStation) {
    // Returns the name and width of the first picture that is not the panel. The search stops
    // there, since the badge and the button come later among the images and would replace it.
    auto pictureOf = [this](int64_t distance) {
        SaveData::setNoMissDistance(distance);
        YamanotesenDialog::open(*layer, recorder());
        const auto& g = static_cast<const Group&>(*layer->child(1));
        std::pair<std::string, double> out;
        for (const auto& child : g.children())
            if (child->type() == NodeType::Image && imageName(*child) != "dialog_back.png") {
                const auto b = child->contentBounds();
                out = {imageName(*child), b.xMax - b.xMin};
                break;
            }
        // Closed before returning; otherwise the second call would find the first popup still at
        // child 1 and read its picture.
        frames(kTweenFrames);
        tapText("OK");
        frames(kTweenFrames);
        return out;
    };
    const auto logo = pictureOf(100);
    const auto sign = pictureOf(600);
    EXPECT_EQ(logo.first, "title_ja.png");
    EXPECT_EQ(sign.first, "01_kanda.png");
    EXPECT_LT(logo.second, sign.second);
}

TEST_F(MilestonePopupsTest, TheSouthPolePopupStoresAndShowsTheRungOfTheTotalDistance) {
    // The save holds metres and the line shows kilometres, so 16000 reads 16km and 600 reads
    // 0.6km. Beyond the last row the rung stays at 56 with that row's 15120km. The last case
    // follows a larger total, so the stored rung drops from 56 to 1: it follows the distance and
    // is not kept at its highest.
    struct Case {
        int64_t distance;
        int rung;
        const char* distanceLine;
        const char* bonusLine;
    } cases[] = {
        {16000, 2, "累計で16kmを走った!", "スコアボーナス2.1%発生!"},
        {15120000, 56, "累計で15120kmを走った!", "スコアボーナス25.7%発生!"},
        {99999999, 56, "累計で15120kmを走った!", "スコアボーナス25.7%発生!"},
        {600, 1, "累計で0.6kmを走った!", "スコアボーナス1.5%発生!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        SaveData::setTotalDistance(c.distance);
        SaveData::setFlgNankyoku(1);
        const Strings shown = showAndClose(NankyokuDialog::open);
        EXPECT_EQ(shown,
                  (Strings{"-目指せ南極への道のり-", std::string(NankyokuList::getData(c.rung)->comment),
                           "距離達成!", c.distanceLine, c.bonusLine, "OK"}));
        EXPECT_EQ(SaveData::getNankyoku().toInt(-1), c.rung);
        EXPECT_EQ(SaveData::getFlgNankyoku().toInt(-1), 1);
    }
    NankyokuDialog::open(*layer, recorder());
    EXPECT_EQ(images(), (Strings{"dialog_back.png", "achievement_ja.png", "mydialog_button_black.png"}));
    EXPECT_TRUE(screens.empty());
}

TEST_F(MilestonePopupsTest, TheLinesTakeTheirColoursAndTheBadgeSitsTopLeft) {
    SaveData::setNoMissDistance(1250);
    YamanotesenDialog::open(*layer, recorder());
    Strings shown = hues();
    shown.pop_back(); // the button's own text
    EXPECT_EQ(shown, (Strings{"black", "red", "black", "blue"}));
    const auto& g = static_cast<const Group&>(*layer->child(1));
    const auto panel = g.child(0)->contentBounds();
    // Set inside the loop, since without a badge the position checks would not run and the test
    // would pass.
    bool badge = false;
    for (const auto& child : g.children())
        if (child->type() == NodeType::Image && imageName(*child) == "badge.png") {
            badge = true;
            const auto b = child->contentBounds();
            EXPECT_LT(b.xMin, panel.xMin + 60);
            EXPECT_LT(b.yMin, panel.yMin + 60);
        }
    EXPECT_TRUE(badge);
    frames(kTweenFrames);
    ASSERT_TRUE(tapText("OK"));
    frames(kTweenFrames);

    SaveData::setTotalDistance(16000);
    NankyokuDialog::open(*layer, recorder());
    shown = hues();
    shown.pop_back();
    EXPECT_EQ(shown, (Strings{"black", "red", "red", "black", "blue"}));
}

// Storing the rung of the distance again, as after a restart, changes nothing.
TEST_F(MilestonePopupsTest, StoringTheSameRungAgainChangesNothing) {
    SaveData::setNoMissDistance(1250);
    SaveData::setStation(4);
    showAndClose(YamanotesenDialog::open);
    EXPECT_EQ(SaveData::getStation().toInt(-1), 4);
    showAndClose(YamanotesenDialog::open);
    EXPECT_EQ(SaveData::getStation().toInt(-1), 4);
}

// One row per popup, so that a test can drive both through the same steps. reach must run before
// open, as it writes the distance the rung comes from; stored reads the rung back.
struct PopupCase {
    const char* name;
    std::function<void(Group&, DialogListener)> open;
    std::function<void()> reach; // a distance past a rung
    std::function<int64_t()> stored;
};

const PopupCase kPopups[] = {
    {"station", YamanotesenDialog::open, [] { SaveData::setNoMissDistance(1250); },
     [] { return SaveData::getStation().toInt(-1); }},
    {"south pole", NankyokuDialog::open, [] { SaveData::setTotalDistance(16000); },
     [] { return SaveData::getNankyoku().toInt(-1); }},
};

TEST_F(MilestonePopupsTest, TheRungIsSavedWhileThePopupStillGrows) {
    for (const auto& c : kPopups) {
        SCOPED_TRACE(c.name);
        SaveData::init();
        c.reach();
        // Saved with the distance but before the popup opens: the file has no new rung yet, so
        // finding it after the restart shows that opening the popup wrote it.
        SaveData::save();
        c.open(*layer, recorder());
        frames(5);
        // The game stops before OK: a new launch finds the rung.
        layer.reset();
        restart();
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(c.stored(), c.name == std::string("station") ? 4 : 2);
        // The old layer went with the old stage, so the next pass needs a new one to open its
        // popup on.
        layer = Group::create(&rt->stage());
    }
}

TEST_F(MilestonePopupsTest, OkWorksWhileGrowingAndOnlyOnce) {
    for (const auto& c : kPopups)
        for (bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byBackKey ? " by the back key" : " by OK"));
            events.clear();
            c.reach();
            c.open(*layer, recorder());
            auto backdrop = layer->child(0);
            auto group = layer->child(1);
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0.58);
            EXPECT_DOUBLE_EQ(group->xScale, 0.8);
            EXPECT_DOUBLE_EQ(group->alpha, 0.5);
            // Well inside the growth: these popups must take OK and the back key before they have
            // reached full size.
            frames(5);
            if (byBackKey)
                backKey();
            else
                ASSERT_TRUE(tapText("OK"));
            EXPECT_DOUBLE_EQ(backdrop->alpha, 0) << "transparent at once";
            expectOneClose("OK", group);
        }
}

} // namespace
