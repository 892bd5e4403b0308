/*
 * Starts items on a rider and follows what each one changes until it ends: models, sounds, hazard
 * spawners, spin, body size, speed cap and gravity. Most tests call startItem(), step the clock
 * and then call deleteModelAll(), which has to give back what the item took. The sign tests reach
 * the same start through a queued contact, as a ride would. The state is spread over the rider,
 * the course, the physics world and the CharaManager module, so an ending is checked in several
 * places. The jump tests cover the two items that replace the ordinary jump.
 */
#include "run/ItemEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "progression/SkillList.hpp"
#include "run/PlayerCollide.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace itemtest;
using CourseManager::Step;
using platform::ObjectPtr;
using Strings = std::vector<std::string>;

TEST(ItemEffects, StartAndEndByKind) {
    struct Case {
        const char* kind;
        std::set<std::string> parts;
        Strings terms;
        int exp;
        Strings attacks; // the hazard spawners running while the item is on
        int potPoints;   // with three gold gems held
        Strings loops;
        double minSpin;
        double bodyRadius;
        double scale;
    };
    const std::set<std::string> caveParts = {"cave",        "effCaveGroup",  "eff_cave",
                                             "eff_cave_up", "eff_cave_down", "eff_cave_left"};
    // A minimum spin of 1500 and a radius of 10 are the rider's usual values, so rows with them
    // expect no change. The pots slow the spin to 80 and swap the body for one of 50 or 100.
    const Case cases[] = {
        {"motor", {"motor"}, {"termsMotor"}, 1, {}, 0, {"motor"}, 5000, 10, 0.3},
        {"sea", {}, {}, 1, {"fish", "seaAir"}, 0, {}, 2500, 10, 0.3},
        {"propeller",
         {"rod", "wing"},
         {"termsPropeller"},
         1,
         {"bird"},
         0,
         {"propeller", "crow"},
         1500,
         10,
         0.3},
        {"cave", caveParts, {"termsCave"}, 1, {}, 0, {}, 1500, 10, 0.3},
        {"rockfall", {"met"}, {}, 0, {"rock"}, 0, {"rock"}, 1500, 10, 0.4},
        {"db", {"db"}, {"termsDBNum"}, 3, {}, 14, {"donabe"}, 80, 50, 0.6},
        {"db2", {"db"}, {"termsDBNum"}, 3, {}, 14, {"donabe"}, 80, 100, 1.2},
    };
    // A spawner counts as running while its timer is set. The names are added in a fixed order
    // that the table has to follow, so the sea lists the fish before the air.
    auto attacks = [](ItemEnv& env) {
        const auto& s = env.course->state();
        Strings on;
        if (s.birdTimer) on.emplace_back("bird");
        if (s.fishTimer) on.emplace_back("fish");
        if (s.seaAirTimer) on.emplace_back("seaAir");
        if (s.rockTimer) on.emplace_back("rock");
        return on;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        ItemEnv env;
        auto& p = *env.player;
        auto& st = env.course->state();
        // Held for each kind, not just the pots, to show that gold gems bring attack points to a
        // pot only.
        st.superDropNumColor1 = st.superDropNumColor2 = st.superDropNumColor3 = 3;
        // Experience is compared as a difference, so the amount held beforehand does not matter.
        const int exp0 = CourseManager::getZenriExp();

        CharaManager::startItem(p, k.kind);
        ASSERT_EQ(p.models().size(), 1u);
        // A copy, because deleteModelAll() empties the map while the dropped group is still
        // examined further down.
        const auto model = p.models().at(k.kind);
        EXPECT_TRUE(p.isModel());
        EXPECT_EQ(p.playerModel(), k.kind);
        EXPECT_EQ(env.partNames(k.kind), k.parts);
        EXPECT_EQ(model.group->parent(), p.spriteGroup().get());
        EXPECT_DOUBLE_EQ(model.group->xScale, 0.1);
        EXPECT_EQ(env.terms, k.terms);
        EXPECT_EQ(CourseManager::getZenriExp() - exp0, k.exp);
        EXPECT_EQ(attacks(env), k.attacks);
        EXPECT_EQ(st.donabeAttackPoint, k.potPoints);
        for (const auto& s : k.loops) EXPECT_TRUE(env.sounding(s)) << s;
        EXPECT_DOUBLE_EQ(p.state().minSpin, k.minSpin);
        EXPECT_DOUBLE_EQ(radius(p), k.bodyRadius);
        EXPECT_EQ(CharaManager::module().inSea, std::string(k.kind) == "sea");

        // The model starts at a tenth of its size and has reached its full scale by now.
        env.at(1100);
        EXPECT_DOUBLE_EQ(model.group->xScale, k.scale);

        p.deleteModelAll();
        EXPECT_TRUE(p.models().empty());
        EXPECT_FALSE(p.isModel());
        EXPECT_EQ(p.playerModel(), "normal");
        EXPECT_EQ(attacks(env), Strings{});
        // Unlike the rest of the pot's effects, the attack points outlive it.
        EXPECT_EQ(st.donabeAttackPoint, k.potPoints);
        for (const auto& s : k.loops) EXPECT_FALSE(env.sounding(s)) << s;
        EXPECT_DOUBLE_EQ(p.state().minSpin, 1500);
        EXPECT_DOUBLE_EQ(radius(p), 10);
        EXPECT_FALSE(CharaManager::module().inSea);
        EXPECT_FALSE(CharaManager::module().inPotMode);

        // The model tumbles away on a body that meets nothing, fades and goes.
        EXPECT_EQ(model.group->parent(), &p.charaLayer());
        const platform::Body b = platform::bodyOf(*model.group);
        ASSERT_TRUE(b.isValid());
        EXPECT_TRUE(b.isSensor());
        // The spin may go either way, so only its size is bounded.
        EXPECT_GE(std::abs(b.angularVelocity()), 101);
        EXPECT_LE(std::abs(b.angularVelocity()), 400);
        // From here at() counts from the moment the model was dropped.
        env.mark();
        // At 1500 ms the fade is nearly over but the group still exists; it is removed some time
        // later.
        env.at(1500);
        EXPECT_GT(model.group->alpha, 0);
        EXPECT_LT(model.group->alpha, 0.1);
        env.at(3100);
        EXPECT_TRUE(model.group->isRemoved());
    }
}

