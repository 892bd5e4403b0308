/*
 * Turns the distance ridden into points during a run. startScoring clears the marks, reads level
 * and bike bonus once and puts scoreFrame on the frame loop. From then on scoreFrame measures the
 * player's x in metres, lets metrePoints price an advance, and hands the new total to the score
 * text, the term texts and the race. rampSpeed stands apart and lifts the player's speed cap in
 * steps up to a fixed limit.
 */
#include "run/GameScene.hpp"

#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "progression/SkillList.hpp"
#include "run/Terms.hpp"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; });
}

} // namespace

// The base has a floor of 95, so levels up to 3 are worth the same. Level 5 with the 0.9 factor
// and no bonus gives 125 * 0.9 = 112.5, floored to 112.
int64_t metrePoints(const PointsRule& r) {
    const double base = std::max(50.0 + 15.0 * r.level, 95.0);
    double f = 0.9;
    if (r.stageType == "youtuber" || r.stageType == "mervane")
        f = 1.3;
    else if (r.stageType == "kelvarin")
        f = 1.5;
    // A ridden rival with a pot skill gets its percent the way the Vostrel bike gets its bonus,
    // while the pot lasts.
    double potBonus = 0;
    bool potBonusOn = false;
    if (r.fever && r.bike == 6) {
        potBonus = r.vostrelBonus;
        potBonusOn = true;
    } else if (r.fever && isOneOf(r.zenriSkillName, {"DONABE1", "DONABE2", "DONABE3"})) {
        potBonus = r.zenriSkillValue;
        potBonusOn = true;
    }
    // The pot percent works on the stage-adjusted value and the sum is floored once: base 125,
    // factor 1.3 and bonus 20 give 162.5 + 32.5 = 195.
    int64_t points = potBonusOn ? static_cast<int64_t>(std::floor(base * f + base * f * potBonus / 100))
                                : static_cast<int64_t>(std::floor(base * f));
    // Both score skills take their share of the bare base, without stage factor or pot bonus, and
    // are floored on their own: base 125 adds 6 here.
    if (r.skillNo == SkillList::SCORE_UP) points += static_cast<int64_t>(std::floor(base * 0.05));
    if (isOneOf(r.zenriSkillName, {"SCORE1", "SCORE2", "SCORE3"}))
        points += static_cast<int64_t>(std::floor(base * r.zenriSkillValue / 100));
    return points;
}

void GameScene::startScoring() {
    m_metreMark = 0;
    m_last500 = 0;
    m_level = static_cast<int>(SaveData::getLevel().toInt(1));
    m_vostrelBonus = m_services.vostrelBonus
                         ? m_services.vostrelBonus(static_cast<int>(SaveData::getZenriHaveNo(6).toInt(1)))
                         : 0;
    startRace();
    m_loops.add([this](const platform::FrameEvent&) { scoreFrame(); });
}

void GameScene::scoreFrame() {
    if (!m_player || m_player->isGameover()) return;
    // Twenty units make a metre and a started metre counts in full: x = 41 gives 3.
    const int distance = static_cast<int>(std::ceil(m_player->x() / 20));
    GameData::scoreDistance() = distance;

    // A frame earns one award at most, however many metres it covered.
    if (distance > m_metreMark) {
        PointsRule rule;
        rule.level = m_level;
        rule.stageType = m_stageType;
        rule.fever = CourseManager::getFever();
        rule.bike = m_bike;
        rule.vostrelBonus = m_vostrelBonus;
        rule.skillNo = m_skillNo;
        const auto& skill = GameData::zenriSkillName();
        // The skill name is a JSON value that may hold something other than a string; get would
        // throw on that, so the rule's name then keeps its default.
        if (skill.is_string()) rule.zenriSkillName = skill.get<std::string>();
        rule.zenriSkillValue = GameData::zenriSkillValue();
        m_score += metrePoints(rule);
        m_scoreText->setText(SystemUtility::separeteNumberWithComma(m_score));
        const double score = static_cast<double>(m_score);
        if (m_termCode1 && (*m_termCode1 == TERM_SCORE || *m_termCode1 == TERM_DISTANCE))
            CharaManager::getTermTxt1(*m_termCode1, score);
        if (m_termCode2 && (*m_termCode2 == TERM_SCORE || *m_termCode2 == TERM_DISTANCE))
            CharaManager::getTermTxt2(*m_termCode2, score);
    }
    // Metres lost to a push back score again when ridden again.
    m_metreMark = distance;

    // Only the frame that lands on a mark counts: a mark stepped over gives nothing.
    if (distance % 500 == 0 && distance > m_last500) {
        m_last500 = distance;
        CourseManager::updateZenriExp(3);
        Toast::show(std::to_string(distance) + MultiLanguage::get("toast_achieved_distance"), 230);
    }

    if (m_race) m_race->frame(m_score, distance);
}

void GameScene::rampSpeed() {
    if (!m_player) return;
    const double cap = m_player->maxSpeed();
    if (cap < GameConst::PLAYER_MAX_SPEED)
        m_player->setMaxSpeed(std::min(cap + 10, static_cast<double>(GameConst::PLAYER_MAX_SPEED)));
}

} // namespace Game
