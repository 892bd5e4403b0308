// Pot mode: the run's fever, in which the rider rolls inside a big clay pot.
#include "run/PlayerPot.hpp"

#include "core/AudioManager.hpp"
#include "core/GameData.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerRider.hpp"

#include <algorithm>

namespace CharaManager {

namespace {

// Does nothing while no addTermsCount callback is set.
void countTerm(const std::string& key) {
    if (const auto& add = module().addTermsCount) add(key);
}

// The three slots start at 0, so a set with an untouched slot matches none of the codes 1 to 3.
bool allHeld(const PlayerRider& p, int code) {
    const auto& held = p.playerState().heldColours;
    return std::all_of(held.begin(), held.end(), [code](int c) { return c == code; });
}

void send(const PlayerRider& p, const RiderEvent& ev) {
    if (const auto& listener = p.listener()) listener(ev);
}

// The zoom target above the rest zoom; the rider's layer lies in the world group.
void setZoom(PlayerRider& p, double above) {
    // A layer outside a group has no world to scale, so the zoom is then left as it is.
    auto* world = p.charaLayer().parent();
    if (!world) return;
    auto& wf = CourseManager::worldFields(*world);
    wf.scale = wf.defaultScale + above;
    p.course().changeScale(false);
}

// The frame step only raises a spin below minSpin, and only on the ground, so the body gets the
// new value at once as well.
void setDrive(PlayerRider& p, double spin) {
    p.state().minSpin = spin;
    p.body().setAngularVelocity(spin);
}

} // namespace

std::string feverMusic(const std::string& stageType) {
    static const std::pair<const char*, const char*> table[] = {
        {"mervane", "mervane_fever"}, {"pelbrix", "fever_pelbrix"},   {"vostrel", "vostrel_fever"},
        {"solvick", "solvick_fever"}, {"wumbel", "bgm_wumbel_fever"}, {"lunbo", "fever_lunbo"}};
    for (const auto& [stage, music] : table)
        if (stageType == stage) return music;
    // Stage types not in the table share the plain fever music.
    return "fever";
}

BodyParams potBody(const std::string& kind) {
    BodyParams b;
    // Any kind other than "db2" gets the small pot's radius.
    b.radius = kind == "db2" ? 100 : 50;
    b.density = 1;
    b.filter = PhysicsConst::PLAYER_FILTER;
    return b;
}

void enterPot(PlayerRider& p, const std::string& kind) { p.replaceBody(potBody(kind), false); }

void leavePot(PlayerRider& p) {
    BodyParams b;
    b.filter = PhysicsConst::PLAYER_FILTER;
    // Without grow mode the defaults of BodyParams stand and the image keeps its scale.
    if (getGrowStatus()) {
        b.radius = 40;
        b.density = 0.032;
        if (const auto& image = p.image()) {
            platform::TweenParams t;
            t.time = 100;
            t.xScale = t.yScale = 0.8;
            p.transitions().to(image, t);
        }
    }
    // The new body starts at rest, so a spin set before this call would be lost with the old one;
    // endPotMode sets the drive afterwards.
    p.replaceBody(b, false);
}

void startPotMode(PlayerRider& p) {
    auto& course = p.course();
    module().inPotMode = true;
    CourseManager::updateZenriExp(3);

    AudioManager::pauseBGM(1);
    // The fever plays on track 2 over the paused track 1, so endPotMode can stop the one and
    // resume the other where it was.
    AudioManager::playBGM(feverMusic(GameData::stageType()), 2);
    AudioManager::playSE("donabe", -1);

    setDrive(p, 80);
    course.setDonabeAttackPoint();

    RiderEvent ev;
    ev.action = "startDonabe";
    ev.type = course.getDBgoldContinue() > 0 ? "goldContinue" : "nomalStart";
    send(p, ev);

    countTerm("termsDBNum");
    if (allHeld(p, 3)) countTerm("termsDBGold");
    if (allHeld(p, 2)) countTerm("termsDBOrange");
    if (allHeld(p, 1)) countTerm("termsDBGreen");

    // Three held gems of code 2 zoom 0.6 above the rest scale, any other set 0.2.
    setZoom(p, allHeld(p, 2) ? 0.6 : 0.2);
}

void endPotMode(PlayerRider& p) {
    auto& course = p.course();
    module().inPotMode = false;
    setDrive(p, 1500);
    setZoom(p, 0);

    AudioManager::stopBGM(2);
    AudioManager::stopSE("donabe");
    AudioManager::resumeBGM(1);

    GameData::superDropNum() = 0;

    RiderEvent end;
    end.action = "endDonabe";
    // Above 1 the count is reset and the gold run ends; at exactly 1 it is left standing and
    // reported as going on; 0 or less is a normal end.
    const int gold = course.getDBgoldContinue();
    if (gold > 1) {
        course.setDBgoldContinue(0);
        end.type = "goldEnd";
    } else if (gold == 1) {
        end.type = "goldContinue";
    } else {
        end.type = "nomalEnd";
    }
    send(p, end);

    // Only the type: the run scene dims its big-gem slots for the next set.
    RiderEvent drop;
    drop.action = "getDrop";
    drop.type = "big";
    send(p, drop);
}

double potSmokeOffset(const PlayerRider& p) {
    const auto& models = p.playerState().models;
    // The big pot is asked first, so its 80 wins if both models are present.
    if (models.count("db2")) return 80;
    if (models.count("db")) return 30;
    return 0;
}

} // namespace CharaManager
