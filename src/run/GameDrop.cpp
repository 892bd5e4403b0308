// The run's answer to a gem pick-up: the big-gem slots, the bonus texts over the rider and the
// points.
#include "run/GameDrop.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/TimerManager.hpp"
#include "core/Toast.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"
#include "run/GameScene.hpp"
#include "run/Terms.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace Game {

namespace {

// Kept on each big-gem slot: its dim look from before it was first coloured, and its pulse.
struct SlotState {
    // Empty until slotState() has seen the slot, which tells "not saved yet" apart from any real
    // colour.
    std::optional<platform::Color> dim;
    double xScale = 1, yScale = 1;
    TimerManager::HandlePtr pulse;
    std::vector<TransitionManager::HandlePtr> tweens;
};

// Saves the slot's look on the first call and leaves it alone later. That call must come before
// anything tints or scales the slot, or the changed look would be kept as the original.
SlotState& slotState(platform::DisplayObject& slot) {
    auto& s = slot.userOr<SlotState>();
    if (!s.dim) {
        s.dim = slot.tint;
        s.xScale = slot.xScale;
        s.yScale = slot.yScale;
    }
    return s;
}

void stopPulse(platform::DisplayObject& slot, SlotState& s) {
    // The timer goes first so that it can't add a tween, then the running tweens, and the scale
    // last, when nothing is left to overwrite it.
    if (s.pulse) s.pulse->cancel();
    s.pulse.reset();
    for (const auto& t : s.tweens) t->cancel();
    s.tweens.clear();
    // A pulse cut short must not leave the slot swollen.
    slot.xScale = s.xScale;
    slot.yScale = s.yScale;
}

void dimSlots(GameScene& scene) {
    for (const auto& slot : scene.bigGemSlots()) {
        if (!slot) continue;
        auto& s = slotState(*slot);
        stopPulse(*slot, s);
        slot->tint = *s.dim;
    }
}

void pulseSlots(GameScene& scene) {
    for (const auto& slot : scene.bigGemSlots()) {
        if (!slot) continue;
        auto& s = slotState(*slot);
        // Stopping first keeps a repeated call from leaving two timers on one slot.
        stopPulse(*slot, s);
        // The timer repeats until cancelled, so it holds the slot weakly and does not keep a
        // removed one alive.
        std::weak_ptr<platform::Image> weak = slot;
        TransitionManager* tweens = &scene.transitions();
        s.pulse = scene.timers().set(
            250,
            [weak, tweens](const platform::TimerEvent&) {
                auto target = weak.lock();
                if (!target || target->isRemoved()) return;
                // Fetched again from the live slot: a captured reference to the state could
                // outlast the slot.
                auto& st = slotState(*target);
                // A tween is added every 250 ms and takes 100, so finished ones are dropped here;
                // otherwise the list would grow by four a second.
                std::erase_if(st.tweens, [](const TransitionManager::HandlePtr& h) {
                    return !h->tween() || h->tween()->isDone();
                });
                platform::TweenParams p;
                p.time = 100;
                p.xScale = p.yScale = 1.2;
                // This easing goes to the target and back within the tween's time, so each pulse
                // ends at the size it began with.
                p.easing = platform::easing::continuousLoop;
                st.tweens.push_back(tweens->to(target, p));
            },
            0);
    }
}

void colourSlot(GameScene& scene, int number, const platform::Color& c) {
    const auto& slots = scene.bigGemSlots();
    // Slots are numbered from 1. A number outside the row is ignored.
    if (number < 1 || number > static_cast<int>(slots.size())) return;
    const auto& slot = slots[static_cast<size_t>(number - 1)];
    if (!slot) return;
    // Called for its side effect: it saves the dim look before the next line paints over it.
    slotState(*slot);
    slot->tint = {c.r, c.g, c.b, 1};
}

// A blue text that pops up over the rider's head, rises and fades.
void floatText(GameScene& scene, const std::string& text) {
    auto* player = scene.player();
    auto rider = player ? player->rider() : nullptr;
    const auto& world = scene.world();
    const auto& hud = scene.hudLayer();
    // Without a rider, a world or a display layer the text is skipped silently; the points don't
    // depend on it.
    if (!rider || !world || !hud) return;
    const double height = player->spriteHeight();
    double cx = 0, cy = 0, x = 0, y = 0;
    // The rider lives in the scrolling world and the label on the fixed display, so the point goes
    // through screen coordinates. For a sprite 80 high it lies 60 above the rider's centre.
    CourseManager::worldFields(*world).charaLayer->localToContent(rider->x(), rider->y() - height / 2 - 20,
                                                                  cx, cy);
    hud->contentToLocal(cx, cy, x, y);
    auto label = DrawUtility::newTextWithShadow(*hud, text, x, y, 20);
    label->setFillColor(0, 0, 1);
    label->xScale = label->yScale = 0.1;
    platform::TweenParams pop;
    pop.time = 700;
    pop.xScale = pop.yScale = 1.2;
    pop.easing = platform::easing::outElastic;
    scene.transitions().to(label, pop);
    platform::TweenParams leave;
    // The delay equals the pop's time, so the two tweens follow each other and the label lives
    // 1400 ms. It removes itself at the end; nothing else here does.
    leave.delay = 700;
    leave.time = 700;
    leave.y = y - 15;
    leave.alpha = 0;
    leave.easing = platform::easing::outExpo;
    leave.onComplete = [](platform::DisplayObject& o) { o.removeSelf(); };
    scene.transitions().to(label, leave);
}

int landingCountOf(const GameScene& scene) {
    auto* player = scene.player();
    return player ? player->landingCount() : 0;
}

} // namespace