TEST(ItemEffects, ModelsSitOnTheRiderAndDoubleWhileGrown) {
    struct Case {
        const char* kind;
        const char* part;
        bool grown;
        double partScale, partY;
        double groupX, groupY;
    };
    const Case cases[] = {
        {"motor", "motor", false, 1, 0, 0, 0},     {"motor", "motor", true, 2, 0, 0, 0},
        {"propeller", "wing", false, 1, 0, 0, 0},  {"propeller", "rod", true, 2, -110, 0, 0},
        {"cave", "cave", true, 2, -100, 0, 0},     {"cave", "eff_cave", true, 2, 0, 0, 0},
        {"rockfall", "met", false, 1, 0, -7, -11},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << " " << k.part << (k.grown ? " grown" : ""));
        ItemEnv env;
        // Only the status is set, without startGrow(), so the scale comes from startItem() reading
        // it as the model is built. A grown part doubles, and some parts also move up to fit: the
        // rod to -110, the cave to -100.
        CharaManager::setGrowStatus(k.grown);
        CharaManager::startItem(*env.player, k.kind);
        const auto& model = env.player->models().at(k.kind);
        const auto& part = model.parts.at(k.part);
        EXPECT_DOUBLE_EQ(part->xScale, k.partScale);
        EXPECT_DOUBLE_EQ(part->y, k.partY);
        EXPECT_DOUBLE_EQ(model.group->x, k.groupX);
        EXPECT_DOUBLE_EQ(model.group->y, k.groupY);
    }

    // The rockfall's hard hat hides on the event bikes and the Pelbrix stage; bike 8's big
    // costumes get the bigger motor while grown.
    for (int bike : {1, 5, 6, 8, 9}) {
        SCOPED_TRACE(bike);
        ItemEnv env;
        SaveData::setZenriCurrentNo(bike);
        CharaManager::startItem(*env.player, "rockfall");
        // Hiding is done by shrinking the part to 0.01. It stays in the model, so looking it up by
        // name still works.
        EXPECT_DOUBLE_EQ(env.player->models().at("rockfall").parts.at("met")->xScale, bike == 1 ? 1 : 0.01);
    }
    {
        ItemEnv env;
        SaveData::setZenriCurrentNo(8);
        env.player->playerState().costumeIndex = 9;
        CharaManager::setGrowStatus(true);
        CharaManager::startItem(*env.player, "motor");
        auto* img = dynamic_cast<platform::Image*>(env.player->models().at("motor").parts.at("motor").get());
        ASSERT_TRUE(img);
        EXPECT_EQ(img->file(), "images/model_motor2.png");
    }
}

