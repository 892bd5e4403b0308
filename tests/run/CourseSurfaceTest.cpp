// The cave's ceiling and the sea's surface that mirror the road while their mode is on.
#include "run/CourseEnv.hpp"

#include "core/GameData.hpp"
#include "progression/SkillList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace coursetest;
using platform::ObjectPtr;

const CourseManager::CoursePiece& fields(const ObjectPtr& o) { return *CourseManager::pieceOf(*o); }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string imageOf(const ObjectPtr& o) {
    auto* img = dynamic_cast<const platform::Image*>(o.get());
    return img ? img->file() : std::string();
}

std::vector<ObjectPtr> traps(const CourseManager::Course& c) {
    std::vector<ObjectPtr> out;
    for (const auto& o : c.state().courseObjects)
        if (fields(o).isTrap) out.push_back(o);
    return out;
}

// A run course in a cave (or a sea) that ends far ahead.
CourseManager::Course& surfaceCourse(CourseEnv& env, bool sea) {
    auto& c = env.make("run");
    c.createRoad(640, 0);
    c.state().itemEndMetre = 100000;
    (sea ? c.state().seaMode : c.state().caveMode) = true;
    return c;
}

// "attr attr2 width" of each surface piece, and its height over the road at y 0.
struct Laid {
    std::vector<std::string> tags;
    std::vector<double> ys;
};

Laid laid(const std::vector<ObjectPtr>& pieces) {
    Laid l;
    for (const auto& p : pieces) {
        const auto& f = fields(p);
        l.tags.push_back(f.attr + " " + f.attr2 + " " + std::to_string(int(std::abs(f.pos.x2 - f.pos.x1))));
        l.ys.push_back(p->y);
    }
    return l;
}

