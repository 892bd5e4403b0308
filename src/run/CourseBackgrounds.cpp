// The stage's picture with its turning sun, the hidden sea background, the fever background
// of pot mode with its stars and continuation mark, and the pot's attack points.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "run/CourseManager.hpp"

#include <cctype>
#include <cmath>

namespace CourseManager {

using platform::ObjectPtr;

namespace {
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

// Both ends are included, so numbered("back_", 1, 3) gives back_1.png to back_3.png, and a `from`
// above `to` gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> list;
    for (int n = from; n <= to; ++n) list.push_back(stem + std::to_string(n) + ".png");
    return list;
}

// Starts the object's tween in place of the one it had running.
void tween(TransitionManager& transitions, TransitionManager::HandlePtr& running, const ObjectPtr& obj,
           platform::TweenParams p) {
    // The handle belongs to one object's slot in the course state. Without the cancel, a fade-in
    // and a fade-out could pull the same alpha in opposite directions.
    if (running) running->cancel();
    // This overrides whatever easing the caller set in `p`.
    p.easing = platform::easing::outExpo;
    running = transitions.to(obj, std::move(p));
}
} // namespace

std::vector<std::string> titleBackgrounds() {
    auto list = numbered("back_", 1, 6);
    // These pictures have gaps in their numbering, so they are named one by one; with the six
    // numbered ones the title draws from 15.
    for (const char* name :
         {"back_13.png", "back_14.png", "back_17.png", "back_22.png", "back_mervane_1.png",
          "back_pelbrix_1.png", "back_solvick_5.png", "back_wumbel_1.png", "back_wumbel_2.png"})
        list.emplace_back(name);
    return list;
}

std::vector<std::string> runBackgrounds() {
    auto list = numbered("back_", 1, 10);
    // Numbers 11 to 17 are left out of the run's choice.
    for (const auto& name : numbered("back_", 18, 34)) list.push_back(name);
    for (const auto& name : numbered("back_kelvarin_", 1, 3)) list.push_back(name);
    return list;
}

// An empty list means that the stage type has no pictures of its own, which sends
// backgroundPicture to its general lists.
std::vector<std::string> stageBackgrounds(const std::string& stageType) {
    if (stageType == "youtuber") return numbered("back_fizzlow_", 1, 5);
    if (stageType == "mervane") return numbered("back_mervane_", 1, 1);
    if (stageType == "kelvarin") return numbered("back_kelvarin_", 1, 3);
    if (stageType == "pelbrix") return numbered("back_pelbrix_", 1, 7);
    if (stageType == "vostrel") return numbered("back_vostrel_", 1, 4);
    if (stageType == "solvick") return numbered("back_solvick_", 1, 6);
    if (stageType == "wumbel") return numbered("back_wumbel_", 1, 3);
    // This stem has no trailing underscore, unlike the others, so the names come out as
    // back_lunbo1.png to back_lunbo3.png.
    if (stageType == "lunbo") return numbered("back_lunbo", 1, 3);
    return {};
}

// A stage type with its own pictures wins over the challenge number, and the number wins over the
// mode. With no such stage type, challenge 3 gives back_stage1_3.png in either mode, while
// challenge 8 draws from the title or run list.
std::string backgroundPicture(const std::string& mode, const std::string& stageType, int challengeNo) {
    auto list = stageBackgrounds(stageType);
    if (list.empty()) {
        if (challengeNo < 8) return "back_stage1_" + std::to_string(challengeNo) + ".png";
        list = mode == "title" ? titleBackgrounds() : runBackgrounds();
    }
    // The list cannot be empty here, because both fallback lists have fixed entries; the draw
    // counts from 1 and the index from 0.
    return list[static_cast<size_t>(random(1, static_cast<int>(list.size())) - 1)];
}

// Picks the scale from single characters of the architecture name, the seventh and the fifth. A
// name such as "abcdef4" gives 2.5 because 4 is below 5, while "abcdef7" gives 1.5. A name that is
// too short, or has letters in both places, also gives 1.5.
double vostrelFeverScale(const std::string& architecture) {
    auto digit = [&](size_t index) -> std::optional<int> {
        // The length is tested before the character is read, and the cast is needed because
        // std::isdigit is undefined for negative char values.
        if (architecture.size() <= index || !std::isdigit(static_cast<unsigned char>(architecture[index])))
            return std::nullopt;
        return architecture[index] - '0';
    };
    const auto seventh = digit(6), fifth = digit(4);
    if ((seventh && *seventh < 5) || (fifth && *fifth < 3)) return 2.5;
    return 1.5;
}

