// Bridges on a real physics world: their planks, tags and pivot joints by kind, the kinds and
// pictures by metres and in caves, and a rider on a plank that breaks and on one that holds.
#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace coursetest;
using CourseManager::Step;
using platform::ObjectPtr;
using Draws = std::vector<double>;

// Dereferences without a check, so it may be used only on objects that carry course fields; lay()
// calls pieceOf itself because a layer can also hold objects without them.
const CourseManager::CoursePiece& fields(const ObjectPtr& o) { return *CourseManager::pieceOf(*o); }

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name comes back
// whole.
std::string imageOf(const ObjectPtr& o) {
    auto* img = dynamic_cast<const platform::Image*>(o.get());
    if (!img) return {};
    const std::string& f = img->file();
    return f.substr(f.find_last_of('/') + 1);
}

// What the checks need of one laid bridge: planks in the order the layer holds them, which the
// tests rely on as left to right, and the distance from the start of the gap to the far bank.
struct Bridge {
    ObjectPtr nearBank;
    std::vector<ObjectPtr> planks;
    double gap = 0;
};

// Lays one step of a bridge type at the cursor; the planks are what the near bank's layer
// holds besides its own piece, fill and grass.
Bridge lay(CourseManager::Course& c, const std::string& type, double drop = 0) {
    // The index of the first piece this step will add. One bridge step adds the near bank, the gap
    // and the far bank in that order, so before, before + 1 and before + 2 find them whatever road
    // was laid earlier.
    const size_t before = c.state().roadPieces.size();
    c.runSteps({{type, 300, drop, "bridge"}});
    Bridge b;
    const auto& roads = c.state().roadPieces;
    b.nearBank = roads[before];
    // Start of the far bank minus start of the gap, which is the open width: 150, 306 or 460 px.
    b.gap = fields(roads[before + 2]).pos.x1 - fields(roads[before + 1]).pos.x1;
    for (const auto& o : fields(b.nearBank).wholeLayer.lock()->children()) {
        const auto* f = CourseManager::pieceOf(*o);
        if (f && (f->attr2 == "bridge" || f->attr2 == "bridgebom")) b.planks.push_back(o);
    }
    return b;
}

// "tag x y rotation joints" of a plank, relative to the near bank's midpoint.
std::string describe(const Bridge& b, const ObjectPtr& plank) {
    const auto& f = fields(plank);
    std::string joints;
    if (f.joint1 && f.joint2) joints += "12";
    if (f.joint3 && f.joint4) joints += "34";
    return f.attr2 + " " + std::to_string(int(plank->x - b.nearBank->x)) + " " +
           std::to_string(int(plank->y - b.nearBank->y)) + " " + std::to_string(int(plank->rotation)) + " " +
           (joints.empty() ? "-" : joints);
}

