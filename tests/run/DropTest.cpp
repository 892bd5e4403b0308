/*
 * Checks what Game::getDrop makes of a rider's gem event: the points it returns, the texts it
 * floats over the rider and the colours of the big gem slots. The tests that need a scene start a
 * run on a fake player, then build events with drop() and hand them over directly. Excitement,
 * landing count and the number of big gems held are not part of the event. They are read from the
 * course, the player and GameData, so a test must set them before the call.
 */
#include "run/GameEnv.hpp"

#include "core/MultiLanguage.hpp"
#include "run/GameDrop.hpp"
#include "run/Terms.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gametest;
using CharaManager::RiderEvent;

// Three landings or more give 100 whatever the excitement. Below that the excitement decides, with
// 70 itself on the upper side: 70 gives 20 and 69.9 still gives 15.
TEST(DropPoints, GemMultiplier) {
    struct Case {
        double excitement;
        int landingCount;
        int m;
    };
    const Case cases[] = {{80, 3, 100}, {69, 3, 100}, {0, 7, 100},   {70, 2, 20},
                          {100, 0, 20}, {69, 2, 15},  {69.9, 0, 15}, {0, 0, 15}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.excitement << " / " << k.landingCount);
        EXPECT_EQ(Game::gemMultiplier(k.excitement, k.landingCount), k.m);
    }
}

// Grades stop rising at 5, so a chain of 7 reads the same as one of 5.
TEST(DropPoints, GradeTexts) {
    const std::pair<int, const char*> cases[] = {{1, "tip_grade_good"},      {2, "tip_grade_nice"},
                                                 {3, "tip_grade_great"},     {4, "tip_grade_wonderful"},
                                                 {5, "tip_grade_excellent"}, {7, "tip_grade_excellent"}};
    for (const auto& [n, key] : cases) EXPECT_EQ(Game::gradeKey(n), key) << n;
}

// Fills just the fields that a plain drop needs; colour, chain and bonus fields keep their
// defaults until a test sets them. The points given here are multiplied later: 10 become 150 at a
// multiplier of 15.
RiderEvent drop(const std::string& type, int points) {
    RiderEvent ev;
    ev.action = "getDrop";
    ev.type = type;
    ev.getDropNum = points;
    return ev;
}

// 10 points at excitement 69 give 10*15 = 150, and at 70 they give 10*20 = 200.
TEST(DropPoints, PointsFollowTheCoursesExcitement) {
    GameEnv env;
    auto& scene = env.startRun();
    auto& course = *scene.course();
    const std::pair<double, int64_t> cases[] = {{69, 150}, {70, 200}, {90, 200}};
    for (const auto& [excitement, points] : cases) {
        course.state().excitement = excitement;
        EXPECT_EQ(Game::getDrop(scene, drop("normal", 10)), points) << excitement;
    }
    EXPECT_EQ(Game::getDrop(scene, drop("big", 0)), 0) << "the pot's closing event brings no points";
}

TEST(DropPoints, TheLandingComboAndTheHeadComeFromTheRunsPlayer) {
    GameEnv env;
    auto& scene = env.startRun();
    // Kept just under 70, so that the jump from 150 to 1000 can come from the landing count alone.
    scene.course()->state().excitement = 69;
    const std::pair<int, int64_t> cases[] = {{0, 150}, {2, 150}, {3, 1000}, {7, 1000}};
    for (const auto& [landings, points] : cases) {
        env.player->landings = landings;
        EXPECT_EQ(Game::getDrop(scene, drop("normal", 10)), points) << landings;
    }

    // A chain's grade pops up half the drawn rider's height and 20 more above its centre.
    env.player->height = 60;
    RiderEvent ev = drop("last", 10);
    ev.isAllGet = true;
    Game::getDrop(scene, ev);
    // The label just added is the layer's newest child. The reference points into the child list,
    // so add nothing to the layer before the checks below.
    const auto& last = scene.hudLayer()->children().back();
    double cx = 0, cy = 0, hx = 0, hy = 0;
    // The rider and the label live in different layers, so the expected point goes through content
    // coordinates. With height 60 it lies 60/2+20 = 50 above the rider.
    CourseManager::worldFields(*scene.world())
        .charaLayer->localToContent(env.player->x(), env.player->y() - 30 - 20, cx, cy);
    scene.hudLayer()->contentToLocal(cx, cy, hx, hy);
    EXPECT_NEAR(last->x, hx, 1e-6);
    EXPECT_NEAR(last->y, hy, 1e-6);
}

// The texts shown in the HUD layer right now.
std::vector<std::string> hudTexts(Game::GameScene& scene) {
    std::vector<std::string> out;
    collectTexts(*scene.hudLayer(), out);
    return out;
}

// Matches a whole text and not a part of one, so the caller must build the full label, number
// included.
bool shows(Game::GameScene& scene, const std::string& text) {
    auto all = hudTexts(scene);
    return std::count(all.begin(), all.end(), text) > 0;
}

