// Plain versions of the course's hazards and backgrounds until they are built: each keeps the
// name and the contract the chooser and the frame loop rely on and does the least that
// contract needs. The hazards, the pot's attack points, the blackout and the fever background
// write down each call in `standInCalls`.
#include "core/DrawUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"

namespace CourseManager {

using platform::ObjectPtr;

namespace {
void note(CourseState& s, const char* call) { s.standInCalls.emplace_back(call); }

void noteStandIn(CourseState& s, const char* call) {
    note(s, call);
    platform::logOnce("course:item-stand-ins",
                      "course: item hazards, pot points and the fever background are stand-ins");
}
} // namespace

void Course::createBG(platform::Group& group) {
    auto picture = platform::Group::create(&group);
    auto sea = platform::Group::create(&group);
    DrawUtility::newImage(*picture, "background/back_1.png", platform::CONTENT_WIDTH / 2,
                          platform::CONTENT_HEIGHT / 2);
    DrawUtility::newImage(*sea, "background_sea.png", platform::CONTENT_WIDTH / 2,
                          platform::CONTENT_HEIGHT / 2 - 100);
    sea->y = 1600;
    module().seaLayer = sea;
}

void Course::blackoutOn() {
    note(m_s, "blackoutOn");
    if (!m_s.topLayer) return;
    auto cover = platform::make<platform::Rect>(m_s.topLayer.get(), 640.0, 980.0);
    cover->x = 320;
    cover->y = 480;
    cover->fill = {0, 0, 0, 1};
    cover->alpha = 0;
    if (m_s.blackoutCover) m_s.blackoutCover->removeSelf();
    m_s.blackoutCover = cover;
    platform::TweenParams p;
    p.time = 1000;
    p.alpha = 0.97;
    p.easing = platform::easing::outExpo;
    m_transitions.to(cover, p);
}

void Course::startBirdAttack() { noteStandIn(m_s, "startBirdAttack"); }
void Course::stopBirdAttack() { noteStandIn(m_s, "stopBirdAttack"); }
void Course::startFishAttack() { noteStandIn(m_s, "startFishAttack"); }
void Course::stopFishAttack() { noteStandIn(m_s, "stopFishAttack"); }
void Course::startSeaAir() { noteStandIn(m_s, "startSeaAir"); }
void Course::stopSeaAir() { noteStandIn(m_s, "stopSeaAir"); }
void Course::startRockAttack() { noteStandIn(m_s, "startRockAttack"); }
void Course::stopRockAttack() { noteStandIn(m_s, "stopRockAttack"); }
void Course::setDonabeAttackPoint() { noteStandIn(m_s, "setDonabeAttackPoint"); }

void Course::createFeverBG(platform::Group& group) {
    noteStandIn(m_s, "createFeverBG");
    module().feverShown = true;
    if (m_s.feverGroup && !m_s.feverGroup->isRemoved()) return;
    // The plain stage's darkened screen, without its stars.
    m_s.feverGroup = platform::Group::create(&group);
    m_s.feverGroup->name = "feverBG";
    auto dark = platform::make<platform::Rect>(m_s.feverGroup.get(), double(platform::CONTENT_WIDTH),
                                               double(platform::CONTENT_HEIGHT));
    dark->x = platform::CONTENT_WIDTH / 2;
    dark->y = platform::CONTENT_HEIGHT / 2;
    dark->fill = {0, 0, 0, 1};
    dark->alpha = 0.65;
}

void Course::deleteFeverBG(platform::Group&) {
    noteStandIn(m_s, "deleteFeverBG");
    module().feverShown = false;
    if (m_s.feverGroup) m_s.feverGroup->removeSelf();
    m_s.feverGroup.reset();
}

void Course::continueFeverBG(platform::Group&) { noteStandIn(m_s, "continueFeverBG"); }
void Course::continueEndFeverBG(platform::Group&) { noteStandIn(m_s, "continueEndFeverBG"); }

} // namespace CourseManager