// Landings are asked first and outweigh excitement: 3 landings give 100 even at excitement 0.
// Below that, 70 gives 20 and 69.9 gives 15.
int gemMultiplier(double excitement, int landingCount) {
    if (landingCount >= 3) return 100;
    if (excitement >= 70) return 20;
    return 15;
}

std::string gradeKey(int getNum) {
    switch (getNum) {
    case 1: return "tip_grade_good";
    case 2: return "tip_grade_nice";
    case 3: return "tip_grade_great";
    case 4: return "tip_grade_wonderful";
    // Five or more share the top grade, while 0 or less falls back to the lowest.
    default: return getNum >= 5 ? "tip_grade_excellent" : "tip_grade_good";
    }
}

// Returns the points and leaves adding them to the caller. The bonuses shown as text are not part
// of the result, which covers getDropNum alone.
int64_t getDrop(GameScene& scene, const CharaManager::RiderEvent& ev) {
    if (ev.type == "big") {
        // The count doubles as the slot's number, so it must already include this gem when the
        // event arrives.
        const int held = GameData::superDropNum();
        if (held == 0) {
            // A big gem with the count at 0 means no slot is filled, so all of them return to
            // their saved look.
            dimSlots(scene);
        } else if (held < GameConst::MAX_BIG_GEM || ev.isMaxBigGem) {
            if (ev.color) colourSlot(scene, held, *ev.color);
            if (ev.isMaxBigGem) {
                Toast::show(MultiLanguage::get("toast_max_big_gem"), 230);
                pulseSlots(scene);
            }
        }
    }
    // Tests whether a bonus is set, not its size, so a set bonus of 0 would still show.
    if (ev.connectBonus)
        floatText(scene, MultiLanguage::get("tip_connect_bonus") +
                             std::to_string(*ev.connectBonus * GameConst::GEM_CONNECT_BONUS));
    if (ev.isAllGet) {
        floatText(scene, MultiLanguage::get(gradeKey(ev.getNum)) + std::to_string(ev.getPoint));
        CourseManager::updateZenriExp(1);
        CharaManager::addTermsCount("termsGood");
    }
    const double excitement = scene.course() ? scene.course()->getExcite() : 0;
    // Widened before multiplying so that the product can't overflow an int. Three gems give 45 at
    // the base rate and 300 after three landings.
    return static_cast<int64_t>(ev.getDropNum) * gemMultiplier(excitement, landingCountOf(scene));
}

} // namespace Game
