// The big-gem and small patterns as laid, and the lists they are chosen from.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "run/CoursePatterns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace coursetest;
using CourseManager::Pattern;
using CourseManager::PatternOp;
using CourseManager::StepList;

// The 640 px road puts the cursor at (640, 0), so patterns are laid from a known level piece. Keep
// env in scope for as long as the returned course is used.
CourseManager::Course& runCourse(CourseEnv& env) {
    auto& c = env.make("run");
    c.createRoad(640, 0);
    return c;
}

// Offsets are relative to where the pattern starts. y grows downward, so a positive dy means the
// pattern ends lower than it began.
struct Reading {
    int bigGems = 0;
    double dx = 0, dy = 0;
};

// What the table says a pattern lays when every draw comes out at its top: its big gems and
// how far it moves the cursor. A score bridge's half spans banks and gap, 580 px, and drops
// or climbs 55 px.
Reading readTable(const Pattern& p) {
    Reading r;
    for (const auto& e : p.steps) {
        switch (e.op) {
        case PatternOp::big: ++r.bigGems; break;
        case PatternOp::slope:
            r.dx += e.x * e.times;
            r.dy += e.y * e.times;
            break;
        // Each rise is drawn separately, but with the draws at their top each of the e.times
        // slopes rises by yHigh, so a plain product gives the sum.
        case PatternOp::drawnSlope:
            r.dx += e.x * e.times;
            r.dy += e.yHigh * e.times;
            break;
        // The ramp brings its own 60 px of road, so the width is fixed here and not read from the
        // entry.
        case PatternOp::jumpramp: r.dx += 60; break;
        // The left half goes down and the right half comes back up, so a pair of them moves the
        // cursor 1160 px and leaves its height unchanged.
        case PatternOp::leftBridge:
            r.dx += 580;
            r.dy += 55;
            break;
        case PatternOp::rightBridge:
            r.dx += 580;
            r.dy -= 55;
            break;
        case PatternOp::step:
        case PatternOp::hole:
        case PatternOp::spike:
        case PatternOp::wallSpike:
        case PatternOp::cannon:
            r.dx += e.x;
            r.dy += e.y;
            break;
        // Neither entry moves the cursor itself. Entries of an optional stretch are counted like
        // the others, which is right only because the caller scripts the draws so that the stretch
        // is taken.
        case PatternOp::arc:
        case PatternOp::maybe: break;
        }
    }
    return r;
}

// Counts what was really placed, to hold against the table's count. Objects without piece data are
// skipped, and small gems, including one tagged "last", do not count.
int placedBigGems(const CourseManager::Course& c) {
    int n = 0;
    for (const auto& o : c.state().courseObjects) {
        const auto* f = CourseManager::pieceOf(*o);
        if (f && f->attr == "item_score" && (f->attr2 == "big" || f->attr2 == "pelbrix")) ++n;
    }
    return n;
}

// Compares two independent routes for each pattern: readTable sums the table, while appendPattern
// and runSteps lay it on a course. The 29 patterns are 25 big and 4 small ones.
TEST(Patterns, EachLaysItsBigGemsAndMovesTheCursorAsTheTableSays) {
    std::vector<const Pattern*> all;
    for (const auto& p : CourseManager::bigPatterns()) all.push_back(&p);
    for (const auto& p : CourseManager::smallPatterns()) all.push_back(&p);
    ASSERT_EQ(all.size(), 29u);
    for (const Pattern* p : all) {
        // With three held, the steps place no big gem at all, yet the cursor must move just as far
        // as with none held.
        for (int held : {0, 3}) {
            SCOPED_TRACE(testing::Message() << p->name << " " << p->number << " holding " << held);
            CourseEnv env;
            auto& c = runCourse(env);
            GameData::superDropNum() = held;
            // Every draw at its top: drawn rises at their highest, optional stretches in, no
            // grow gem.
            for (int i = 0; i < 100; ++i) env.rt->random().script({1e9});
            StepList steps;
            c.appendPattern(steps, *p);
            for (const auto& s : steps) EXPECT_EQ(s.kind, p->name);
            const auto start = c.state().cursor;
            c.runSteps(steps);
            // The hundred queued values are meant to outnumber what a pattern draws, so the rest
            // is dropped here.
            env.rt->random().clearScript();
            const Reading want = readTable(*p);
            EXPECT_EQ(placedBigGems(c), held == 3 ? 0 : want.bigGems);
            EXPECT_NEAR(c.state().cursor.x - start.x, want.dx, 1e-9);
            EXPECT_NEAR(c.state().cursor.y - start.y, want.dy, 1e-9);
        }
    }
    // These two fixed counts check readTable itself, since the loop above would still pass if the
    // table and the laid course were wrong in the same way.
    EXPECT_EQ(readTable(*CourseManager::bigPattern(12)).bigGems, 0);
    EXPECT_EQ(readTable(*CourseManager::bigPattern(25)).bigGems, 3);
}