TEST(DropTexts, ConnectBonusAndChainGradeFloatOverTheRider) {
    GameEnv env;
    auto& scene = env.startRun();
    CourseManager::updateZenriExp(0, 1);
    // The count is compared with this starting value, so the test does not depend on what it was
    // before.
    const int good = CharaManager::getTermsCount("termsGood").value_or(0);

    RiderEvent ev = drop("last", 110);
    ev.connectBonus = 2;
    ev.isAllGet = true;
    // A chain of 7 picks the top grade, and getPoint is the number printed after it.
    ev.getNum = 7;
    ev.getPoint = 100;
    Game::getDrop(scene, ev);
    const std::string connect = MultiLanguage::get("tip_connect_bonus") + "800";
    const std::string grade = MultiLanguage::get("tip_grade_excellent") + "100";
    EXPECT_TRUE(shows(scene, connect));
    EXPECT_TRUE(shows(scene, grade));
    EXPECT_EQ(CourseManager::getZenriExp(), 1);
    EXPECT_EQ(CharaManager::getTermsCount("termsGood").value_or(0), good + 1);

    // Above the rider's head on screen, popping up and then leaving.
    std::shared_ptr<DrawUtility::ShadowText> label;
    // Other children of the layer fail the cast and are skipped. The shared pointer keeps the
    // label alive after it leaves the layer, so its y and removal can still be read.
    for (const auto& c : scene.hudLayer()->children())
        if (auto t = std::dynamic_pointer_cast<DrawUtility::ShadowText>(c); t && t->front->text() == grade)
            label = t;
    ASSERT_TRUE(label);
    // The fake player has no sprite: its drawn height is 0.
    double cx = 0, cy = 0, hx = 0, hy = 0;
    CourseManager::worldFields(*scene.world())
        .charaLayer->localToContent(env.player->x(), env.player->y() - 20, cx, cy);
    scene.hudLayer()->contentToLocal(cx, cy, hx, hy);
    EXPECT_NEAR(label->x, hx, 1e-6);
    EXPECT_NEAR(label->y, hy, 1e-6);
    EXPECT_DOUBLE_EQ(label->xScale, 0.1);
    env.runFor(700);
    EXPECT_NEAR(label->xScale, 1.2, 1e-6);
    // Taken once the label has popped up, so the 15 checked below is the rise of the leaving phase
    // alone.
    const double y = label->y;
    env.runFor(720);
    EXPECT_TRUE(label->isRemoved());
    EXPECT_NEAR(label->y, y - 15, 1e-6);
    EXPECT_FALSE(shows(scene, grade));

    // Nothing to show: no texts, no experience.
    const size_t texts = hudTexts(scene).size();
    Game::getDrop(scene, drop("normal", 1));
    EXPECT_EQ(hudTexts(scene).size(), texts);
    EXPECT_EQ(CourseManager::getZenriExp(), 1);
}

TEST(DropSlots, TheSetColoursPulsesAndDimsTheSlots) {
    GameEnv env;
    auto& scene = env.startRun();
    const auto& slots = scene.bigGemSlots();
    // Copied before the first event, because the tint itself changes and the reset at the end is
    // compared with this value.
    const platform::Color dim = slots[0]->tint;
    const double scale = slots[0]->xScale;
    const platform::Color colours[] = {{1, 0.4, 0, 1}, {0.9, 0.7, 0.1, 1}, {0, 0.52, 0.78, 1}};
    for (int n = 1; n <= 3; ++n) {
        // The number of gems held picks the slot, so it is set before the event: 1 colours
        // slots[0], 3 colours slots[2].
        GameData::superDropNum() = n;
        RiderEvent ev = drop("big", 40);
        ev.color = colours[n - 1];
        ev.color->a = 0.3; // the slot shows the colour at full alpha whatever the event carries
        ev.isMaxBigGem = n == 3;
        Game::getDrop(scene, ev);
        const auto& t = slots[static_cast<size_t>(n - 1)]->tint;
        EXPECT_DOUBLE_EQ(t.r, colours[n - 1].r);
        EXPECT_DOUBLE_EQ(t.g, colours[n - 1].g);
        EXPECT_DOUBLE_EQ(t.a, 1);
        if (n < 3) {
            EXPECT_DOUBLE_EQ(slots[static_cast<size_t>(n)]->tint.a, dim.a) << "later slots stay dim";
        }
    }
    auto toasts = toastTexts();
    EXPECT_TRUE(std::count(toasts.begin(), toasts.end(), MultiLanguage::get("toast_max_big_gem")));

    // A fourth big gem before the pot changes no slot.
    RiderEvent fourth = drop("big", 0);
    // Black would show at once in the green checked below if the last slot were painted again.
    // superDropNum is still 3 from the loop.
    fourth.color = platform::Color{0, 0, 0, 1};
    Game::getDrop(scene, fourth);
    EXPECT_DOUBLE_EQ(slots[2]->tint.g, colours[2].g);

    // Every slot pulses to 1.2 and back, every 250 ms.
    double top = 0;
    // Keeps the highest scale over many frames, since a single frame could fall anywhere in the
    // pulse.
    for (int i = 0; i < 40; ++i) {
        env.frames(1);
        top = std::max(top, slots[1]->xScale);
    }
    EXPECT_GT(top, scale + 0.2);

    // The pot run has ended: the set starts again.
    GameData::superDropNum() = 0;
    Game::getDrop(scene, drop("big", 0));
    for (const auto& slot : slots) {
        EXPECT_DOUBLE_EQ(slot->tint.r, dim.r);
        EXPECT_DOUBLE_EQ(slot->tint.a, dim.a);
        EXPECT_DOUBLE_EQ(slot->xScale, scale);
    }
    // One look at the scale could hit a running pulse at its low point, so time passes and it is
    // checked again.
    env.runFor(1000);
    for (const auto& slot : slots) EXPECT_DOUBLE_EQ(slot->xScale, scale) << "the pulse has stopped";
}

} // namespace
