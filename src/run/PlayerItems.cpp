// The player's items: the model each kind puts on the rider, what the kind changes while it
// lasts, and how it ends. Pot mode itself is in PlayerPot.cpp.
#include "run/PlayerItems.hpp"

#include "core/AudioManager.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerPot.hpp"
#include "run/PlayerRider.hpp"

#include <algorithm>
#include <cmath>

namespace CharaManager {

namespace {

constexpr double PI = 3.14159265358979323846;

int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

void countTerm(const std::string& key) {
    if (const auto& add = module().addTermsCount) add(key);
}

int ridden() { return static_cast<int>(SaveData::getZenriCurrentNo().toInt(1)); }

bool isPot(const std::string& kind) { return kind == "db" || kind == "db2"; }

// Null for a part the model lacks, as with a cave built without a top layer.
platform::ObjectPtr part(const CourseManager::RiderModel& model, const std::string& name) {
    auto it = model.parts.find(name);
    return it == model.parts.end() ? nullptr : it->second;
}

// The pointer leads straight into the model map, so use it at once and do not keep it past the
// erase in endItems.
const CourseManager::RiderModel* modelOf(const PlayerRider& p, const std::string& kind) {
    const auto& models = p.playerState().models;
    auto it = models.find(kind);
    return it == models.end() ? nullptr : &it->second;
}

// Fits the tweens' onComplete, so that faded objects leave the display instead of staying there
// unseen.
void removeWhenDone(platform::DisplayObject& o) { o.removeSelf(); }

std::shared_ptr<platform::Rect> blackRect(platform::Group& parent, double w, double h) {
    auto r = platform::make<platform::Rect>(&parent, w, h);
    r->fill = {0, 0, 0, 1};
    return r;
}

// The parts of a kind's model, built into its group; the cave's light goes into the course's
// top layer.
void buildParts(PlayerRider& p, const std::string& kind, CourseManager::RiderModel& model) {
    auto& g = *model.group;
    const bool grown = getGrowStatus();
    // Parts start at double size in grow mode because shrink halves them later; built at 1 they
    // would end at half size.
    const double s = grown ? 2 : 1;
    if (kind == "motor") {
        // The large motor needs bike 8, a costume index above 8, grow mode and a stage other than
        // pelbrix. A missing costume index counts as 0.
        const bool bigMotor = ridden() == 8 && GameData::stageType() != "pelbrix" &&
                              p.playerState().costumeIndex.value_or(0) > 8 && grown;
        model.parts["motor"] =
            DrawUtility::newImage(g, bigMotor ? "model_motor2.png" : "model_motor.png", 0, 0, s, s);
    } else if (kind == "propeller") {
        const double y = grown ? -110 : 0;
        model.parts["rod"] = DrawUtility::newImage(g, "model_propeller_rod.png", 0, y, s, s);
        model.parts["wing"] = DrawUtility::newImage(g, "model_propeller_wing.png", 0, y, s, s);
    } else if (kind == "cave") {
        model.parts["cave"] = DrawUtility::newImage(g, "model_cave.png", 0, grown ? -100 : 0, s, s);
        auto top = p.course().getTopLayer();
        // Without a top layer the cave still gets its model, just no darkness; the light code
        // copes with the missing part.
        if (!top) return;
        auto light = platform::Group::create(top.get());
        // Starts unseen; fadeInCaveLight brings it up half a second after the item starts.
        light->alpha = 0;
        model.parts["effCaveGroup"] = light;
        model.parts["eff_cave"] = DrawUtility::newImage(*light, "eff_cave.png", 0, 0, s, s);
        model.parts["eff_cave_up"] = blackRect(*light, 640, 500);
        model.parts["eff_cave_down"] = blackRect(*light, 640, 500);
        model.parts["eff_cave_left"] = blackRect(*light, 400, 960);
    } else if (kind == "rockfall") {
        const int bike = ridden();
        const bool hidden =
            GameData::stageType() == "pelbrix" || bike == 5 || bike == 6 || bike == 8 || bike == 9;
        // On these bikes and that stage the helmet is shrunk to almost nothing rather than left
        // out, so the model has its part either way.
        const double m = hidden ? 0.01 : 1;
        model.parts["met"] = DrawUtility::newImage(g, "model_met.png", 0, 0, m, m);
    } else if (isPot(kind)) {
        model.parts["db"] = DrawUtility::newImage(g, GameData::dbImage(), 0, 0, 1, 1);
    }
}

// A cap change of the motor or the sea, written straight into the cap.
void capAfter(PlayerRider& p, double ms, std::function<double(double)> change) {
    PlayerRider* pp = &p; // the timers belong to the rider and go with it
    auto& st = p.playerState().items;
    // The handle is kept so that endItems can cancel a step that has not fired yet.
    st.capTimers.push_back(p.timers().set(
        ms,
        [pp, change](const platform::TimerEvent&) {
            // The change works on the cap as it is when the timer fires, so the steps build on one
            // another.
            auto& cap = pp->playerState().maxSpeed;
            cap = change(cap);
        },
        1));
}

// There is one slot for each saved value, so this must run before the item alters the cap or the
// spin, and the item before it must have ended.
void saveCapAndDrive(PlayerRider& p, double minSpin) {
    auto& st = p.playerState().items;
    st.savedCap = p.maxSpeed();
    st.savedMinSpin = p.state().minSpin;
    p.state().minSpin = minSpin;
}

void fadeInCaveLight(PlayerRider& p) {
    // Looked up afresh because this runs from a timer, and the cave may have ended in the
    // meantime.
    const auto* model = modelOf(p, "cave");
    auto light = model ? part(*model, "effCaveGroup") : nullptr;
    if (!light) return;
    const bool bigger = SaveData::getSkillNo().toInt(0) == SkillList::BIGGER_LIGHTS;
    const bool skill = GameData::zenriSkillName() == nlohmann::json("LIGHT");
    platform::TweenParams t;
    t.time = 1000;
    t.alpha = caveLightAlpha(bigger, skill);
    t.easing = platform::easing::outExpo;
    p.transitions().to(light, t);
}

void startEffects(PlayerRider& p, const std::string& kind) {
    auto& course = p.course();
    PlayerRider* pp = &p;
    if (kind == "motor") {
        countTerm("termsMotor");
        CourseManager::updateZenriExp(1);
        // Sounds started here with -1 have their stopSE in endEffects; a new one needs its
        // counterpart there.
        AudioManager::playSE("motor", -1);
        saveCapAndDrive(p, 5000);
        // Two steps of 50 lead up to a fixed value: a cap of 350 becomes 400, then 450, and after
        // a second 600 whatever it was before.
        capAfter(p, 100, [](double c) { return c + 50; });
        capAfter(p, 500, [](double c) { return c + 50; });
        capAfter(p, 1000, [](double) { return 600.0; });
    } else if (kind == "sea") {
        CourseManager::updateZenriExp(1);
        course.startFishAttack();
        course.startSeaAir();
        saveCapAndDrive(p, 2500);
        // The mirror image of the motor: a cap of 180 falls to 130 and 80 before it is set to
        // SEA_MAX_SPEED.
        capAfter(p, 100, [](double c) { return c - 50; });
        capAfter(p, 500, [](double c) { return c - 50; });
        capAfter(p, 1000, [](double) { return SEA_MAX_SPEED; });
    } else if (kind == "propeller") {
        countTerm("termsPropeller");
        CourseManager::updateZenriExp(1);
        course.startBirdAttack();
        AudioManager::playSE("propeller", -1);
        AudioManager::playSE("crow", -1);
    } else if (kind == "cave") {
        countTerm("termsCave");
        CourseManager::updateZenriExp(1);
        p.timers().set(
            500, [pp](const platform::TimerEvent&) { fadeInCaveLight(*pp); }, 1);
    } else if (kind == "rockfall") {
        course.startRockAttack();
        AudioManager::playSE("rock", -1);
    } else if (isPot(kind)) {
        startPotMode(p);
    }
}

// Undoes what startEffects began for the same kind. Cap steps still pending must be cancelled
// before this, or they would overwrite the cap restored here.
void endEffects(PlayerRider& p, const std::string& kind, const CourseManager::RiderModel& model) {
    auto& course = p.course();
    auto& st = p.playerState().items;
    if (kind == "motor") {
        AudioManager::stopSE("motor");
        p.playerState().maxSpeed = st.savedCap;
        p.state().minSpin = st.savedMinSpin;
    } else if (kind == "sea") {
        // The cap the sea saved is its own 180, so the larger one is always the basic speed.
        const double c = std::max(350.0, st.savedCap);
        p.playerState().maxSpeed = c;
        p.state().minSpin = st.savedMinSpin;
        course.stopFishAttack();
        course.stopSeaAir();
        // The sea flag is cleared before setMaxSpeed is called below, just as startItem raises it
        // before its own call.
        module().inSea = false;
        CourseManager::outSea();
        p.setMaxSpeed(c);
    } else if (kind == "propeller") {
        course.stopBirdAttack();
        AudioManager::stopSE("propeller");
        AudioManager::stopSE("crow");
    } else if (kind == "cave") {
        // After a crash the darkness stays with the blackout.
        auto light = part(model, "effCaveGroup");
        if (light && !p.isGameover()) {
            platform::TweenParams t;
            t.time = 1000;
            t.alpha = 0;
            t.easing = platform::easing::outExpo;
            t.onComplete = removeWhenDone;
            p.transitions().to(light, t);
        }
    } else if (kind == "rockfall") {
        course.stopRockAttack();
        AudioManager::stopSE("rock");
    } else if (isPot(kind)) {
        endPotMode(p);
    }
}

// The model drops off the rider and tumbles away on a body that touches nothing.
void dropModel(PlayerRider& p, const CourseManager::RiderModel& model) {
    // The group may already have left the display, for instance along with its parent, and then
    // there is nothing to drop.
    if (!model.group || model.group->isRemoved()) return;
    // Moved out of the rider's sprite group so that it no longer follows the rider while it falls.
    p.charaLayer().adopt(model.group, true);
    platform::BodyDef d;
    d.type = platform::BodyType::Dynamic;
    d.shape = platform::BodyShape::circle(5);
    d.density = 0.5;
    d.bounce = 0.15;
    d.categoryBits = PhysicsConst::NONE_FILTER.categoryBits;
    d.maskBits = PhysicsConst::NONE_FILTER.maskBits;
    d.isSensor = true;
    const platform::Body b = p.course().physics().addBody(model.group, d);
    const int c = SystemUtility::FPS_C();
    const int r1 = random(1, 10);
    const int r2 = random(1, 20);
    double spin = 100 + random(1, 300);
    // The parity of another draw picks the direction of the tumble.
    if (random(1, 1000) % 2 == 0) spin = -spin;
    b.setLinearVelocity(0, 0);
    // Both components are negative, which throws the model backwards and up before it falls.
    b.applyForce(-r1 * c, -r2 * c);
    b.setAngularVelocity(spin);
    platform::TweenParams t;
    t.time = 3000;
    t.alpha = 0;
    t.easing = platform::easing::outExpo;
    t.onComplete = removeWhenDone;
    p.transitions().to(model.group, t);
}

void pushes(PlayerRider& p, double ms, int times, double fy) {
    PlayerRider* pp = &p;
    p.timers().set(
        ms,
        [pp, fy](const platform::TimerEvent&) {
            // Tested at each firing, since the rider may crash between two pushes of the series.
            if (!pp->isGameover()) pp->push(0, fy);
        },
        times);
}

// Every tap is a first jump again: jumps under these items never run out.
void freshLift(PlayerRider& p) {
    auto& s = p.state();
    s.jumpCount = 1;
    const platform::Vec2 v = p.velocity();
    // Dropping the vertical speed makes a lift equally strong whether the rider was falling or
    // climbing; the forward speed is kept.
    p.setLinearVelocity(v.x, 0);
    // While this guard is up, collideItems lets the touch of a bird pass without taking the
    // propeller.
    s.landingGuard = true;
    PlayerRider* pp = &p;
    p.frameTimers().set(2 * SystemUtility::FPS_C(), [pp] { pp->state().landingGuard = false; });
}

void wingBeat(PlayerRider& p) {
    const auto* model = modelOf(p, "propeller");
    if (!model) return;
    // The blades stay faint while the beat runs; stopWing makes them solid again.
    if (auto wing = part(*model, "wing")) wing->alpha = 0.1;
    const auto& image = p.image();
    const double x = image ? image->x : 0;
    const double y = (image ? image->y : 0) - (getGrowStatus() ? 100 : 25);
    // Two puffs start at the same point and drift 50 units to the left and right, the second one
    // turned round.
    for (int i = 0; i < 2; ++i) {
        auto puff = DrawUtility::newImage(*p.spriteGroup(), "effect_propeller.png", x, y, 0.3, 0.3);
        if (i == 1) puff->rotation = 180;
        platform::TweenParams t;
        t.time = 500;
        t.x = x + (i == 0 ? -50 : 50);
        t.alpha = 0;
        t.easing = platform::easing::outExpo;
        t.onComplete = removeWhenDone;
        p.transitions().to(puff, t);
    }
}

void startWing(PlayerRider& p) {
    // Ends the beat of the previous tap first; otherwise its handle would be overwritten and that
    // timer could no longer be cancelled.
    stopWing(p);
    PlayerRider* pp = &p;
    p.playerState().items.wing = p.timers().set(
        100, [pp](const platform::TimerEvent&) { wingBeat(*pp); }, 0);
}

void propellerLift(PlayerRider& p) {
    freshLift(p);
    // Six pushes 25 ms apart spread the lift over 150 ms instead of giving one jolt.
    pushes(p, 25, 6, -30);
    startWing(p);
}

} // namespace

// The scale at which the model's group settles. It multiplies with the scale of the parts: a motor
// built in grow mode shows at 2 * 0.3 = 0.6 within the rider's group.
double modelScale(const std::string& kind) {
    if (kind == "rockfall") return 0.4;
    if (kind == "db") return 0.6;
    if (kind == "db2") return 1.2;
    return 0.3;
}

double caveLightAlpha(bool biggerLights, bool lightSkill) {
    if (biggerLights) return lightSkill ? 0.65 : 0.8;
    return lightSkill ? 0.85 : 1;
}

void startItem(PlayerRider& p, const std::string& kind) {
    if (p.isGameover() || p.isDisposed()) return;
    // The old item has to end before the new one saves cap and spin. A motor taken during a motor
    // would otherwise save the raised cap and keep it for good.
    p.deleteModelAll();

    CourseManager::RiderModel model;
    model.group = platform::Group::create(p.spriteGroup().get());
    if (kind == "sea") {
        module().inSea = true;
        p.setMaxSpeed(p.maxSpeed());
        p.course().physics().setGravity(0, 9);
    } else if (isPot(kind)) {
        enterPot(p, kind);
    }
    buildParts(p, kind, model);

    const auto& image = p.image();
    model.group->x = (image ? image->x : 0) + (kind == "rockfall" ? -7 : 0);
    model.group->y = (image ? image->y : 0) + (kind == "rockfall" ? -11 : 0);
    // Starts at a tenth and springs out to the kind's scale through the elastic easing.
    model.group->xScale = model.group->yScale = 0.1;
    platform::TweenParams t;
    t.time = 1000;
    t.xScale = t.yScale = modelScale(kind);
    t.easing = platform::easing::outElastic;
    p.transitions().to(model.group, t);

    auto& ps = p.playerState();
    // Entered before startEffects, because later lookups such as the one for the cave light find
    // the model through this map.
    ps.models[kind] = model;
    ps.isModel = true;
    ps.playerModel = kind;
    startEffects(p, kind);
}

void endItems(PlayerRider& p) {
    auto& ps = p.playerState();
    auto& st = ps.items;
    // Cancelled before the cap is restored. A motor that ends after 300 ms would otherwise still
    // gain 50 at 500 ms and jump to 600 at 1000 ms.
    for (const auto& h : st.capTimers) h->cancel();
    st.capTimers.clear();
    // A copy: the end effects tell the run scene, which must not see the map change under it.
    const auto models = ps.models;
    for (const auto& [kind, model] : models) {
        dropModel(p, model);
        // Must come before the erase: stopWing finds the wing through the map to make it solid
        // again.
        if (kind == "propeller") stopWing(p);
        // For a pot, leavePot comes first and endPotMode follows from endEffects; the map still
        // holds the pot during both.
        if (isPot(kind)) leavePot(p);
        endEffects(p, kind, model);
        ps.models.erase(kind);
    }
    // Reset even when there was no model to end, so a call without an active item leaves the same
    // state.
    ps.isModel = false;
    ps.playerModel = "normal";
}

// True means that the item has used up the tap; false leaves it to the caller. The propeller is
// asked before the sea.
bool itemJump(PlayerRider& p) {
    const auto& models = p.playerState().models;
    if (models.count("propeller")) {
        propellerLift(p);
        return true;
    }
    if (models.count("sea")) {
        swimStroke(p);
        return true;
    }
    return false;
}

void swimStroke(PlayerRider& p) {
    freshLift(p);
    // Four light pushes within 40 ms, far weaker than the propeller's lift.
    pushes(p, 10, 4, -6.4);
}

void stopWing(PlayerRider& p) {
    auto& st = p.playerState().items;
    // Also called when no beat is running, as on the first tap, hence the test and the reset.
    if (st.wing) st.wing->cancel();
    st.wing.reset();
    if (const auto* model = modelOf(p, "propeller"))
        if (auto wing = part(*model, "wing")) wing->alpha = 1;
}

void itemFrame(PlayerRider& p) {
    const auto& models = p.playerState().models;
    for (const char* pot : {"db", "db2"}) {
        auto it = models.find(pot);
        if (it == models.end()) continue;
        // The pot turns with the rider's physics object, and the same angle goes to setRotate. The
        // return keeps the propeller rule below from replacing it.
        const double deg = p.object() ? p.object()->rotation : 0;
        if (it->second.group) it->second.group->rotation = deg;
        p.setRotate(deg);
        return;
    }
    // In the air the rider points along its flight: a velocity of (100, -100) gives -45 degrees,
    // nose up. On the ground the angle is left alone.
    if (!p.state().onGround && models.count("propeller")) {
        const platform::Vec2 v = p.velocity();
        p.setRotate(std::atan2(v.y, v.x) * 180 / PI);
    }
}

} // namespace CharaManager