TEST(ItemCaps, MotorFromFourHundredTwenty) {
    ItemEnv env(60, 420);
    auto& p = *env.player;
    p.setMaxSpeed(420);
    const double gravity = env.physics->gravity().y;
    const double factor = env.factory->forceFactor();
    EXPECT_NEAR(gravity, 60, 1e-9);
    CharaManager::startItem(p, "motor");
    // The cap climbs in steps of +50, +100 and finally +180 over the starting cap of 420. Each
    // sample lies between two steps, away from the moment of change.
    const std::pair<double, double> timeline[] = {
        {50, 420}, {150, 470}, {600, 520}, {1100, 600}, {3000, 600}};
    for (const auto& [ms, cap] : timeline) {
        env.at(ms);
        EXPECT_DOUBLE_EQ(p.maxSpeed(), cap) << ms;
        EXPECT_DOUBLE_EQ(env.physics->gravity().y, gravity) << "the motor leaves gravity alone";
    }
    p.deleteModelAll();
    EXPECT_DOUBLE_EQ(p.maxSpeed(), 420);
    EXPECT_DOUBLE_EQ(env.physics->gravity().y, gravity);
    EXPECT_DOUBLE_EQ(env.factory->forceFactor(), factor);
    // The force factor follows the cap: the root of 420 / 350 + 0.02 = 1.22, about 1.105. It must
    // be the same after the motor as before.
    EXPECT_NEAR(factor, std::sqrt(420.0 / 350 + 0.02), 1e-12);
}

TEST(ItemCaps, SeaFromFourHundredEighty) {
    ItemEnv env(60, 480);
    auto& p = *env.player;
    CharaManager::startItem(p, "sea");
    EXPECT_DOUBLE_EQ(p.maxSpeed(), 180);
    EXPECT_DOUBLE_EQ(env.physics->gravity().y, 9);
    // The sea pins the cap at 180, dips to 130 and 80, then returns to 180. The starting cap of
    // 480 plays no part in these figures.
    const std::pair<double, double> timeline[] = {{50, 180}, {150, 130}, {600, 80}, {1100, 180}, {3000, 180}};
    for (const auto& [ms, cap] : timeline) {
        env.at(ms);
        EXPECT_DOUBLE_EQ(p.maxSpeed(), cap) << ms;
    }
    // The scene's speed ramp meets the pinned cap.
    p.setMaxSpeed(490);
    EXPECT_DOUBLE_EQ(p.maxSpeed(), 180);
    EXPECT_DOUBLE_EQ(env.physics->gravity().y, 9);

    p.deleteModelAll();
    // Leaving the sea gives the basic cap of 350 and its gravity of 50, not the 480 from before
    // nor the 490 asked for meanwhile.
    EXPECT_DOUBLE_EQ(p.maxSpeed(), 350);
    EXPECT_DOUBLE_EQ(env.physics->gravity().y, 50);
    EXPECT_NEAR(env.factory->forceFactor(), std::sqrt(1.02), 1e-12);
}

TEST(ItemCaps, AnItemEndedEarlyLeavesNoCapChangeBehind) {
    struct Case {
        const char* kind;
        double startCap, restored;
    };
    for (const Case& k : {Case{"motor", 420, 420}, Case{"sea", 480, 350}}) {
        SCOPED_TRACE(k.kind);
        ItemEnv env(60, k.startCap);
        auto& p = *env.player;
        CharaManager::startItem(p, k.kind);
        // At 150 ms the first change of the cap is done and the later ones are still waiting.
        env.at(150);
        p.deleteModelAll();
        EXPECT_DOUBLE_EQ(p.maxSpeed(), k.restored);
        EXPECT_TRUE(p.playerState().items.capTimers.empty());
        // Runs past the moments of the waiting changes. A timer left behind would move the cap
        // after the item is gone.
        env.at(2000);
        EXPECT_DOUBLE_EQ(p.maxSpeed(), k.restored);
    }
}