void Course::createBG(platform::Group& group) {
    auto picture = platform::Group::create(&group);
    auto sea = platform::Group::create(&group);
    const std::string& stage = GameData::stageType();
    const int rival = static_cast<int>(SaveData::getChallengeNo().toInt(1));
    DrawUtility::newImage(*picture, "background/" + backgroundPicture(m_s.mode, stage, rival),
                          platform::CONTENT_WIDTH / 2, platform::CONTENT_HEIGHT / 2);

    auto sun = DrawUtility::newImage(
        *picture, stage == "solvick" ? "gimmick_sun_solvick.png" : "gimmick_sun.png", 610, 40, 0.7, 0.7);
    m_s.sun = sun;
    // The loop holds the sun weakly, so it neither keeps the picture alive nor touches it once it
    // is gone.
    platform::WeakObject weakSun = sun;
    m_loops.add([weakSun](const platform::FrameEvent&) {
        if (auto s = weakSun.lock()) s->rotation += 0.6 / SystemUtility::FPS_C();
    });

    DrawUtility::newImage(*sea, "background_sea.png", platform::CONTENT_WIDTH / 2,
                          platform::CONTENT_HEIGHT / 2 - 100);
    // The sea waits at this offset until the chooser's sea course slides the layer to y = 0, about
    // 1.3 seconds after its sign is chosen.
    sea->y = 1600;
    // The slide runs on a timer outside the course, so it finds the layer through the module and
    // checks that it still exists.
    module().seaLayer = sea;
}

// Turns the three drawn colours into points by counting code 3, the same code that makes the
// chooser open the gold pot when all three match. After the factor 1.3 and rounding down, one
// match gives 7, two give 13 and three give 14; none gives 0.
void Course::setDonabeAttackPoint() {
    const int codes[] = {m_s.superDropNumColor1, m_s.superDropNumColor2, m_s.superDropNumColor3};
    int golds = 0;
    for (int c : codes) golds += c == 3 ? 1 : 0;
    int p = 0;
    if (golds == 3) {
        p = static_cast<int>(std::floor(11 * 1.3));
        // Three matches count towards the gold total and fewer towards the bonus total, while the
        // overall total below takes both. The points add up over calls.
        m_s.donabeAttackPointGold += p;
    } else {
        p = golds == 2 ? 10 : golds == 1 ? 6 : 0;
        p = static_cast<int>(std::floor(p * 1.3));
        m_s.donabeAttackPointBonus += p;
    }
    m_s.donabeAttackPoint += p;
}

// May be called again while a fever is up: the group is built only when missing or removed, the
// stars are reused and their drift loops are replaced.
void Course::createFeverBG(platform::Group& group) {
    module().feverShown = true;
    // The group can also have been removed from outside while the course still holds it, so a
    // pointer alone does not prove that the background is there.
    const bool made = !m_s.feverGroup || m_s.feverGroup->isRemoved();
    if (made) {
        m_s.feverGroup = platform::Group::create(&group);
        m_s.feverGroup->name = "feverBG";
    }
    // A fever already up keeps its picture rather than stacking a second one.
    const bool vostrel = GameData::stageType() == "vostrel";
    if (made && vostrel) {
        auto& mod = module();
        // The scale is worked out once and kept in the module, so later fevers skip the device
        // lookup.
        if (!mod.vostrelFeverScale) {
            const auto& arch = platform::Runtime::hasCurrent()
                                   ? platform::Runtime::current().device().architecture
                                   : std::string();
            mod.vostrelFeverScale = vostrelFeverScale(arch);
        }
        const double scale = *mod.vostrelFeverScale;
        auto bg = DrawUtility::newImage(*m_s.feverGroup, "bg_db_vostrel.jpg", platform::CONTENT_WIDTH / 2,
                                        platform::CONTENT_HEIGHT / 2, scale, scale);
        platform::WeakObject weak = bg;
        // A group removed without deleteFeverBG leaves its rotation loop registered, so the old
        // one is taken out before the new picture gets its own.
        m_loops.remove(m_s.feverBgRotation);
        m_s.feverBgRotation = m_loops.add([weak](const platform::FrameEvent&) {
            if (auto b = weak.lock()) b->rotation -= perFrame(5);
        });
    } else if (made) {
        // Other stages get a black sheet at 65% opacity, which leaves the stage's picture visible
        // through it.
        auto dark = platform::make<platform::Rect>(m_s.feverGroup.get(), double(platform::CONTENT_WIDTH),
                                                   double(platform::CONTENT_HEIGHT));
        dark->x = platform::CONTENT_WIDTH / 2;
        dark->y = platform::CONTENT_HEIGHT / 2;
        dark->fill = {0, 0, 0, 1};
        dark->alpha = 0.65;
    }

    // The stars live in the top layer and not in the fever group, so they survive the group's
    // removal and can fade out on their own.
    if (m_s.topLayer) {
        auto star = [&](ObjectPtr& slot, TransitionManager::HandlePtr& running, double x, double y,
                        double anchorX) {
            if (!slot) {
                slot = DrawUtility::newImage(*m_s.topLayer, "star_02.png", x, y);
                slot->anchorX = anchorX;
                slot->alpha = 0;
            }
            // A star still fading out from the last fever comes back from where it is, or the
            // fade-out would leave it dark through this one.
            const bool fadingOut = running && !running->tween()->isDone();
            // An alpha of 0 covers a new star and one that has faded out completely; a star
            // already fully shown is left alone.
            if (slot->alpha == 0 || fadingOut) {
                platform::TweenParams p;
                p.alpha = 1;
                tween(m_transitions, running, slot, p);
            }
        };
        star(m_s.feverStarHead, m_s.feverStarHeadTween, 50, 100, 0);
        star(m_s.feverStarFoot, m_s.feverStarFootTween, 640, 900, 1);
    }
    auto mover = [](ObjectPtr obj, double dx) {
        platform::WeakObject weak = obj;
        return [weak, dx](const platform::FrameEvent&) {
            if (auto o = weak.lock()) o->x += perFrame(dx);
        };
    };
    // The drift adds to x each frame, so a second loop on the same star would double its speed.
    // Without a top layer the slots are empty and the new loops do nothing.
    m_loops.remove(m_s.feverStarHeadLoop);
    m_loops.remove(m_s.feverStarFoootLoop);
    m_s.feverStarHeadLoop = m_loops.add(mover(m_s.feverStarHead, -2));
    m_s.feverStarFoootLoop = m_loops.add(mover(m_s.feverStarFoot, 2));
}

