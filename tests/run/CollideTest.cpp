#include "run/RiderEnv.hpp"

#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "run/PlayerCollide.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ridertest;
using CourseManager::SpawnOptions;
using CourseManager::Step;
using platform::ObjectPtr;

// A computer rider that stands where it is put and records its crashes.
class StandInRider final : public CharaManager::Rider {
public:
    StandInRider(const std::shared_ptr<CharaManager::FactoryState>& f, platform::GroupPtr world,
                 CourseManager::Course& c)
        : Rider(f, std::move(world), c, {}) {}
    // Has to run before the rider is used in a contact, since build gives it the body that pushed
    // reads. The type decides how the player treats it: "dokuro" crashes at a touch, "rider" can
    // be stomped.
    void place(double x, double y, const std::string& type) {
        build(x, y, CharaManager::BodyParams{});
        m_s.type = type;
    }
    void setMaxSpeed(double) override {}
    // Sets the flag as well as counting, because the player's code has to see that this rider has
    // already crashed and leave it alone.
    void gameover() override {
        ++crashes;
        m_s.isGameover = true;
    }
    void frameStep() override {}
    int crashes = 0;
};

// Contacts queue up as the physics step would report them.
void began(RiderEnv& env, const ObjectPtr& piece) {
    // The piece is copied at this moment, so its tags must be set before the call. Changing them
    // later does not alter the queued contact.
    auto& p = *env.player;
    p.state().collisionQueue.push_back(
        {p.body(), platform::CollisionPhase::Began,
         CharaManager::copyContact(piece, platform::bodyOf(*piece), *p.object())});
}

// Queues the contact with the force of the push, which the stomp rule compares with a minimum.
void pushed(RiderEnv& env, const StandInRider& other, double force) {
    auto& p = *env.player;
    p.state().postCollisionQueue.push_back(
        {p.body(), force, CharaManager::copyContact(other.object(), other.body(), *p.object())});
}

struct Starts {
    std::vector<std::string> kinds;
    Starts() {
        // The starter is global and captures this object, so a Starts must stay in place while it
        // is installed. The destructor clears it, or a later item would call into a dead object.
        CharaManager::itemStarter() = [this](CharaManager::PlayerRider&, const std::string& kind) {
            kinds.push_back(kind);
        };
    }
    ~Starts() { CharaManager::itemStarter() = {}; }
};

ObjectPtr itemSign(RiderEnv& env, const std::string& kind) {
    env.course->state().itemCourse = CourseManager::ItemCourse{kind, 0, 70};
    env.course->runSteps({Step("item", 200, 0, "item")});
    // Returns the first sign found among the course's objects, or null when the step laid none;
    // the caller asserts on that.
    for (const auto& o : env.course->state().courseObjects)
        if (CourseManager::piece(*o).attr == "item") return o;
    return nullptr;
}

