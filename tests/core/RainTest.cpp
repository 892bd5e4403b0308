/*
 * Drives the rain and snow effect on a headless stage and checks where its drops start, how far
 * they move per frame and which audio calls it makes. A test fills rain::Options, hands them with
 * a group to rain::new_ and picks the drops out of the group by name. Positions are read before
 * and after frames(), which advances the effect. There is one effect at a time: pause() and
 * resume() take no argument, and a second new_ ends the first.
 */
#include "core/Rain.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;

// The factor is cos 70°, which makes this about 218.89. Drops travelling left start that far to
// the right of their row, those travelling right that far to the left.
constexpr double kDrift = 640 * 0.3420201433256687; // one screen width of drift at 70°

class RainTest : public testsupport::HeadlessTest {
protected:
    RainTest() : HeadlessTest({.seed = 7, .audio = true}) {}
    std::vector<ObjectPtr> drops() const {
        std::vector<ObjectPtr> out;
        for (auto& c : group->children())
            if (c->name == "rainDrop") out.push_back(c);
        return out;
    }
    int count(const std::string& op) const {
        int n = 0;
        for (auto& c : audio->calls()) n += c.op == op;
        return n;
    }

    GroupPtr group = Group::create(&rt->stage());
};

TEST_F(RainTest, RainStreaksStandInARowShiftedAgainstTheirDrift) {
    struct Case {
        bool toRight;
        double shift;
        double dxSign;
    } cases[] = {{false, kDrift, -1}, {true, -kDrift, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toRight);
        group->removeAll();
        rain::Options o;
        o.count = 3;
        o.toRight = c.toRight;
        o.silent = true;
        rain::new_(group, o);
        auto ds = drops();
        ASSERT_EQ(ds.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            auto* line = dynamic_cast<Line*>(ds[i].get());
            ASSERT_NE(line, nullptr);
            // The first drop stands at 10 + 218.89 = 228.89 when it travels left and at 10 -
            // 218.89 = -208.89 when it travels right.
            EXPECT_NEAR(line->x, 10.0 * (i + 1) + c.shift, 1e-9);
            EXPECT_LE(line->y, -51);
            EXPECT_GE(line->y, -1110);
            ASSERT_EQ(line->points.size(), 2u);
            // 45 long and leaning the way it travels.
            EXPECT_NEAR(line->points[1][0], c.dxSign * 45 * 0.3420201433256687, 1e-9);
            EXPECT_NEAR(line->points[1][1], 45, 1e-9);
            EXPECT_DOUBLE_EQ(line->strokeWidth, 3);
            EXPECT_DOUBLE_EQ(line->alpha, 0.08);
        }
        double x = ds[0]->x, y = ds[0]->y;
        frames(1);
        EXPECT_NEAR(ds[0]->y - y, 54, 1e-9);
        EXPECT_NEAR(ds[0]->x - x, c.dxSign * 54 * 0.3420201433256687, 1e-9);
    }
}

TEST_F(RainTest, StartHeightComesFromTheProcessGenerator) {
    // Must be queued before new_, which draws while it creates the drops. A start height is -50
    // minus its draw: 1 gives -51 and 1060 gives -1110, the two ends of the range.
    rt->random().script({1, 1060});
    rain::Options o;
    o.count = 2;
    o.silent = true;
    rain::new_(group, o);
    auto ds = drops();
    EXPECT_DOUBLE_EQ(ds[0]->y, -51);
    EXPECT_DOUBLE_EQ(ds[1]->y, -1110);
}