TEST(CourseSurface, HolesUnderTheCeilingAndTheSea) {
    enum Start { fresh, afterGround };
    struct Case {
        const char* what;
        bool sea;
        Start start;
        double hole;
        std::vector<std::string> tags;
        std::vector<double> ys;
        int traps;
    };
    const Case cases[] = {
        // The first requests are a hole's two sides: both refused, the ceiling begins after.
        {"first cave", false, fresh, 300, {"ground normal 100"}, {-220}, 1},
        {"first sea", true, fresh, 300, {"ground normal 100"}, {-600}, 0},
        // Two cliffs rising from the ceiling line, then the closing piece at the old height.
        {"300 px",
         false,
         afterGround,
         300,
         {"ground normal 100", "cliff last 0", "cliff first 0", "ground normal 300", "ground normal 100"},
         {-220, -190 + 5000 - 10030, -190 + 5000 - 10030, -220, -220},
         3},
        {"499 px",
         false,
         afterGround,
         499,
         {"ground normal 100", "cliff last 0", "cliff first 0", "ground normal 499", "ground normal 100"},
         {-220, -5220, -5220, -220, -220},
         3},
        {"500 px",
         false,
         afterGround,
         500,
         {"ground normal 100", "cliff last 0", "cliff first 0", "ground normal 100"},
         {-220, -5220, -5220, -220},
         2},
        {"300 px sea",
         true,
         afterGround,
         300,
         {"ground normal 100", "cliff last 0", "cliff first 0", "ground normal 300", "ground normal 100"},
         {-600, -290 + 5000 - 10310, -290 + 5000 - 10310, -600, -600},
         0},
        {"500 px sea",
         true,
         afterGround,
         500,
         {"ground normal 100", "cliff last 0", "cliff first 0", "ground normal 100"},
         {-600, -5600, -5600, -600},
         0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CourseEnv env;
        auto& c = surfaceCourse(env, k.sea);
        if (k.start == afterGround) c.createRoad(100, 0);
        c.digHole(k.hole, 0);
        auto& started = k.sea ? c.state().seaStarted : c.state().ceilingStarted;
        EXPECT_EQ(started, k.start == afterGround ? 1 : 0);
        c.createRoad(100, 0);
        EXPECT_EQ(started, 1);
        const auto& pieces = k.sea ? c.state().seaPieces : c.state().ceilingPieces;
        const Laid l = laid(pieces);
        EXPECT_EQ(l.tags, k.tags);
        ASSERT_EQ(l.ys.size(), k.ys.size());
        for (size_t i = 0; i < l.ys.size(); ++i) EXPECT_NEAR(l.ys[i], k.ys[i], 1e-9) << i;
        EXPECT_EQ(traps(c).size(), static_cast<size_t>(k.traps));
        // Numbered with the road, and each with its own static body.
        for (const auto& p : pieces) {
            EXPECT_GE(fields(p).id, 0);
            EXPECT_EQ(platform::bodyOf(*p).bodyType(), platform::BodyType::Static);
        }
        if (k.traps == 3) {
            // The closing piece's trap hangs under it, 300 px wide over the hole's middle.
            const auto& closing = pieces[3];
            EXPECT_DOUBLE_EQ(closing->x, 740 + k.hole / 2);
            const auto t = traps(c)[1];
            EXPECT_DOUBLE_EQ(t->x, closing->x);
            EXPECT_DOUBLE_EQ(t->y, closing->y + 13);
        }
    }
}

TEST(CourseSurface, PiecesAndFills) {
    struct Case {
        bool sea, grow;
        double ground, cliff, grass;
        bool secondFill;
    };
    const Case cases[] = {
        {false, false, -220, -5220, -225, false},
        {false, true, -320, -5320, -325, false},
        {true, false, -600, -5600, -605, true},
        // The sea does not follow grow mode.
        {true, true, -600, -5600, -605, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.sea ? "sea" : "cave") << (k.grow ? " grown" : ""));
        CourseEnv env;
        CharaManager::setGrowStatus(k.grow);
        auto& c = surfaceCourse(env, k.sea);
        const auto& pieces = k.sea ? c.state().seaPieces : c.state().ceilingPieces;
        c.createRoad(100, 0);
        c.createRoad(100, -20);
        c.digHole(150, 0);
        // A leftward piece still has a fill as wide as it goes.
        c.createRoad(-50, 0);
        // The hole's far side closes the surface over it before the leftward piece.
        ASSERT_EQ(pieces.size(), 6u);
        EXPECT_DOUBLE_EQ(pieces[0]->y, k.ground);
        EXPECT_DOUBLE_EQ(pieces[2]->y, k.cliff - 20); // the hole begins 20 px higher
        EXPECT_FALSE(fields(pieces[0]).continueGround) << "the second piece does not mark the first";
        EXPECT_FALSE(fields(pieces[1]).continueGround) << "a cliff follows it";
        EXPECT_TRUE(fields(pieces[4]).continueGround);
        for (size_t i : {size_t(0), size_t(1), size_t(4), size_t(5)}) {
            const auto& f = fields(pieces[i]);
            auto fill = f.ground_color.lock();
            ASSERT_TRUE(fill);
            EXPECT_DOUBLE_EQ(fill->width(), std::abs(f.pos.x2 - f.pos.x1));
            EXPECT_GT(fill->width(), 0);
            EXPECT_DOUBLE_EQ(fill->height(), 1920);
            EXPECT_DOUBLE_EQ(fill->y, pieces[i]->y - 960);
            EXPECT_EQ(!f.ground_color0.expired(), k.secondFill);
            auto grass = f.grasses.lock();
            ASSERT_TRUE(grass);
            EXPECT_DOUBLE_EQ(grass->x, f.pos.x1);
            EXPECT_DOUBLE_EQ(grass->y, f.pos.y1 + k.grass - (k.sea ? -300 : -200));
            EXPECT_TRUE(endsWith(imageOf(grass->children().front()), "ground_grass2.png"));
        }
        EXPECT_DOUBLE_EQ(fields(pieces[5]).pos.x2 - fields(pieces[5]).pos.x1, -50);
        // The slope and the leftward piece are not level: no trap under them.
        EXPECT_EQ(traps(c).size(), k.sea ? 0u : 2u);
        CharaManager::setGrowStatus(false);
    }
}

TEST(CourseSurface, TrapImagesAndDropOdds) {
    struct Image {
        int skill;
        const char* stage;
        const char* image;
    };
    for (const Image& k :
         {Image{0, "nomal", "eff_trap.png"}, Image{SkillList::WEIRDER_CAVE, "solvick", "eff_trap2.png"},
          Image{0, "solvick", "eff_trap_solvick.png"}}) {
        SCOPED_TRACE(k.image);
        CourseEnv env;
        SaveData::setSkillNo(k.skill);
        GameData::stageType() = k.stage;
        auto& c = surfaceCourse(env, false);
        c.createRoad(100, 0);
        const auto t = traps(c);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_TRUE(endsWith(imageOf(t[0]), k.image));
        const auto& f = fields(t[0]);
        EXPECT_EQ(f.attr, "ground");
        EXPECT_EQ(platform::bodyOf(*t[0]).bodyType(), platform::BodyType::Static);
        // Behind everything else the course layer holds.
        EXPECT_EQ(env.courseLayer().children().front(), t[0]);
    }
    // On the seeded source: a third, a quarter or a sixth of the traps will drop.
    struct Odds {
        int metres;
        int inN;
    };
    for (const Odds& k : {Odds{2000, 6}, Odds{2001, 4}, Odds{3000, 4}, Odds{3001, 3}}) {
        SCOPED_TRACE(k.metres);
        CourseEnv env;
        GameData::scoreDistance() = k.metres;
        auto& c = surfaceCourse(env, false);
        const int n = 600;
        for (int i = 0; i < n; ++i) c.createRoad(10, 0);
        int drops = 0;
        for (const auto& t : traps(c)) drops += fields(t).attr2 == "drop";
        EXPECT_NEAR(drops, n / k.inN, 35);
    }
}