// Numbers run from 1 to 28 with 9, 11 and 19 left out: 28 - 3 = 25 distinct numbers. Names need
// not be unique, as 7 and 28 share one.
TEST(Patterns, NumbersAndNames) {
    std::set<int> numbers;
    for (const auto& p : CourseManager::bigPatterns()) numbers.insert(p.number);
    for (int unused : {9, 11, 19}) EXPECT_EQ(CourseManager::bigPattern(unused), nullptr);
    EXPECT_EQ(numbers.size(), 25u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 28);
    EXPECT_STREQ(CourseManager::bigPattern(4)->name, "cannon");
    EXPECT_STREQ(CourseManager::bigPattern(7)->name, "scorebridge");
    EXPECT_STREQ(CourseManager::bigPattern(28)->name, "scorebridge");
    EXPECT_STREQ(CourseManager::bigPattern(27)->name, "big27");
}

TEST(Patterns, DrawnStretches) {
    // small1's nine rises are drawn one by one from 10..15; big10's four from 18..20; small2
    // has a third arc 1 in 3.
    struct Case {
        const Pattern* p;
        // One value per draw, in the order appendPattern asks for them.
        std::vector<double> draws;
        // Level slopes are listed as 0, so the length also counts slopes: for small[1] a draw of 3
        // takes the optional stretch and gives four, a draw of 2 gives three.
        std::vector<double> rises; // of the slopes, in order
    };
    const auto& small = CourseManager::smallPatterns();
    const Case cases[] = {
        {&small[0], {10, 11, 12, 13, 14, 15, 10, 15, 12}, {10, 11, 12, 13, 14, 15, 10, 15, 12, 0}},
        {&small[1], {3}, {0, 0, 0, 0}},
        {&small[1], {2}, {0, 0, 0}},
        {CourseManager::bigPattern(10), {18, 20, 19, 18}, {18, 20, 19, 18, 0, 0, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.p->name << " " << k.draws.size());
        CourseEnv env;
        auto& c = runCourse(env);
        for (double d : k.draws) env.rt->random().script({d});
        StepList steps;
        c.appendPattern(steps, *k.p);
        // An empty queue shows that each scripted value was used. A value left over would mean
        // fewer draws than the table promises.
        EXPECT_EQ(env.rt->random().scriptedLeft(), 0u);
        std::vector<double> rises;
        for (const auto& s : steps)
            if (s.type == "slope") rises.push_back(s.yValue);
        EXPECT_EQ(rises, k.rises);
    }
}

TEST(Patterns, ListsByStageDistanceAndRival) {
    using CourseManager::patternList;
    // Copies the list into a vector so that results of separate calls can be compared and printed.
    auto list = [](const std::string& stage, int metres, int rival) {
        const auto l = patternList(stage, metres, rival);
        return std::vector<int>(l.begin(), l.end());
    };
    // A boundary metre belongs to the row below it.
    for (const char* stage : {"mervane", "youtuber", "pelbrix"}) {
        SCOPED_TRACE(stage);
        for (int edge : {1000, 1600, 2000, 2500, 3000, 3500, 4500}) {
            SCOPED_TRACE(edge);
            EXPECT_NE(list(stage, edge, 5), list(stage, edge + 1, 5));
            EXPECT_EQ(list(stage, edge, 5), list(stage, edge - 1, 5));
        }
        EXPECT_EQ(list(stage, 0, 1), list(stage, 1000, 300)) << "the rival makes no difference";
        // The last row has no upper end, so 4501 m and 100000 m read the same list.
        EXPECT_EQ(list(stage, 4501, 5), list(stage, 100000, 5));
    }
    EXPECT_EQ(list("mervane", 1000, 5), list("youtuber", 1000, 5));
    const auto first = list("mervane", 1000, 5), second = list("mervane", 1001, 5);
    EXPECT_NE(std::find(first.begin(), first.end(), 1), first.end());
    EXPECT_EQ(std::find(second.begin(), second.end(), 1), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), 16), second.end());

    const auto kelvarin = list("kelvarin", 0, 1);
    // The 22 entries include repeats. A repeated number is how the list gives a pattern more
    // weight, so 13 comes up twice as often as 4.
    EXPECT_EQ(kelvarin.size(), 22u);
    EXPECT_EQ(std::count(kelvarin.begin(), kelvarin.end(), 13), 2 * std::count(kelvarin.begin(), kelvarin.end(), 4));
    EXPECT_EQ(kelvarin, list("kelvarin", 9000, 300));

    // Every other stage type: only "big6" against the first two rivals.
    for (const char* stage : {"nomal", "normal", "vostrel", "wumbel", "solvick", "lunbo"}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(list(stage, 3000, 1), std::vector<int>{6});
        EXPECT_EQ(list(stage, 0, 2), std::vector<int>{6});
        // From the third rival on, the list has nine entries, and neither distance nor a later
        // rival changes it.
        EXPECT_EQ(list(stage, 0, 3).size(), 9u);
        EXPECT_EQ(list(stage, 0, 3), list(stage, 9000, 577));
    }
}