TEST_F(RainTest, SnowFlakeSizeClassesSetRadiusSpeedAndAlpha) {
    struct Case {
        // The draw picks the class: 1 to 50, 51 to 70, 71 to 85, 86 to 95 or 96 to 100, and both
        // ends of each are probed. The fall per frame is 0.6 times the radius, so radius 5 falls
        // 3.
        int draw;
        double radius, alpha, fall;
    } cases[] = {
        {1, 4, 0.1, 6 * 0.4},  {50, 4, 0.1, 6 * 0.4},  {51, 5, 0.15, 6 * 0.5}, {70, 5, 0.15, 6 * 0.5},
        {71, 6, 0.2, 6 * 0.6}, {85, 6, 0.2, 6 * 0.6},  {86, 7, 0.25, 6 * 0.7}, {95, 7, 0.25, 6 * 0.7},
        {96, 8, 0.3, 6 * 0.8}, {100, 8, 0.3, 6 * 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        group->removeAll();
        // A flake takes two draws, height first: 500 puts it at -50 - 500 = -550, and the second
        // chooses its size.
        rt->random().script({500, static_cast<double>(c.draw)});
        rain::Options o;
        o.snow = true;
        o.count = 1;
        o.silent = true;
        rain::new_(group, o);
        auto ds = drops();
        ASSERT_EQ(ds.size(), 1u);
        auto* flake = dynamic_cast<Circle*>(ds[0].get());
        ASSERT_NE(flake, nullptr);
        EXPECT_DOUBLE_EQ(flake->radius, c.radius);
        EXPECT_NEAR(flake->alpha, c.alpha, 1e-12);
        EXPECT_TRUE(flake->additive);
        EXPECT_DOUBLE_EQ(flake->fill.r, 1); // 255 counts as full white
        EXPECT_DOUBLE_EQ(flake->y, -550);
        frames(1);
        EXPECT_NEAR(flake->y, -550 + c.fall, 1e-9);
    }
}

TEST_F(RainTest, ADropAtTheFloorGoesBackToItsOwnStartPoint) {
    rain::Options o;
    o.count = 2;
    o.floor = 100;
    o.silent = true;
    rain::new_(group, o);
    auto ds = drops();
    double x0 = ds[1]->x, y0 = ds[1]->y;
    // The floor is tested before the move, so 859.9 still gets a whole step to 913.9 and the next
    // frame sends the drop back. Changing x too shows that both coordinates are restored.
    ds[1]->x = 12;
    ds[1]->y = 859.9; // still above the floor line: moves on
    frames(1);
    EXPECT_NEAR(ds[1]->y, 859.9 + 54, 1e-9);
    frames(1);
    EXPECT_DOUBLE_EQ(ds[1]->x, x0);
    EXPECT_DOUBLE_EQ(ds[1]->y, y0);
}

TEST_F(RainTest, OnlyChildrenNamedRainDropMove) {
    auto other = make<Rect>(group.get(), 10, 10);
    other->x = 5;
    other->y = 5;
    rain::Options o;
    o.count = 1;
    o.silent = true;
    rain::new_(group, o);
    frames(3);
    EXPECT_DOUBLE_EQ(other->x, 5);
    EXPECT_DOUBLE_EQ(other->y, 5);
}

TEST_F(RainTest, PauseFreezesTheDropsAndResumeMovesOnFromThere) {
    rain::Options o;
    o.count = 1;
    o.silent = true;
    rain::new_(group, o);
    auto d = drops()[0];
    frames(1);
    rain::pause();
    double y = d->y;
    frames(5);
    EXPECT_DOUBLE_EQ(d->y, y);
    rain::resume();
    // One frame gives one step; the five paused frames are not caught up.
    frames(1);
    EXPECT_NEAR(d->y, y + 54, 1e-9);
}

TEST_F(RainTest, SoundLoopsUnlessSilent) {
    rain::Options silent;
    silent.count = 1;
    silent.silent = true;
    rain::new_(group, silent);
    EXPECT_TRUE(audio->calls().empty());

    rain::Options streamed;
    streamed.count = 1;
    rain::new_(group, streamed);
    ASSERT_EQ(audio->calls().size(), 1u);
    EXPECT_EQ(audio->calls()[0].op, "stream");
    EXPECT_EQ(audio->calls()[0].file, "rain.wav");
    EXPECT_EQ(audio->calls()[0].loops, -1);

    // Empties the log so that the counts below cover only the change from the streamed sound to
    // the given one.
    audio->clearCalls();
    audio->setDuration("storm.wav", 3000);
    SoundId own = audio->loadSound("storm.wav");
    rain::Options given;
    given.count = 1;
    given.sound = own;
    rain::new_(group, given);
    // The streamed rain of the previous effect ends with it.
    ASSERT_EQ(count("stopStream"), 1);
    ASSERT_EQ(count("play"), 1);
    EXPECT_EQ(audio->calls().back().file, "storm.wav");
    EXPECT_EQ(audio->calls().back().loops, -1);
}

TEST_F(RainTest, PausingKeepsTheSoundGoing) {
    rain::Options o;
    o.count = 1;
    rain::new_(group, o);
    rain::pause();
    EXPECT_TRUE(audio->isStreamPlaying());
}

TEST_F(RainTest, TheEffectEndsWithItsGroup) {
    rain::Options o;
    o.count = 4;
    size_t before = rt->frameListenerCount();
    rain::new_(group, o);
    EXPECT_EQ(rt->frameListenerCount(), before + 1);
    // The group leaves the stage and the fixture gives up its own reference; the frames after that
    // let the effect drop its listener and stop the stream.
    group->removeSelf();
    group.reset();
    frames(2);
    EXPECT_EQ(rt->frameListenerCount(), before);
    EXPECT_FALSE(audio->isStreamPlaying());
}

TEST_F(RainTest, ASecondEffectReplacesTheFirst) {
    rain::Options o;
    o.count = 1;
    o.silent = true;
    rain::new_(group, o);
    auto first = drops()[0];
    auto second = Group::create(&rt->stage());
    // Taken while the first effect runs, so an equal count afterwards means that its listener left
    // as the new one came.
    size_t listeners = rt->frameListenerCount();
    rain::new_(second, o);
    EXPECT_EQ(rt->frameListenerCount(), listeners);
    double y = first->y, y2 = second->child(0)->y;
    frames(1);
    EXPECT_DOUBLE_EQ(first->y, y);
    EXPECT_NEAR(second->child(0)->y, y2 + 54, 1e-9);
}

} // namespace