TEST(CourseSurface, TheSeaEndsWithItsPictureAndTheCaveWithItsPiece) {
    for (bool sea : {false, true}) {
        SCOPED_TRACE(sea ? "sea" : "cave");
        CourseEnv env;
        auto& c = surfaceCourse(env, sea);
        c.state().itemEndMetre = 40; // 800 px
        c.createRoad(100, 0);
        c.moveCursor(0, 30);
        EXPECT_TRUE(sea ? c.state().seaMode : c.state().caveMode);
        c.createRoad(100, 0); // reaches 840
        EXPECT_FALSE(sea ? c.state().seaMode : c.state().caveMode);
        const auto& pieces = sea ? c.state().seaPieces : c.state().ceilingPieces;
        EXPECT_EQ(pieces.size(), 2u) << "the last piece is laid too";
        c.createRoad(100, 0);
        EXPECT_EQ(pieces.size(), 2u);
        int ends = 0;
        for (const auto& o : c.state().courseObjects)
            if (endsWith(imageOf(o), "item_sea_end.png")) {
                ++ends;
                EXPECT_DOUBLE_EQ(o->x, 790);
                EXPECT_DOUBLE_EQ(o->y, 30 - 49);
            }
        EXPECT_EQ(ends, sea ? 1 : 0);
    }
}

TEST(CourseSurface, PiecesGoAtTwoHundredPixelsLeftOfTheScreen) {
    for (bool sea : {false, true}) {
        SCOPED_TRACE(sea ? "sea" : "cave");
        CourseEnv env;
        auto& c = surfaceCourse(env, sea);
        const auto& pieces = sea ? c.state().seaPieces : c.state().ceilingPieces;
        for (int i = 0; i < 4; ++i) c.createRoad(100, 0);
        ASSERT_EQ(pieces.size(), 4u);
        std::weak_ptr<platform::Group> firstLayer = fields(pieces[0]).wholeLayer;
        // The first piece spans 640..740: its right edge goes past -200 once the world is
        // 940 px to the left, the second's at 1040.
        env.world->x = -939;
        c.createRoad(100, 0);
        EXPECT_EQ(pieces.size(), 5u);
        env.world->x = -941;
        c.createRoad(100, 0);
        EXPECT_EQ(pieces.size(), 5u);
        EXPECT_TRUE(firstLayer.expired() || firstLayer.lock()->isRemoved());
        // Far behind, every piece but the newest goes.
        env.world->x = -100000;
        c.createRoad(100, 0);
        EXPECT_EQ(pieces.size(), 2u);
    }
}

TEST(CourseSurface, TheFrameLoopCullsASurfaceLeftBehind) {
    CourseEnv env;
    auto& c = env.startRun();
    c.state().itemEndMetre = 100000;
    c.state().caveMode = true;
    c.state().seaMode = true;
    for (int i = 0; i < 4; ++i) c.createRoad(100, 0);
    c.state().caveMode = c.state().seaMode = false;
    c.state().flatFlg = true;
    env.world->x = -5000;
    env.frames(1);
    // The newest of each stays for the tag of the next cliff.
    EXPECT_EQ(c.state().ceilingPieces.size(), 1u);
    EXPECT_EQ(c.state().seaPieces.size(), 1u);
}

TEST(CourseSurface, TrapsAndSeaPicturesGoWithTheOtherCourseObjects) {
    CourseEnv env;
    auto& c = env.startRun();
    c.state().itemEndMetre = 100000;
    c.state().caveMode = true;
    // Traps that stay where they hang.
    env.rt->random().script({2, 2, 2});
    for (int i = 0; i < 3; ++i) c.createRoad(100, 0);
    c.state().caveMode = false;
    c.state().seaMode = true;
    c.state().itemEndMetre = 0;
    c.createRoad(100, 0);
    ASSERT_EQ(c.state().courseObjects.size(), 4u); // three traps, the sea's end
    // Whatever is behind the screen goes on the next frame.
    env.world->x = -1300;
    c.state().flatFlg = true;
    env.frames(1);
    for (const auto& o : c.state().courseObjects) {
        EXPECT_FALSE(fields(o).isTrap);
        EXPECT_FALSE(endsWith(imageOf(o), "item_sea_end.png"));
    }
}

} // namespace