void Course::deleteFeverBG(platform::Group&) {
    module().feverShown = false;
    if (m_s.feverGroup) m_s.feverGroup->removeSelf();
    m_s.feverGroup.reset();
    // The drift stops before the stars are hidden, because the hiding tween also moves x and the
    // two would fight over it.
    m_loops.remove(m_s.feverStarHeadLoop);
    m_loops.remove(m_s.feverStarFoootLoop);
    m_loops.remove(m_s.feverBgRotation);
    m_s.feverStarHeadLoop.reset();
    m_s.feverStarFoootLoop.reset();
    m_s.feverBgRotation.reset();
    // The star is only made transparent and its slot is kept, so the next createFeverBG can show
    // it again.
    auto hide = [this](const ObjectPtr& star, TransitionManager::HandlePtr& running) {
        if (!star) return;
        platform::TweenParams p;
        p.x = 50;
        p.alpha = 0;
        tween(m_transitions, running, star, p);
    };
    hide(m_s.feverStarHead, m_s.feverStarHeadTween);
    hide(m_s.feverStarFoot, m_s.feverStarFootTween);
}

void Course::continueFeverBG(platform::Group& group) {
    if (!m_s.feverContinueMark && m_s.topLayer) {
        m_s.feverContinueMark = DrawUtility::newImage(*m_s.topLayer, "koukaon02.png", 200, 600, 0.1, 0.1);
        m_s.feverContinueMark->alpha = 0;
    }
    // Any visible mark blocks a new start, so calls during the animation are ignored. The mark
    // must get back to alpha 0 before it can play again.
    if (!m_s.feverContinueMark || m_s.feverContinueMark->alpha != 0) return;
    platform::TweenParams p;
    p.time = 1300;
    p.x = 320;
    p.y = 400;
    p.alpha = 1;
    p.xScale = p.yScale = 3;
    platform::Group* target = &group;
    // Growing leads straight into shrinking: after 1300 ms at full size, continueEndFeverBG takes
    // the mark back to scale 0.1 and alpha 0, which opens the guard above for the next call.
    p.onComplete = [this, target](platform::DisplayObject&) { continueEndFeverBG(*target); };
    tween(m_transitions, m_s.feverMarkTween, m_s.feverContinueMark, p);
}

void Course::continueEndFeverBG(platform::Group&) {
    if (!m_s.feverContinueMark) return;
    platform::TweenParams p;
    p.xScale = p.yScale = 0.1;
    p.alpha = 0;
    tween(m_transitions, m_s.feverMarkTween, m_s.feverContinueMark, p);
}

} // namespace CourseManager
