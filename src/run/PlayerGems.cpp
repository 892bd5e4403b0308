// The player's gems: what a pick-up is worth and what it tells the run, and grow mode.
#include "run/PlayerGems.hpp"

#include "core/AudioManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "platform/Tweens.hpp"
#include "progression/SkillList.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerRider.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace CharaManager {

namespace {

void countTerm(const std::string& key) {
    if (const auto& add = module().addTermsCount) add(key);
}

// A gem whose object no longer exists counts as missed and spoils the chain. An empty list counts
// as complete, which chainBonus then rewards with its lowest grade.
bool allTaken(const CourseManager::CoursePiece& chainEnd) {
    for (const auto& w : chainEnd.scoreObjs) {
        auto gem = w.lock();
        const auto* f = gem ? CourseManager::pieceOf(*gem) : nullptr;
        if (!f || !f->already) return false;
    }
    return true;
}

// Reads a saved number as an int, with orElse as the fallback passed to toInt.
int record(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

// The event bikes' grow times by level: Lunbo's from its level list (the plain 4000 ms for a
// level it does not have), Pelbrix's standing in for its ladder, from 5000 ms at level 1 to
// 13000 ms at level 20 in even steps.
double eventBikeGrowTime(int bike, int level) {
    if (bike == 9) {
        const auto entry = LunboLevelList::get("LEVELLIST", std::clamp(level, 1, 8));
        const auto* row = std::get_if<LunboLevelRow>(&entry);
        return row ? row->btime : 4000;
    }
    const int l = std::clamp(level, 1, 20);
    // The rise is rounded to whole hundreds: level 10 gives 9 * 8000 / 19 = 3789, rounded to 3800,
    // so 8800 ms in total.
    return 5000 + std::round((l - 1) * 8000.0 / 19 / 100) * 100;
}

const platform::Color warningTint{0.9, 0.16, 0.16, 0.8};

// The parts of the active items that grow and shrink with the rider.
void scaleModels(PlayerRider& p, double factor, bool grown) {
    // The null entries fill the second place for kinds with a single part and are skipped below.
    static const std::pair<const char*, std::array<const char*, 2>> parts[] = {
        {"propeller", {"rod", "wing"}}, {"motor", {"motor", nullptr}}, {"cave", {"cave", nullptr}}};
    auto& models = p.playerState().models;
    for (const auto& [kind, names] : parts) {
        auto it = models.find(kind);
        if (it == models.end()) continue;
        for (const char* name : names) {
            if (!name) continue;
            auto part = it->second.parts.find(name);
            if (part == it->second.parts.end() || !part->second) continue;
            // The factor multiplies the present scale, so the 2 of startGrow and the 0.5 of shrink
            // must come in pairs. A model built during grow mode already starts at 2 and is halved
            // to 1 by the same shrink.
            part->second->xScale *= factor;
            part->second->yScale *= factor;
            if (grown && std::string(kind) == "cave") part->second->y = 0;
        }
    }
}

// The rider image swells to 1.2 and then settles at `to`.
void bounceImage(PlayerRider& p, double to) {
    const auto& image = p.image();
    if (!image) return;
    platform::TweenParams up;
    up.time = 100;
    up.xScale = up.yScale = 1.2;
    p.transitions().to(image, up);
    platform::TweenParams settle;
    settle.time = 100;
    // The delay equals the first tween's time, so settling begins just as the swelling ends.
    settle.delay = 100;
    settle.xScale = settle.yScale = to;
    p.transitions().to(image, settle);
}

void tintImage(PlayerRider& p, bool warning) {
    if (const auto& image = p.image()) image->tint = warning ? warningTint : platform::Color{};
}

BodyParams normalBody() {
    BodyParams b;
    b.filter = PhysicsConst::PLAYER_FILTER;
    return b;
}

BodyParams grownBody() {
    BodyParams b;
    b.radius = 40;
    b.density = 0.032;
    b.filter = PhysicsConst::PLAYER_FILTER;
    return b;
}

} // namespace

ChainBonus chainBonus(size_t n) {
    // From 40 gems on the grade keeps rising by one per ten while the points stay at 100: 57 gems
    // give grade 6 and 100 points.
    if (n >= 40) return {static_cast<int>(n / 10) + 1, 100};
    if (n >= 30) return {4, 30};
    if (n >= 20) return {3, 15};
    if (n >= 10) return {2, 5};
    return {1, 1};
}

void takeGem(PlayerRider& player, platform::PreCollisionEvent& ev) {
    if (player.isGameover() || !ev.other) return;
    auto* f = ev.other->userAs<CourseManager::CoursePiece>();
    if (!f || f->attr != "item_score") return;
    // Switched off before the visibility test, so that a gem already taken does not push the rider
    // either.
    ev.enabled = false;
    // Invisibility marks a gem as taken. Without this test a further contact with the same gem
    // would pay again.
    if (!ev.other->isVisible) return;

    ev.otherBody.setSensor(true);
    ev.other->isVisible = false;
    f->already = true;

    RiderEvent out;
    out.action = "getDrop";
    out.type = f->attr2;
    int p = 0;
    const bool grow = f->pbType == "pbGrow";
    // Whatever is neither normal, last nor grow counts as a big gem, so a new attr2 value would
    // land here too.
    const bool big = f->attr2 != "normal" && f->attr2 != "last" && !grow;
    auto& course = player.course();

    if (!big) {
        // Grow gems lengthen the row as well; big gems leave it as it is. The bonus grows with the
        // row: the third full line pays three times GEM_CONNECT_BONUS.
        const int row = ++GameData::itemConnectGetNum();
        if (row % GameConst::GEM_CONNECT_BONUS_LINE == 0) {
            out.connectBonus = row / GameConst::GEM_CONNECT_BONUS_LINE;
            p += *out.connectBonus * GameConst::GEM_CONNECT_BONUS;
        }
    }

    if (f->attr2 == "normal") {
        p += 1;
        countTerm("termsBeeDama");
    } else if (f->attr2 == "last") {
        p += 5;
        countTerm("termsBeeDama");
        // The end gem was marked as taken above, so it cannot fail its own chain if it is in the
        // list.
        if (allTaken(*f)) {
            const ChainBonus bonus = chainBonus(f->scoreObjs.size());
            out.isAllGet = true;
            out.getNum = bonus.getNum;
            out.getPoint = bonus.getPoint;
            p += bonus.getPoint;
            course.exciteUp(bonus.getPoint);
        }
    } else if (grow) {
        CourseManager::updateZenriExp(1);
    } else {
        int& held = GameData::superDropNum();
        // With the slots full, another big gem brings no points and no colour, but still counts
        // for experience and superDropCnt.
        if (held < GameConst::MAX_BIG_GEM) {
            ++held;
            // Reached once per filling, on the gem that takes the last slot, so the pot flags are
            // not set again by surplus gems.
            if (held == GameConst::MAX_BIG_GEM) {
                out.isMaxBigGem = true;
                course.exciteUp(100);
                course.setDBAppearFlg(true);
                course.setDBGoldStartFlg(true);
            }
            if (held == 1) course.setSuperDropNumColor1(f->dropColor);
            if (held == 2) course.setSuperDropNumColor2(f->dropColor);
            if (held == 3) course.setSuperDropNumColor3(f->dropColor);
            // held has already been raised, hence the step back to a zero-based slot.
            player.playerState().heldColours[static_cast<size_t>(held - 1)] = f->dropColor;
            p += 40;
        }
        CourseManager::updateZenriExp(3);
        ++GameData::superDropCnt();
    }

    // The event goes out even when the gem was worth 0 points, as a grow gem is outside a full
    // line.
    out.getDropNum = p;
    if (!grow) out.color = f->color;
    if (const auto& listener = player.listener()) listener(out);
}

// Bikes 5 and 9 take their level's time in place of the 4000 ms and ignore the BICTIME skills.
// BIG_TIME comes on top in either case: bike 5 at level 1 gets 5000 + 6000 = 11000 ms.
double growTime() {
    const int bike = record(SaveData::getZenriCurrentNo(), 1);
    double d = 4000;
    if (bike == 5 || bike == 9) {
        d = eventBikeGrowTime(bike, record(SaveData::getZenriHaveNo(bike), 1));
    } else {
        const auto& skill = GameData::zenriSkillName();
        if (skill == "BICTIME1" || skill == "BICTIME2" || skill == "BICTIME3")
            d += GameData::zenriSkillValue();
    }
    if (record(SaveData::getSkillNo(), 0) == SkillList::BIG_TIME) d += 6000;
    return d;
}

static bool potRolling(const PlayerRider& player) {
    const auto& models = player.models();
    return models.count("db") || models.count("db2");
}

void startGrow(PlayerRider& player) {
    if (getGrowStatus()) return;
    // Raised at once, so that a second grow gem cannot start a second set of timers.
    setGrowStatus(true);
    // A pot still rolling keeps its own body; its end gives back the grown one.
    if (!potRolling(player)) player.replaceBody(grownBody(), false);
    AudioManager::playSE("growup", 1);
    scaleModels(player, 2, true);
    bounceImage(player, 0.82);

    const double d = growTime();
    PlayerRider* p = &player; // the timers belong to the rider and go with it
    // The warning blinks twice before the end. With 4000 ms the tint comes on at 3400, off at
    // 3500, on at 3600 and off at 3700. The max keeps the delay from going negative for times
    // under 600 ms.
    player.timers().set(
        std::max(0.0, d - 600),
        [p](const platform::TimerEvent&) {
            // In pot mode the shrink is put off, so a warning now would come too early.
            if (module().inPotMode) return;
            tintImage(*p, true);
            for (int k = 1; k <= 3; ++k)
                p->timers().set(
                    100.0 * k, [p, k](const platform::TimerEvent&) { tintImage(*p, k == 2); }, 1);
        },
        1);
    player.timers().set(
        d,
        [p](const platform::TimerEvent&) {
            // Pot mode is tested once, when the grow time is up. If it is on, the shrink follows a
            // fixed 12 seconds later without a further test.
            if (!module().inPotMode) {
                shrink(*p);
                return;
            }
            p->timers().set(
                12000, [p](const platform::TimerEvent&) { shrink(*p); }, 1);
        },
        1);
}

void shrink(PlayerRider& player) {
    setGrowStatus(false);
    // A pot still rolling keeps its own body; its end gives back the normal one. A small body
    // under the pot would crawl, since pot mode neither drives nor floors its speed.
    if (!potRolling(player)) player.replaceBody(normalBody(), true);
    bounceImage(player, 0.22);
    scaleModels(player, 0.5, false);
}

} // namespace CharaManager