// The names the chooser's patterns come out as, over many seeded choices.
std::map<std::string, int> chosen(const std::string& stage, int metres, int rival, bool sea, int n = 600) {
    // Stage, distance and rival are set before the course is made; sea mode belongs to the
    // course's own state and can only be set afterwards.
    CourseEnv env;
    GameData::stageType() = stage;
    GameData::scoreDistance() = metres;
    SaveData::setChallengeNo(rival);
    auto& c = runCourse(env);
    c.state().seaMode = sea;
    std::map<std::string, int> names;
    for (int i = 0; i < n; ++i) {
        // A fresh list for each choice, never run: only the returned name matters, and the cursor
        // stays where it was.
        StepList steps;
        ++names[c.addBigPattern(steps)];
    }
    return names;
}

TEST(Patterns, TheChoiceFollowsTheList) {
    EXPECT_EQ(chosen("normal", 500, 2, false, 100), (std::map<std::string, int>{{"big6", 100}}));
    // Nine patterns over 600 choices come to about 67 each, so a missing name means the pattern
    // cannot be chosen, not bad luck.
    const auto plain = chosen("normal", 500, 3, false);
    EXPECT_EQ(plain.size(), 9u);
    EXPECT_TRUE(plain.count("cannon") && plain.count("big26"));

    const auto atEdge = chosen("mervane", 1000, 5, false), past = chosen("mervane", 1001, 5, false);
    EXPECT_TRUE(atEdge.count("big1"));
    EXPECT_FALSE(atEdge.count("big16"));
    EXPECT_FALSE(past.count("big1"));
    EXPECT_TRUE(past.count("big16"));

    // Pattern 13 is listed twice on "kelvarin".
    const auto kelvarin = chosen("kelvarin", 0, 1, false, 4400);
    // 4400 choices over 22 entries make 200 per entry: 400 for the doubled 13 and 200 for the
    // cannon. The margins are about four standard deviations.
    EXPECT_NEAR(kelvarin.at("big13"), 400, 80);
    EXPECT_NEAR(kelvarin.at("cannon"), 200, 60);
}

TEST(Patterns, NoCannonShotOutOfTheSea) {
    const auto sea = chosen("normal", 500, 3, true);
    EXPECT_FALSE(sea.count("cannon"));
    EXPECT_TRUE(sea.count("big1") && sea.count("big2") && sea.count("big3"));
    // A pick of 4 becomes one of 1 to 3.
    CourseEnv env;
    // Rivals 1 and 2 get only pattern 6 on the plain stages, so a cannon pick needs the third
    // rival.
    SaveData::setChallengeNo(3);
    auto& c = runCourse(env);
    c.state().seaMode = true;
    // The 4 lands on the cannon; in the sea a second draw then replaces it, and its 2 gives
    // "big2". On land the same 4 stands and one draw is enough.
    env.rt->random().script({4, 2});
    StepList steps;
    EXPECT_EQ(c.addBigPattern(steps), "big2");
    EXPECT_EQ(env.rt->random().scriptedLeft(), 0u);
    c.state().seaMode = false;
    env.rt->random().script({4});
    EXPECT_EQ(c.addBigPattern(steps), "cannon");
}

// Four patterns with equal chances over 800 choices give 200 each, and a margin of 60 is nearly
// five standard deviations. Small patterns must also not contain a big gem step.
TEST(Patterns, SmallPatternsComeAlike) {
    CourseEnv env;
    auto& c = runCourse(env);
    std::map<std::string, int> names;
    for (int i = 0; i < 800; ++i) {
        StepList steps;
        ++names[c.addSmallPattern(steps)];
        for (const auto& s : steps) EXPECT_FALSE(s.isBig);
    }
    ASSERT_EQ(names.size(), 4u);
    for (const auto& [name, n] : names) EXPECT_NEAR(n, 200, 60) << name;
}

} // namespace
