/*
 * Draws the run's fixed display on m_hudLayer: skill name, term slots or player badge, rival
 * icons, target score, gem slots, jump area and pause button. The stage type picks pictures and
 * words, and m_openTerms decides whether the upper band shows clear terms or the player against
 * the next rival. Objects that change during the run, such as bars, crosses and the target text,
 * are stored in members so that other code can alter them. The layer must exist first, since these
 * methods dereference it. The touch and button handlers keep a weak copy of m_alive and do nothing
 * once it has expired.
 */
#include "run/GameScene.hpp"

#include "core/GameConst.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "progression/SkillList.hpp"
#include "run/Terms.hpp"

#include <algorithm>
#include <cmath>

namespace Game {

using DrawUtility::newImage;

namespace {

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

// Rival pictures exist for the 288 rivals of one lap; the second lap shows them again.
int rivalPicture(int n) { return n > ChallengeList::RIVALS_PER_LAP ? n - ChallengeList::RIVALS_PER_LAP : n; }

// Rival 300 shows rival/rival12.png, as 300 - 288 = 12; rival 288 still has its own picture.
std::string rivalImage(int n) { return "rival/rival" + std::to_string(rivalPicture(n)) + ".png"; }

} // namespace

// Skill numbers count from 1. Zero or a number past the list draws nothing, so no name is asked
// for outside the list.
void GameScene::createItemName() {
    if (m_skillNo < 1 || m_skillNo > SkillList::size()) return;
    const std::string name = SkillList::itemName(m_skillNo, SkillList::currencyWord(m_stageType));
    auto text = DrawUtility::newTextWithShadow(*m_hudLayer, name, 320, 18, 28);
    text->setFillColor(1, 0.4, 0);
}

void GameScene::createTerms() {
    // This comes ahead of the early return, so a run without open terms also starts with both
    // clear flags down.
    CharaManager::initTerms();
    CharaManager::setIsTermClear(1, false);
    CharaManager::setIsTermClear(2, false);
    if (!m_openTerms) {
        createPlayerBadge();
        return;
    }
    int stage = 1;
    // Each of these stage types keeps its own stage number in the record; any other type uses
    // stage 1.
    if (m_stageType == "vostrel")
        stage = recordInt(SaveData::getVostrelStage(), 1);
    else if (m_stageType == "wumbel")
        stage = recordInt(SaveData::getWumbelStage(), 1);
    else if (m_stageType == "lunbo")
        stage = recordInt(SaveData::getLunboStage(), 1);
    else if (m_stageType == "solvick")
        stage = recordInt(SaveData::getSolvickStage(), 1);
    // Without a clearTerms service the row is a default one, and the slots are still drawn.
    const ClearTermRow row =
        m_services.clearTerms ? m_services.clearTerms(m_stageType, stage) : ClearTermRow{};
    // A "lunbo" stage has one slot in the middle (x 320) instead of two at 170 and 470. Its second
    // code, goal, text and bar are not set here.
    const bool twoSlots = m_stageType != "lunbo";

    struct Slot {
        double x;
        std::shared_ptr<DrawUtility::ShadowText>* text;
        std::shared_ptr<platform::Image>* bar;
    };
    std::vector<Slot> slots;
    if (twoSlots)
        slots = {{170, &m_termText1, &m_loadingBar1}, {470, &m_termText2, &m_loadingBar2}};
    else
        slots = {{320, &m_termText1, &m_loadingBar1}};
    constexpr double y = 190;
    for (const auto& slot : slots) {
        newImage(*m_hudLayer, "vostrel_terms_bg.png", slot.x, y, 0.8, 0.8);
        auto bar = newImage(*m_hudLayer, "vostrel_term_progress.png", slot.x - 140, y - 1);
        // Anchored at its left end, the bar keeps that end at slot.x - 140 when its xScale
        // changes, so progress grows to the right. It starts as a sliver.
        bar->anchorX = 0;
        bar->xScale = 0.0001;
        *slot.bar = bar;
        auto text = DrawUtility::newTextWithShadow(*m_hudLayer, "-", slot.x, y, 30);
        text->setFillColor(0, 0, 0);
        *slot.text = text;
    }

    m_termCode1 = row.terms1;
    m_termGoal1 = row.trnum1;
    if (twoSlots) {
        m_termCode2 = row.terms2;
        m_termGoal2 = row.trnum2;
    }
    // Score and metres are drawn by the scoring loop from the first metre on.
    auto drawSlot = [&](int code, const DrawUtility::ShadowText& text, int slot) {
        // The "<=" also skips any code below TERM_SCORE, so such a slot keeps its "-".
        if (code <= TERM_SCORE || code == TERM_DISTANCE) return;
        if (code >= TERM_DK_GREEN && code <= TERM_DK_GOLD) {
            const double ix = text.x - 128;
            if (m_stageType == "vostrel") {
                newImage(*m_hudLayer, "vostrel_gem" + std::to_string(code - TERM_DK_GREEN) + ".png", ix,
                         text.y - 4, 0.4, 0.4);
            } else if (m_stageType == "wumbel" || m_stageType == "lunbo") {
                static const platform::Color tints[] = {{0, 0.52, 0.78, 1}, {1, 0.4, 0, 1}, {0.9, 0.7, 0, 1}};
                auto gem = newImage(*m_hudLayer, "item_score.png", ix, text.y, 0.4, 0.4);
                // The range check above keeps this index from going negative; the colours must
                // stay in the order of the codes from TERM_DK_GREEN to TERM_DK_GOLD.
                gem->tint = tints[code - TERM_DK_GREEN];
            }
        }
        if (slot == 1)
            CharaManager::getTermTxt1(code);
        else
            CharaManager::getTermTxt2(code);
    };
    drawSlot(*m_termCode1, *m_termText1, 1);
    // The second slot needs both its code and its text; a "lunbo" stage set neither above.
    if (m_termCode2 && m_termText2) drawSlot(*m_termCode2, *m_termText2, 2);
}

// Shows who rides, left of the "vs" mark, when no terms are open. The stage type is tested before
// the bike, so a "pelbrix" stage shows its drawn rider whatever m_bike holds. Bike numbers above
// 1000 stand for rivals: 1012 shows rival12.png.
void GameScene::createPlayerBadge() {
    constexpr double x = 50, y = 170;
    if (m_stageType == "pelbrix") {
        const int picture = platform::Runtime::current().random().range(1, 11);
        // The drawn number is stored so that other code can use the same picture as the badge.
        GameConst::pelbrixImg() = picture;
        newImage(*m_hudLayer, "playerBg.png", x, y);
        newImage(*m_hudLayer, "rider_pelbrix" + std::to_string(picture) + ".png", x, y + 15, 0.6, 0.6);
    } else if (m_bike > 1000) {
        newImage(*m_hudLayer, "rival/rival" + std::to_string(m_bike - 1000) + ".png", x, y, 0.5, 0.5);
    } else if (m_bike == 9) {
        // Bike 9 takes its picture number from the record's entry for that bike, not from m_bike.
        newImage(*m_hudLayer,
                 "lunbo/rival" + std::to_string(recordInt(SaveData::getZenriHaveNo(9), 1)) + ".png", x, y,
                 0.5, 0.5);
    } else {
        newImage(*m_hudLayer, "player" + std::to_string(m_bike) + ".png", x, y);
    }
    newImage(*m_hudLayer, "vs.png", 320, 170, 0.7, 0.7);
}

// Rivals come in groups of six, and only those from the current one to the end of its group get an
// icon. Rival 8 gives ceil(8 / 6.0) = 2, so icons 8 to 12 appear in places 2 to 6, at x 352 to
// 608. Dividing by 6.0 matters: whole-number division would give group 1 and draw nothing.
void GameScene::createRivalIcons() {
    const int group = static_cast<int>(std::ceil(m_currentRival / 6.0));
    for (int i = m_currentRival; i <= 6 * group; ++i) {
        // A multiple of six belongs in the last place, not in place 0: rival 12 stands at 224 + 64
        // * 6 = 608.
        const int k = i % 6 == 0 ? 6 : i % 6;
        const double x = 224 + 64.0 * k;
        newImage(*m_hudLayer, rivalImage(i), x, 260, 0.3, 0.3);
        auto cross = newImage(*m_hudLayer, "button_kind_close.png", x, 260, 0.6, 0.6);
        // The cross is made now but unseen, and stored under the rival's number; RivalRace::pass
        // raises its alpha when that rival is beaten.
        cross->alpha = 0;
        m_rivalCrosses[i] = cross;
    }
}

// Sets the score to beat and the picture beside it. Past the last rival, the last one stays as the
// target with its listed score, without the reScore step. A missing list or row gives a target of
// 0.
void GameScene::createTarget() {
    // A stored number below the first rival reads as the first, as the race reads it.
    const int no = std::max(recordInt(SaveData::getChallengeNo(), 1), 1);
    const int last = m_rivals ? m_rivals->size() : ChallengeList::RIVAL_NUM;
    double target = 0;
    std::string image;
    if (no > last) {
        const auto* row = m_rivals ? m_rivals->at(last) : nullptr;
        target = row ? row->score : 0;
        image = rivalImage(last);
    } else {
        const auto* row = m_rivals ? m_rivals->at(no) : nullptr;
        // The stored challenge count goes into reScore, so the shown target can differ from the
        // score in the rival's row.
        target = SystemUtility::reScore(recordInt(SaveData::getChallengeCnt(), 0), row ? row->score : 0);
        image = rivalImage(no);
    }
    // A discount can leave a fraction of a point; the text shows the whole points.
    m_targetText = DrawUtility::newText(
        *m_hudLayer, SystemUtility::separeteNumberWithComma(static_cast<int64_t>(std::floor(target))), 450,
        170, 30);
    m_targetText->fill = {0, 0, 0, 1};
    m_rivalImage = newImage(*m_hudLayer, image, 590, 170, 0.5, 0.5);
    // The term slots take up the same band of the screen. Text and picture are still created, only
    // transparent, so code that holds them has real objects to work on.
    if (m_openTerms) {
        m_targetText->alpha = 0;
        m_rivalImage->alpha = 0;
    }
}

// Draws the frame and label, then a row of dimmed slots kept in m_bigGemSlots. The array's size
// sets how many are drawn.
void GameScene::createBigGems() {
    const bool vostrel = m_stageType == "vostrel";
    newImage(*m_hudLayer, "frame_heart.png", 330, 62, 0.46, 0.52);
    if (vostrel) newImage(*m_hudLayer, "vostrel_tenshion_bg.png", 330, 62, 0.9, 0.84);
    std::shared_ptr<platform::Text> label;
    if (vostrel)
        label = DrawUtility::newText(*m_hudLayer, "", 260, 62, 24);
    else if (m_stageType == "solvick")
        label = DrawUtility::newText(*m_hudLayer, "おにぎり", 260, 62, 24);
    else
        label = DrawUtility::newText(*m_hudLayer, MultiLanguage::get("label_big_gem"), 260, 62, 30);
    label->fill = {0, 0, 0, 1};
    const std::string image = vostrel                    ? "vostrel_item_score.png"
                              : m_stageType == "solvick" ? "solvick_item_score.png"
                                                         : "item_score.png";
    const double first = (platform::CONTENT_WIDTH - (GameConst::MAX_BIG_GEM - 1) * 40.0) / 2 + 60;
    for (size_t i = 0; i < m_bigGemSlots.size(); ++i) {
        // Slots stand 48 apart, so the third lies 96 to the right of the first.
        auto slot = newImage(*m_hudLayer, image, first + 48.0 * static_cast<double>(i), 62, 0.7, 0.7);
        // The slot pictures start dimmed: a "vostrel" slot keeps its colours at a fifth of full
        // opacity, the others are dark silhouettes.
        slot->tint = vostrel ? platform::Color{1, 1, 1, 0.2} : platform::Color{0, 0, 0, 0.45};
        m_bigGemSlots[i] = slot;
    }
}

void GameScene::createTouchArea() {
    // Centred and 180 taller than the content, the area reaches 90 past it at the top and at the
    // bottom.
    m_touchArea = platform::make<platform::Rect>(m_hudLayer.get(), platform::CONTENT_WIDTH,
                                                 platform::CONTENT_HEIGHT + 180);
    m_touchArea->x = platform::CONTENT_WIDTH / 2;
    m_touchArea->y = platform::CONTENT_HEIGHT / 2;
    m_touchArea->isVisible = false;
    m_touchArea->name = "touchArea";
    std::weak_ptr<int> alive = m_alive;
    m_touchArea->onTouch = [this, alive](platform::TouchEvent& e) {
        if (alive.expired()) return true;
        // Only the start of a touch jumps, so holding or sliding the finger adds no further jump.
        // The player's answer goes on to onJump.
        if (e.phase == platform::TouchPhase::Began && m_jumpAllowed && m_player) onJump(m_player->jump());
        return true;
    };
    m_jumpHint = newImage(*m_hudLayer, "jumpbutton.png", 320, 750);
    platform::TweenParams fade;
    fade.time = 8000;
    fade.alpha = 0;
    // Run through the scene's own transitions, the eight-second fade stops while the run is
    // paused.
    m_transitions.to(m_jumpHint, fade);
}

// The button needs no state check of its own: pause() returns at once when the run has ended or
// the pause screen is already open.
void GameScene::createPauseButton() {
    std::weak_ptr<int> alive = m_alive;
    m_pauseButton = DrawUtility::newCircleButton(*m_hudLayer, "pause", 50, 50, 0.5, 0.5,
                                                 [this, alive](DrawUtility::Button&) {
                                                     if (!alive.expired()) pause();
                                                 });
    m_pauseButton->name = "pauseButton";
}

} // namespace Game