TEST(CollideItems, ItemSigns) {
    struct Case {
        const char* name;
        const char* kind;
        bool itemActive, crashed;
        bool starts;
    };
    const Case cases[] = {
        {"motor", "motor", false, false, true},
        {"big pot", "db2", false, false, true},
        {"while an item is active", "cave", true, false, false},
        {"after the crash", "motor", false, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        Starts starts;
        auto sign = itemSign(env, k.kind);
        ASSERT_TRUE(sign);
        // Locked before the contact, so that the group's alpha can still be read after the sign
        // has been used up.
        auto group = CourseManager::piece(*sign).itemGroup.lock();
        env.player->playerState().isModel = k.itemActive;
        if (k.crashed) env.player->gameover();
        began(env, sign);
        env.frames(1);
        // The contact is recorded in all four cases, also when the item is refused.
        EXPECT_EQ(env.player->state().lastContact.type, "item");
        if (k.starts) {
            EXPECT_EQ(starts.kinds, std::vector<std::string>{k.kind});
            EXPECT_DOUBLE_EQ(group->alpha, 0);
            // A used sign loses its body along with its visibility, so it cannot start the item a
            // second time.
            EXPECT_FALSE(platform::bodyOf(*sign).isValid());
        } else {
            EXPECT_TRUE(starts.kinds.empty());
            EXPECT_DOUBLE_EQ(group->alpha, 1);
            EXPECT_TRUE(platform::bodyOf(*sign).isValid());
        }
        // Of the items that start, the big pot "db2" alone turns the course's timer on; the motor
        // leaves it off.
        EXPECT_EQ(env.course->state().dbTimerOn, k.starts && std::string(k.kind) == "db2");
    }
}

TEST(CollideItems, BigGemContactsCountByColourAndGrowGemsGrow) {
    RiderEnv env;
    env.course->state().cameraLimitY = 1e9;
    // The grow flag is on only while the three gems are made. It is switched off before the
    // contacts, so the check after them shows that plain gems do not set it.
    CharaManager::setGrowStatus(true); // plain big gems first
    SpawnOptions big;
    big.isBig = true;
    big.kind = "db";
    std::vector<ObjectPtr> gems;
    for (int i = 0; i < 3; ++i) gems.push_back(env.course->spawnGem(0, -200, big));
    CharaManager::setGrowStatus(false);
    // Colour cycle 1, 2, 0: orange, gold, green.
    for (const auto& g : gems) began(env, g);
    began(env, gems[0]); // a second contact counts again
    env.frames(1);
    EXPECT_EQ(env.terms,
              (std::vector<std::string>{"termsDKOrange", "termsDKGold", "termsDKGreen", "termsDKOrange"}));
    EXPECT_FALSE(CharaManager::getGrowStatus());

    SaveData::setZenriCurrentNo(5);
    // With bike 5, this setting and the grow flag off, the next big gem comes out as a grow gem,
    // which the attr2 check confirms.
    env.course->state().pelbrixPerGrow = 100;
    auto grow = env.course->spawnGem(0, -200, big);
    ASSERT_EQ(CourseManager::piece(*grow).attr2, "pelbrix");
    env.terms.clear();
    began(env, grow);
    env.frames(1);
    EXPECT_TRUE(env.terms.empty()) << "a grow gem is not a gold gem";
    EXPECT_TRUE(CharaManager::getGrowStatus());
    EXPECT_FALSE(platform::bodyOf(*grow).isValid());
    // The cast relies on the player's object being a circle. A grown rider has radius 40.
    EXPECT_DOUBLE_EQ(static_cast<platform::Circle&>(*env.player->object()).radius, 40);

    // After the crash big gems still count, and grow gems do nothing.
    CharaManager::setGrowStatus(false);
    auto grow2 = env.course->spawnGem(0, -200, big);
    env.player->gameover();
    began(env, gems[1]);
    began(env, grow2);
    env.frames(1);
    EXPECT_EQ(env.terms, std::vector<std::string>{"termsDKGold"});
    EXPECT_FALSE(CharaManager::getGrowStatus());
    EXPECT_TRUE(platform::bodyOf(*grow2).isValid());
}

TEST(CollideItems, ABirdTakesThePropeller) {
    struct Case {
        const char* name;
        const char* model;
        bool guard;
        bool dropped;
    };
    const Case cases[] = {{"propeller", "propeller", false, true},
                          {"another item", "motor", false, false},
                          {"during the landing guard", "propeller", true, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RiderEnv env;
        env.course->state().cameraLimitY = 1e9;
        auto& ps = env.player->playerState();
        ps.models[k.model] = {};
        ps.isModel = true;
        env.player->state().landingGuard = k.guard;
        // The bird gets no body, so the queued contact is the only way it can meet the rider.
        auto bird = platform::make<platform::Rect>(&env.courseLayer(), 20.0, 20.0);
        auto& f = CourseManager::piece(*bird);
        f.attr = "ground";
        f.attr2 = "bird";
        began(env, bird);
        env.frames(1);
        // The propeller is lost when the contact counts as a landing. During the guard the bird is
        // ignored like other ground, and the item stays.
        EXPECT_EQ(ps.models.empty(), k.dropped);
        EXPECT_EQ(env.player->state().onGround, !k.guard) << "a bird is ground";
    }
}

struct RiderPair {
    RiderEnv env;
    std::shared_ptr<StandInRider> other;
    explicit RiderPair(const std::string& type, double otherY = 0) {
        env.course->state().cameraLimitY = 1e9;
        env.physics->setGravity(0, 0);
        other = std::make_shared<StandInRider>(env.factory->shared(), env.world, *env.course);
        // Far enough to the side that only the queued contacts meet.
        other->place(300, otherY, type);
        env.factory->add(other);
    }
};

TEST(CollideRiders, ARivalOfTheRaceCrashesAtAnyTouch) {
    for (double otherY : {-40.0, 0.0, 40.0}) {
        SCOPED_TRACE(otherY);
        RiderPair r("dokuro", otherY);
        // A force of 0 is enough for this type, and it makes no difference whether the rival is 40
        // higher, level or 40 lower.
        pushed(r.env, *r.other, 0);
        r.env.frames(1);
        EXPECT_EQ(r.other->crashes, 1);
        pushed(r.env, *r.other, 10);
        r.env.frames(1);
        EXPECT_EQ(r.other->crashes, 1) << "a crashed rival is not crashed again";
    }
}

// y grows downwards, so the player at -10 is 10 px above a rider at 0, 6 above one at -4 and 4
// above one at -6. The limit lies between 4 and 6 px, and that for the force between 0.5 and 5.
TEST(CollideRiders, Stomps) {
    struct Case {
        const char* name;
        double otherY; // the player stands at y -10
        double force;
        bool aura, playerCrashed;
        bool stomp, crash;
    };
    const Case cases[] = {
        {"from above", 0, 5, false, false, true, false},
        {"from above with the aura", 0, 5, true, false, true, true},
        {"6 px above", -4, 5, false, false, true, false},
        {"4 px above", -6, 5, false, false, false, false},
        {"too soft", 0, 0.5, false, false, false, false},
        {"after the player's crash", 0, 5, false, true, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RiderPair r("rider", k.otherY);
        auto& p = *r.env.player;
        // Experience at 0 and excitement at 50 give fixed starting points: a stomp adds 5 to both,
        // and a refused one leaves them as they are.
        CourseManager::updateZenriExp(0, 1);
        r.env.course->state().excitement = 50;
        if (k.aura) {
            // Three quick landings and the combo jump start an aura; here it is simply on.
            p.playerState().starAura = p.timers().set(
                25, [](const platform::TimerEvent&) {}, 0);
        }
        if (k.playerCrashed) p.gameover();
        // A value other than 0, so that the reset by the stomp can be seen.
        p.state().jumpCount = 2;
        r.env.frames(1);
        pushed(r.env, *r.other, k.force);
        r.env.frames(1);
        EXPECT_EQ(r.other->crashes, k.crash ? 1 : 0);
        if (!k.stomp) {
            EXPECT_DOUBLE_EQ(r.env.course->getExcite(), 50);
            EXPECT_EQ(CourseManager::getZenriExp(), 0);
            continue;
        }
        EXPECT_DOUBLE_EQ(r.env.course->getExcite(), 55);
        EXPECT_EQ(CourseManager::getZenriExp(), 5);
        EXPECT_EQ(p.state().jumpCount, 0);
        EXPECT_GT(p.velocity().x, 0);
        EXPECT_LT(p.velocity().y, 0) << "a bounce forward and up";
        if (k.crash) {
            // With the aura the other rider crashes instead of being spun, so no held spin may be
            // left on it.
            EXPECT_FALSE(r.other->state().spinHold);
        } else {
            EXPECT_LT(r.other->velocity().x, 0) << "pushed back";
            EXPECT_NEAR(r.other->velocity().y, 0, 1e-3);
            EXPECT_TRUE(r.other->state().spinHold);
            EXPECT_NEAR(platform::bodyOf(*r.other->spriteGroup()).angularVelocity(), -1500, 1e-2);
            // The spin was started with a hold of 1000 ms, so it has to be over once that time has
            // passed.
            r.env.runFor(1000);
            EXPECT_FALSE(r.other->state().spinHold) << "spun for 1000 ms";
        }
    }
}

} // namespace
