// The next-challenge dialog: heads by the boss flag at the race's edges, the region picture,
// the bike picture, the turning shine, the bob, its share and its one "closed".
#include "progression/dialogs/NextChallengeDialog.hpp"

#include "core/SaveData.hpp"
#include "platform/NativeUi.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace chaintest;
using testsupport::findNamed;

// Opens the next-challenge dialog for pairs of challenge numbers and reads its parts by name:
// texts, pictures and the share button. open() stores the number and the boss flag before the
// dialog opens, since the headings depend on them. Parts are searched in
// NextChallengeDialog::group(), except for the shine, which sits directly on the layer. Tests that
// open more than one dialog close each before the next, so that lookups and events belong to one
// opening.
class NextChallengeDialogTest : public ChainDialogTest {
protected:
    void open(int b, int x, int boss) {
        SaveData::setChallengeNo(x);
        SaveData::setIsBossClear(boss);
        NextChallengeDialog::open(*layer, b, x, recorder());
    }
    DisplayObject* named(const std::string& n) { return findNamed(NextChallengeDialog::group(), n); }
    // "-" stands for a part that is missing or is no text, so a lookup fails as a plain comparison
    // and a case can also expect the part to be absent.
    std::string text(const std::string& n) {
        auto* o = named(n);
        return o && o->type() == NodeType::Text ? static_cast<Text*>(o)->text() : "-";
    }
    std::string image(const std::string& n) {
        auto* o = named(n);
        return o && o->type() == NodeType::Image ? imageName(*o) : "-";
    }
    DisplayObject* shine() {
        for (const auto& c : layer->children())
            if (c->name == "shine") return c.get();
        return nullptr;
    }
    void closeWithOk() {
        frames(kTweenFrames);
        backKey();
        frames(kTweenFrames + 2);
    }
};