TEST(ItemCaps, TheDriveIsSavedAndGivenBack) {
    for (const char* kind : {"motor", "sea"}) {
        SCOPED_TRACE(kind);
        ItemEnv env;
        auto& p = *env.player;
        // A value unlike the usual 1500 tells a true restore from a reset to the default.
        p.state().minSpin = 1234;
        CharaManager::startItem(p, kind);
        EXPECT_DOUBLE_EQ(p.state().minSpin, std::string(kind) == "motor" ? 5000 : 2500);
        p.deleteModelAll();
        EXPECT_DOUBLE_EQ(p.state().minSpin, 1234);
    }
}

TEST(ItemCave, LightAlphaByItemAndSkill) {
    struct Case {
        bool biggerLights, lightSkill;
        double alpha;
    };
    // Each help takes its own part off full darkness: 0.2 for the bigger lights and 0.15 for the
    // skill, so both together leave 1 - 0.2 - 0.15 = 0.65.
    const Case cases[] = {{false, false, 1}, {false, true, 0.85}, {true, false, 0.8}, {true, true, 0.65}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "bigger lights " << k.biggerLights << " skill " << k.lightSkill);
        EXPECT_DOUBLE_EQ(CharaManager::caveLightAlpha(k.biggerLights, k.lightSkill), k.alpha);
        ItemEnv env;
        if (k.biggerLights) SaveData::setSkillNo(SkillList::BIGGER_LIGHTS);
        // The name is a JSON value, and a number in place of a string stands for no skill.
        GameData::zenriSkillName() = k.lightSkill ? nlohmann::json("LIGHT") : nlohmann::json(0);
        CharaManager::startItem(*env.player, "cave");
        const auto light = env.player->models().at("cave").parts.at("effCaveGroup");
        // Hanging outside the model's group, the light does not go along when the model is dropped
        // and needs its own removal.
        EXPECT_EQ(light->parent(), env.top.get()) << "the light is drawn over the world";
        env.at(450);
        EXPECT_DOUBLE_EQ(light->alpha, 0);
        env.at(1000);
        EXPECT_GT(light->alpha, 0);
        env.at(1600);
        EXPECT_DOUBLE_EQ(light->alpha, k.alpha);
    }
}

TEST(ItemCave, TheLightFadesAtTheEndAndStaysAfterACrash) {
    {
        ItemEnv env;
        CharaManager::startItem(*env.player, "cave");
        const auto light = env.player->models().at("cave").parts.at("effCaveGroup");
        env.at(1600);
        // An ordinary end has to fade the light out and remove it, while the crash below leaves it
        // at full strength under the blackout.
        env.player->deleteModelAll();
        env.mark();
        env.at(1100);
        EXPECT_TRUE(light->isRemoved());
    }
    {
        ItemEnv env;
        CharaManager::startItem(*env.player, "cave");
        const auto light = env.player->models().at("cave").parts.at("effCaveGroup");
        env.at(1600);
        env.player->gameover();
        env.mark();
        env.at(2000);
        EXPECT_FALSE(light->isRemoved());
        EXPECT_DOUBLE_EQ(light->alpha, 1);
        // One cover, darkening.
        const auto& cover = env.course->state().blackoutCover;
        ASSERT_TRUE(cover);
        EXPECT_FALSE(cover->isRemoved());
        const auto& layer = env.course->getTopLayer()->children();
        // The cover is recognised by its size, so a second one laid over the first would be
        // counted even though the state holds just one.
        EXPECT_EQ(std::count_if(layer.begin(), layer.end(),
                                [](const ObjectPtr& o) { return o->width() == 640 && o->height() == 980; }),
                  1);
        EXPECT_GT(cover->alpha, 0);
    }
}

// Lays a sign of the given kind at x. The item course must be set before the step runs, because
// the step takes the kind from it. The search goes from the back, since earlier signs stay in the
// list, and gives null if no sign was made.
ObjectPtr itemSign(ItemEnv& env, const std::string& kind, double x) {
    env.course->state().itemCourse = CourseManager::ItemCourse{kind, 0, 70};
    env.course->state().cursor = {x, 0};
    env.course->runSteps({Step("item", 200, 0, "item")});
    for (auto it = env.course->state().courseObjects.rbegin(); it != env.course->state().courseObjects.rend();
         ++it)
        if (CourseManager::piece(**it).attr == "item") return *it;
    return nullptr;
}

// Queues the contact that a real collision would bring. It is handled during the next frame, so
// one frame is run before returning.
void touch(ItemEnv& env, const ObjectPtr& sign) {
    auto& p = *env.player;
    p.state().collisionQueue.push_back(
        {p.body(), platform::CollisionPhase::Began,
         CharaManager::copyContact(sign, platform::bodyOf(*sign), *p.object())});
    env.frames(1);
}