// The scripted draw picks the layout. On a one-plank bridge 1 makes the plank break and 2 makes it
// hold; on longer ones 2 to 6 name the kind. The score bridges have a fixed layout and take no
// draw.
TEST(CourseBridges, PlanksTagsAndJointsByKind) {
    struct Case {
        const char* type;
        int metres;
        Draws draws;
        double gap;
        std::vector<std::string> planks;
        const char* picture;
    };
    const Case cases[] = {
        {"bridge", 999, {1}, 150, {"bridgebom 125 12 0 12"}, "1"},
        {"bridge", 999, {2}, 150, {"bridge 125 12 0 -"}, "1"},
        {"bridge", 1600, {2}, 306, {"bridgebom 125 40 20 12", "bridge 277 40 -20 -"}, "2"},
        {"bridge", 1900, {3}, 306, {"bridge 125 40 20 -", "bridgebom 277 40 -20 12"}, "3"},
        {"bridge",
         2600,
         {4},
         460,
         {"bridge 125 40 20 -", "bridgebom 277 65 0 12", "bridge 429 40 -20 -"},
         "5"},
        {"bridge",
         2600,
         {5},
         460,
         {"bridge 125 40 20 -", "bridgebom 277 65 0 12", "bridgebom 429 40 -20 34"},
         "5"},
        {"bridge",
         2400,
         {4},
         460,
         {"bridge 125 40 20 -", "bridgebom 277 65 0 12", "bridge 429 40 -20 -"},
         "4"},
        {"bridge",
         2600,
         {6},
         460,
         {"bridgebom 125 40 20 12", "bridgebom 277 65 0 12", "bridge 429 40 -20 -"},
         "5"},
        {"scorebridgeleft",
         100,
         {},
         460,
         {"bridge 125 40 20 -", "bridgebom 277 65 0 12", "bridgebom 429 65 0 34"},
         "1"},
        {"scorebridgeright",
         100,
         {},
         460,
         {"bridgebom 105 15 0 12", "bridgebom 257 15 0 34", "bridge 409 -15 -20 -"},
         "1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.type << " " << k.metres << " " << (k.draws.empty() ? 0 : k.draws[0]));
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        GameData::scoreDistance() = k.metres;
        auto& r = env.rt->random();
        for (double d : k.draws) r.script({d});
        // Counted before the bridge is laid, so the difference below belongs to this bridge alone.
        const size_t joints = env.physics->jointCount();
        const Bridge b = lay(c, k.type);
        // Nothing left in the script proves that laying the bridge used exactly the draws listed,
        // and for score bridges that it asked for none.
        EXPECT_EQ(r.scriptedLeft(), 0u);
        EXPECT_DOUBLE_EQ(b.gap, k.gap);
        std::vector<std::string> got;
        for (const auto& p : b.planks) {
            got.push_back(describe(b, p));
            EXPECT_EQ(fields(p).attr, "ground");
            EXPECT_EQ(platform::bodyOf(*p).bodyType(), platform::BodyType::Dynamic);
            const std::string picture =
                fields(p).attr2 == "bridge" ? "gimmick_bridge_" : "gimmick_bridgebom_";
            EXPECT_EQ(imageOf(p), picture + k.picture + ".png");
        }
        EXPECT_EQ(got, k.planks);
        // Two pivots per plank, whether it keeps them or not.
        EXPECT_EQ(env.physics->jointCount() - joints, 2 * b.planks.size());
    }
}

// The road before ends at height 0, so farY is the change of height over the bridge. A plain
// bridge takes it from the step; the score bridges bring their own, 55 px down for left and 55 px
// up for right.
TEST(CourseBridges, BanksAndDrops) {
    struct Case {
        const char* type;
        double drop;
        double nearBank, farBank, farY;
    };
    const Case cases[] = {{"bridge", 30, 100, 70, 30},
                          {"scorebridgeleft", 0, 100, 20, 55},
                          {"scorebridgeright", 0, 50, 70, -55}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        GameData::scoreDistance() = 100;
        env.rt->random().script({1});
        lay(c, k.type, k.drop);
        const auto& roads = c.state().roadPieces;
        // Index 1 is the near bank, because createRoad has already put one piece at index 0.
        const auto &nearBank = fields(roads[1]), &farBank = fields(roads.back());
        EXPECT_DOUBLE_EQ(nearBank.pos.x2 - nearBank.pos.x1, k.nearBank);
        EXPECT_DOUBLE_EQ(farBank.pos.x2 - farBank.pos.x1, k.farBank);
        EXPECT_DOUBLE_EQ(farBank.pos.y1, k.farY);
        // The score bridges leave the scripted draw unused, so it is thrown away here.
        env.rt->random().clearScript();
    }
}

// Here the draws are left to chance and the kind is worked out from the planks that come out, so
// the set shows which kinds can appear at a distance or in a cave.
TEST(CourseBridges, KindsAndPicturesByMetresAndInCaves) {
    struct Case {
        int metres;
        bool cave;
        std::set<int> kinds;
        const char* picture;
    };
    const Case cases[] = {
        {999, false, {1}, "1"},
        {1000, false, {1}, "2"},
        {2600, false, {4, 5, 6}, "5"},
        // A cave draws any kind, with the cave's own planks.
        {100, true, {1, 2, 3, 4, 5, 6}, "6"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.metres << (k.cave ? " cave" : ""));
        CourseEnv env;
        auto& c = env.make("run");
        c.createRoad(640, 0);
        GameData::scoreDistance() = k.metres;
        c.state().caveMode = k.cave;
        c.state().itemEndMetre = 1000000;
        EXPECT_EQ(c.bridgeImages().breaking, std::string("gimmick_bridgebom_") + k.picture + ".png");
        std::set<int> kinds;
        // Enough rounds for each kind to turn up: if six kinds are equally likely, the chance of
        // missing one in 60 is about 1 in 10,000.
        for (int i = 0; i < 60; ++i) {
            const Bridge b = lay(c, "bridge");
            const size_t n = b.planks.size();
            // Kind 1 has one plank, kinds 2 and 3 two over 306 px, kinds 4 to 6 three over 460 px.
            EXPECT_DOUBLE_EQ(b.gap, n == 1 ? 150 : n == 2 ? 306 : 460);
            // One plank is kind 1 whether it breaks or holds. With more planks the position of the
            // breaking ones decides: of three planks, kind 6 breaks at the first and second, kind
            // 5 at the second and third, kind 4 only at the second.
            if (n == 1) kinds.insert(1);
            if (n == 2) kinds.insert(fields(b.planks[0]).attr2 == "bridgebom" ? 2 : 3);
            if (n == 3)
                kinds.insert(fields(b.planks[0]).attr2 == "bridgebom"   ? 6
                             : fields(b.planks[2]).attr2 == "bridgebom" ? 5
                                                                        : 4);
            for (const auto& p : b.planks)
                EXPECT_NE(imageOf(p).find(std::string("_") + k.picture + ".png"), std::string::npos);
        }
        EXPECT_EQ(kinds, k.kinds);
    }
    // Pairs on both sides of a limit: 1799 and 1800, 1999 and 2000, 2499 and 2500. One course
    // serves them all, since bridgeImages() looks at the distance at the moment it is called.
    const std::pair<int, const char*> pictures[] = {{999, "1"},  {1799, "2"}, {1800, "3"}, {1999, "3"},
                                                    {2000, "4"}, {2499, "4"}, {2500, "5"}};
    CourseEnv env;
    auto& c = env.make("run");
    for (auto [metres, picture] : pictures) {
        GameData::scoreDistance() = metres;
        EXPECT_EQ(c.bridgeImages().plank, std::string("gimmick_bridge_") + picture + ".png") << metres;
    }
}

// The same bridge is built twice with only the tag differing, so what happens to the plank comes
// from the tag and not from the position or the load.
TEST(CourseBridges, ARiderBreaksABreakingPlankAndRidesOverAHoldingOne) {
    for (const char* tag : {"bridgebom", "bridge"}) {
        SCOPED_TRACE(tag);
        ridertest::RiderEnv env;
        // Puts the camera limit far out of reach for the whole second that is simulated.
        env.course->state().cameraLimitY = 1e9;
        GameData::scoreDistance() = 100;
        // The plank of a kind-1 bridge right under the rider.
        auto& c = *env.course;
        // Moves the cursor by a difference, so it ends 175 px left of the rider: half of the 100
        // px near bank plus the 125 px from its midpoint to the plank put the plank under the
        // rider, give or take the 1 px road.
        c.moveCursor(env.player->x() - 175 - c.state().cursor.x, env.player->y() + 40 - c.state().cursor.y);
        c.createRoad(1, 0);
        env.rt->random().script({std::string(tag) == "bridgebom" ? 1.0 : 2.0});
        const Bridge b = lay(c, "bridge");
        ASSERT_EQ(b.planks.size(), 1u);
        const ObjectPtr plank = b.planks[0];
        ASSERT_EQ(fields(plank).attr2, tag);
        // The height before the physics runs; both outcomes are measured against it.
        const double y0 = plank->y;
        env.runFor(1000);
        if (std::string(tag) == "bridgebom") {
            // Breaking has to do two things: clear the plank's own joint fields and remove the
            // joints from the world, where none may remain.
            EXPECT_FALSE(fields(plank).joint1);
            EXPECT_FALSE(fields(plank).joint2);
            EXPECT_EQ(env.physics->jointCount(), 0u);
            EXPECT_GT(plank->y, y0 + 100) << "it falls";
        } else {
            // The rider's weight is on this plank too, yet both pivots stay, and the 5 px leave
            // room for a little give.
            EXPECT_EQ(env.physics->jointCount(), 2u);
            EXPECT_NEAR(plank->y, y0, 5) << "it holds";
        }
    }
}

} // namespace