TEST_F(NextChallengeDialogTest, TheHeadsAtTheRacesEdges) {
    const std::string city5 = NextChallengeDialog::city(5), city6 = NextChallengeDialog::city(6);
    ASSERT_FALSE(city5.empty());
    // "-" expects no such part, an empty title expects the ending for a beaten rival, and an empty
    // nextName is left unchecked. Rival pictures start over after 288: 294 - 288 = 6 gives
    // rival6.png and 576 - 288 = 288 gives rival288.png.
    struct Case {
        int b, x, boss;
        std::string duelHead, title, nextLine, nextPicture, nextName, beaten, region;
        bool ticket;
        std::string screen;
    } cases[] = {
        {5, 6, 0, city5 + "対決", "", "次回、" + city6 + "対決", "rival/rival6.png", "", "rival/rival5.png",
         "bg_top1.png", false, "nextchallange_dialog/next/6"},
        {6, 7, 1, "-", "突破！", "次のステージは", "-", "", "rival/rival6.png", "bg_top1.png", true,
         "nextchallange_dialog/next/7"},
        {288, 289, 1, "-", "突破！", "次のステージは", "-", "真・全国への道", "rival/rival288.png",
         "bg_top1.png", true, "nextchallange_dialog/next/289"},
        {294, 295, 1, "-", "突破！", "次のステージは", "-", "", "rival/rival6.png", "bg_top1.png", true,
         "nextchallange_dialog/next/295"},
        {576, 577, 1, "-", "突破！", "次のステージは", "-", "??????", "rival/rival288.png", "bg_top1.png",
         true, "nextchallange_dialog/next/577"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        screens.clear();
        events.clear();
        open(c.b, c.x, c.boss);
        EXPECT_EQ(screens, Strings{c.screen});
        EXPECT_EQ(text("duelHead"), c.duelHead);
        EXPECT_TRUE(text("title").ends_with(c.title.empty() ? "に勝利！" : c.title)) << text("title");
        EXPECT_EQ(text("nextLine"), c.nextLine);
        EXPECT_EQ(image("nextPicture"), c.nextPicture);
        if (!c.nextName.empty()) {
            EXPECT_EQ(text("nextName"), c.nextName);
        }
        EXPECT_EQ(image("beaten"), c.beaten);
        EXPECT_EQ(image("region"), c.region);
        EXPECT_EQ(named("ticket") != nullptr, c.ticket);
        closeWithOk();
        EXPECT_EQ(events, Strings{"closed"});
    }
}

TEST_F(NextChallengeDialogTest, TheStopNamesComeFromThePrefectureRows) {
    const auto prefectures = std::get<ChallengeList::Texts>(ChallengeList::get("PREFECTURES"));
    open(6, 7, 1);
    // With six challenges to a stop, the beaten one divided by six gives the row: 6 / 6 = 1 here,
    // then 294 / 6 = 49, 576 / 6 = 96 and 288 / 6 = 48.
    EXPECT_EQ(text("title"), *prefectures.at(1) + "突破！");
    EXPECT_EQ(text("nextName"), *prefectures.at(2));
    closeWithOk();
    open(294, 295, 1);
    EXPECT_EQ(text("title"), *prefectures.at(49) + "突破！");
    closeWithOk();
    open(576, 577, 1);
    EXPECT_EQ(text("title"), *prefectures.at(96) + "突破！");
    closeWithOk();
    open(288, 289, 1);
    EXPECT_EQ(text("title"), *prefectures.at(48) + "突破！");
    closeWithOk();
    const auto rivals = std::get<ChallengeList::Rivals>(ChallengeList::get("RIVALS"));
    open(5, 6, 0);
    EXPECT_EQ(text("title"), rivals.at(5)->name + "に勝利！");
    EXPECT_EQ(text("nextName"), rivals.at(6)->name);
    closeWithOk();
}

TEST(NextChallengeRegionTest, EachStopItsRegionsPicture) {
    // The pairs take the first and last stop of each stretch that shares a picture, such as 15 and
    // 22 for 8, so a shifted bound shows up. 49 runs past the 48 stops of a lap and still gets a
    // picture.
    const std::pair<int, int> cases[] = {{1, 1},  {2, 1},  {3, 5},  {6, 5},  {7, 6},  {10, 6}, {11, 4},
                                         {14, 4}, {15, 8}, {22, 8}, {23, 7}, {27, 7}, {28, 6}, {30, 6},
                                         {31, 5}, {35, 5}, {36, 3}, {42, 3}, {43, 1}, {48, 1}, {49, 1}};
    for (const auto& [p, k] : cases) EXPECT_EQ(NextChallengeDialog::regionPicture(p), k) << p;
}

TEST_F(NextChallengeDialogTest, TheRegionFollowsTheNewCurrentStopInEitherLap) {
    open(12, 13, 0); // stop 3
    EXPECT_EQ(image("region"), "bg_top5.png");
    closeWithOk();
    // 301 - 288 = 13, the first challenge of stop 3 again, so both laps show the same region.
    open(300, 301, 0); // lap 2, stop 3
    EXPECT_EQ(image("region"), "bg_top5.png");
    closeWithOk();
}

TEST_F(NextChallengeDialogTest, TheBikePictureRule) {
    // 1 to 9 pick a player picture and 1001 to 1288 a zenri picture numbered from 1, so 1288 gives
    // zenri288.png. A number outside both ranges, or an unowned 5, falls back to player1.png.
    struct Case {
        int64_t c;
        bool owned;
        const char* picture;
    } cases[] = {
        {1, true, "player1.png"},           {1, false, "player1.png"},   {5, true, "player5.png"},
        {5, false, "player1.png"},          {9, true, "player9.png"},    {1001, true, "zenri/zenri1.png"},
        {1288, true, "zenri/zenri288.png"}, {1289, true, "player1.png"}, {10, true, "player1.png"},
        {0, true, "player1.png"},           {-3, true, "player1.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(NextChallengeDialog::bikePicture(c.c, c.owned), c.picture) << c.c;

    SaveData::setZenriCurrentNo(5);
    SaveData::setZenriHaveNo(5, 2);
    open(5, 6, 0);
    EXPECT_EQ(image("bike"), "player5.png");
    closeWithOk();
    SaveData::setZenriCurrentNo("1007.5");
    open(5, 6, 0);
    EXPECT_EQ(image("bike"), "player1.png") << "a value that is no whole number";
    closeWithOk();
}

TEST_F(NextChallengeDialogTest, TheBikeBobsUntilTheCloseBegins) {
    open(5, 6, 0);
    ASSERT_NE(named("bike"), nullptr);
    const ObjectPtr bike = named("bike")->shared_from_this(); // kept past the dialog's removal
    const double y0 = bike->y;
    // y grows downwards, so the lowest point is the largest y. From 5 above to 3 below the start
    // is 8 units, the limit used after closing.
    double lowest = y0, highest = y0;
    for (int i = 0; i < 72; ++i) { // two cycles of 600 ms
        frames(1);
        lowest = std::max(lowest, bike->y);
        highest = std::min(highest, bike->y);
    }
    EXPECT_DOUBLE_EQ(highest, y0 - 5);
    EXPECT_DOUBLE_EQ(lowest, y0 + 3);
    backKey();
    const double at = bike->y;
    // 13 frames are about 217 ms, time for the bob tween under way to end; after that the bike
    // must hold still for 14 more.
    frames(13);
    EXPECT_LE(std::abs(bike->y - at), 8.0) << "at most the tween under way ends";
    const double after = bike->y;
    frames(14);
    EXPECT_DOUBLE_EQ(bike->y, after) << "no new step starts";
}

TEST_F(NextChallengeDialogTest, TheShineTurnsSixtyDegreesASecondAtEitherRate) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        // A fresh game at that rate, since the rate factor is read once.
        layer.reset();
        restart();
        rt->setFps(fps);
        ctx = std::make_unique<core::GameContext>();
        SaveData::init();
        layer = Group::create(&rt->stage());
        open(5, 6, 0);
        auto* s = shine();
        ASSERT_NE(s, nullptr);
        const double start = s->rotation;
        // One second at either rate: 2 degrees a frame at 30, 1 degree at 60. The small tolerance
        // is for the sum of many steps.
        frames(fps);
        EXPECT_NEAR(s->rotation - start, 60, 1e-9);
        closeWithOk();
        EXPECT_EQ(shine(), nullptr);
    }
}

TEST_F(NextChallengeDialogTest, ShareShowsTheAlertWithoutAServiceAndTheDialogStays) {
    open(5, 6, 0);
    frames(kTweenFrames);
    auto* share = named("share");
    ASSERT_NE(share, nullptr);
    const auto b = share->contentBounds();
    // Began and Ended fall in separate frames at the centre of the button, so the game handles a
    // press and then a release.
    rt->queueTouch(TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1);
    rt->queueTouch(TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1);
    EXPECT_TRUE(rt->nativeAlert().isShowing());
    rt->nativeAlert().pressButton();
    EXPECT_TRUE(NextChallengeDialog::isOpen());
    EXPECT_TRUE(events.empty());
}

} // namespace