TEST(ItemSigns, ASignStartsItsItemAndASecondOneIsIgnored) {
    ItemEnv env;
    auto motor = itemSign(env, "motor", 2000);
    auto cave = itemSign(env, "cave", 3000);
    ASSERT_TRUE(motor && cave);
    touch(env, motor);
    EXPECT_EQ(env.player->playerModel(), "motor");
    EXPECT_FALSE(platform::bodyOf(*motor).isValid());
    // While an item is on, the second sign must stay whole: its body remains, its group keeps full
    // alpha and no second term is counted.
    touch(env, cave);
    EXPECT_EQ(env.player->playerModel(), "motor");
    EXPECT_EQ(env.player->models().size(), 1u);
    EXPECT_TRUE(platform::bodyOf(*cave).isValid());
    EXPECT_DOUBLE_EQ(CourseManager::piece(*cave).itemGroup.lock()->alpha, 1);
    EXPECT_EQ(env.terms, Strings{"termsMotor"});
}

TEST(ItemJumps, ThePropellerLiftsAtEveryTapAndBeatsItsWing) {
    ItemEnv env;
    auto& p = *env.player;
    CharaManager::startItem(p, "propeller");
    // Starting the item has already counted a term, which would hide whether a lift counts as a
    // jump.
    env.terms.clear();
    const auto wing = p.models().at("propeller").parts.at("wing");
    for (int tap = 0; tap < 4; ++tap) {
        SCOPED_TRACE(tap);
        // Positive y points down, so each tap begins in a fall. The tap first cancels the fall,
        // and the upward pushes follow over the next frames.
        p.setLinearVelocity(p.velocity().x, 200);
        const auto r = p.jump();
        EXPECT_TRUE(r.accepted);
        // The count stays at 1 however many taps are made, so the lifts never run into a jump
        // limit.
        EXPECT_EQ(r.jumpCount, 1);
        EXPECT_DOUBLE_EQ(p.velocity().y, 0);
        EXPECT_TRUE(p.state().landingGuard);
        env.frames(12); // 200 ms: the lift's six pushes and two beats of the wing
        EXPECT_LT(p.velocity().y, -50) << "six pushes up";
    }
    EXPECT_TRUE(env.terms.empty()) << "a lift is not a jump";
    EXPECT_DOUBLE_EQ(wing->alpha, 0.1);
    int puffs = 0;
    // The puffs are told from the sprite group's other children by their image file.
    for (const auto& c : p.spriteGroup()->children())
        if (auto* img = dynamic_cast<platform::Image*>(c.get());
            img && img->file() == "images/effect_propeller.png")
            ++puffs;
    EXPECT_GE(puffs, 2);
    // In the air the sprite points along the flight.
    EXPECT_NEAR(p.spriteGroup()->rotation,
                std::atan2(p.velocity().y, p.velocity().x) * 180 / 3.14159265358979323846, 1);

    // A landing stops the wing.
    env.contact("ground");
    env.frames(5);
    // The wing is left faint in the middle of a beat, so landing has to restore its alpha as well
    // as stop the beat.
    EXPECT_DOUBLE_EQ(wing->alpha, 1);
    EXPECT_FALSE(p.playerState().items.wing);
}

TEST(ItemJumps, SwimStrokesUnderTheSea) {
    ItemEnv env;
    auto& p = *env.player;
    CharaManager::startItem(p, "sea");
    // Without gravity, an upward speed after the stroke can come only from its pushes.
    env.physics->setGravity(0, 0);
    env.terms.clear();
    p.setLinearVelocity(0, 100);
    auto r = p.jump();
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.jumpCount, 1);
    EXPECT_DOUBLE_EQ(p.velocity().y, 0);
    env.frames(6);
    const double afterOne = p.velocity().y;
    EXPECT_LT(afterOne, 0) << "four small pushes up";
    // However many jumps were made before, a stroke is always possible.
    p.state().jumpCount = 2;
    // The stroke is made even though accepted is false: the fall is cancelled and the count goes
    // back to 1. Callers cannot tell from accepted alone whether the rider swam.
    r = p.jump();
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.jumpCount, 1);
    EXPECT_DOUBLE_EQ(p.velocity().y, 0);
    EXPECT_TRUE(env.terms.empty());
}

} // namespace
