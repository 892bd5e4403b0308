/*
 * Runs the race against a group of six rivals and the surprise rival at 800 metres. Each frame
 * compares the score with the next rival's marks: the rider is sent in shortly before the target,
 * and passing the target saves the win and moves the display on. Two counters, m_approach and
 * m_pass, walk the same rows separately, so a rival can ride in long before it is beaten. Delayed
 * steps run on the scene's timers and check m_alive, since the race may be gone by then.
 */
#include "run/GameRival.hpp"

#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "platform/Runtime.hpp"
#include "progression/SkillList.hpp"
#include "run/Broadcast.hpp"
#include "run/GameScene.hpp"

#include <cmath>

namespace Game {

namespace {

constexpr double TOAST_Y = 230;

// The race of riders that ride nowhere.
class NoRivalRiders final : public RivalSpawners {
public:
    void addDokuro(int) override {}
    void addEnemy(const std::string&) override {}
};

// The challenge list's picture comes first; a number it has no position for is used directly in
// the file name.
std::string rivalPictureFile(int n) {
    if (auto pos = ChallengeList::position(n)) return pos->picture;
    return "rival/rival" + std::to_string(n) + ".png";
}

} // namespace

// Chances out of 20 that bike 3 avoids the surprise rival: level 1 gives 14, level 5 gives 18, and
// a level outside 1 to 5 counts as level 1.
int bikeLuckChance(int level) {
    if (level >= 1 && level <= 5) return 13 + level;
    return 14;
}

// Builds the rows from the current rival to the end of its group: rival 8 gives group 2 and rows 8
// to 12. With the race off or no rival list there are no rows, but the event at 800 metres still
// works.
RivalRace::RivalRace(const RivalSetup& setup, RivalStage stage, std::unique_ptr<RivalSpawners> spawners)
    : m_stage(std::move(stage)), m_spawners(std::move(spawners)), m_raceOn(setup.raceOn), m_bike(setup.bike),
      m_skillNo(setup.skillNo), m_random(setup.random) {
    if (!m_spawners) m_spawners = std::make_unique<NoRivalRiders>();
    const int c = setup.currentRival;
    m_group = static_cast<int>(std::ceil(c / 6.0));
    m_approach = m_pass = c;
    if (!m_raceOn || !setup.rivals) {
        m_raceOn = false;
        return;
    }
    m_last = 6 * m_group;
    for (int i = c; i <= m_last; ++i) {
        const auto* row = setup.rivals->at(i);
        if (!row) continue;
        RaceRow r;
        // Only the current rival uses the loaded target, which may differ from its listed score;
        // the later ones use the list.
        r.target = i == c ? setup.loadTarget : row->score;
        r.approach = r.target - 2500;
        r.name = row->name;
        m_rows[i] = r;
        m_rawScores[i] = row->score;
    }
    auto name = ChallengeList::get("PREFECTURES", m_group);
    if (auto* text = std::get_if<std::string>(&name)) m_prefecture = *text;
}

RivalRace::~RivalRace() = default;

// Each call moves each counter by at most one rival, so a score that leaps over two targets
// settles them in two frames.
void RivalRace::frame(int64_t score, int distance) {
    if (m_raceOn) {
        approach(score);
        pass(score);
    }
    at800(distance);
}

void RivalRace::approach(int64_t score) {
    if (m_approach > m_last) return;
    auto row = m_rows.find(m_approach);
    if (row == m_rows.end()) return;
    // With the 2500 already taken off, the rider comes 3000 points before the target: a target of
    // 10000 sends it in above 7000.
    if (static_cast<double>(score) > row->second.approach - 500) {
        m_spawners->addDokuro(m_approach);
        ++m_approach;
    }
}

void RivalRace::pass(int64_t score) {
    if (m_pass > m_last) return;
    auto row = m_rows.find(m_pass);
    // The score must exceed the target; an equal score does not pass.
    if (row == m_rows.end() || !(static_cast<double>(score) > row->second.target)) return;
    const int passed = m_pass;
    // The record holds the last rival passed, so a run cut short keeps what it won.
    SaveData::setChallengeNo(passed);
    SaveData::save();
    // From here m_pass is the next rival, while passed stays the beaten one. The cross needs the
    // old number, the target text and picture the new one.
    ++m_pass;
    if (auto cross = m_stage.crosses.find(passed); cross != m_stage.crosses.end() && cross->second)
        cross->second->alpha = 1;
    const std::string beaten = row->second.name + "に勝った！";
    if (m_pass <= m_last) {
        Toast::show(beaten, TOAST_Y);
        if (m_stage.targetText)
            m_stage.targetText->setText(SystemUtility::separeteNumberWithComma(m_rawScores[m_pass]));
        if (m_stage.rivalImage) m_stage.rivalImage->removeSelf();
        m_stage.rivalImage = DrawUtility::newImage(m_stage.hud, rivalPictureFile(m_pass), 600, 160, 0.6, 0.6);
    } else {
        Toast::show(beaten + "\n" + m_prefecture + "クリア！", TOAST_Y);
        if (m_stage.targetText) m_stage.targetText->setText("\u3000\u3000ステージクリア！");
        if (m_stage.rivalImage) m_stage.rivalImage->removeSelf();
        // Dropping the pointer as well keeps later code from using the removed picture.
        m_stage.rivalImage.reset();
    }
}

void RivalRace::at800(int distance) {
    if (distance != 800 || m_done800) return;
    // Set before the luck and skill checks, so the draw happens once even if the distance stays at
    // 800 for several frames.
    m_done800 = true;
    if (m_bike == 3 && m_random) {
        const int level = static_cast<int>(SaveData::getZenriHaveNo(3).toInt(1));
        // Luck ends the event before the road is flattened. At level 3 a draw of 1 to 16 does so.
        if (m_random->range(1, 20) <= bikeLuckChance(level)) return;
    }
    if (m_skillNo == SkillList::NO_MORE_LUCIFER) return;
    // The road is flat from now, the rival comes after 3 + 1 = 4 seconds, and the road is released
    // after 3 + 2 = 5.
    if (m_stage.setFlatFlg) m_stage.setFlatFlg(true);
    std::weak_ptr<int> alive = m_alive;
    m_stage.timers.set(
        3000,
        [this, alive](const platform::TimerEvent&) {
            if (alive.expired()) return;
            m_stage.timers.set(
                1000,
                [this, alive](const platform::TimerEvent&) {
                    if (!alive.expired()) rivalArrives();
                },
                1);
            m_stage.timers.set(
                2000,
                [this, alive](const platform::TimerEvent&) {
                    if (!alive.expired() && m_stage.setFlatFlg) m_stage.setFlatFlg(false);
                },
                1);
        },
        1);
}

void RivalRace::rivalArrives() {
    // A crash during the wait cancels only the rival; the timer that ends the flat road is
    // separate and still runs.
    if (m_stage.isPlayerCrashed && m_stage.isPlayerCrashed()) return;
    Broadcast::instance().change("rival");
    if (m_stage.showLineNow) m_stage.showLineNow();
    m_spawners->addEnemy("enemy");
}

// Hands the race its numbers and the scene objects it may change. The callbacks capture the scene,
// so the race must not outlive it.
void GameScene::startRace() {
    RivalSetup setup;
    setup.raceOn = m_rivalRace;
    setup.currentRival = m_currentRival;
    setup.loadTarget = m_loadTarget;
    setup.rivals = m_rivals ? &*m_rivals : nullptr;
    setup.bike = m_bike;
    setup.skillNo = m_skillNo;
    setup.random = &platform::Runtime::current().random();
    RivalStage stage{m_timers,
                     *m_hudLayer,
                     m_targetText,
                     m_rivalImage,
                     m_rivalCrosses,
                     [this](bool flag) {
                         if (m_course) m_course->setFlatFlg(flag);
                     },
                     [this] { return !m_player || m_player->isGameover(); },
                     [this] {
                         // The waiting line timer is cancelled so that the rival's line shows at
                         // once and the old timer cannot bring another.
                         if (m_lineTimer) m_lineTimer->cancel();
                         showNextLine();
                     }};
    // A spawner from the services wins over the rider factory's; if both give none, RivalRace uses
    // its own that adds nobody.
    auto spawners = m_services.rivalSpawners ? m_services.rivalSpawners() : nullptr;
    if (!spawners && m_riders) spawners = m_riders->rivalSpawners(computerListener());
    m_race = std::make_unique<RivalRace>(setup, std::move(stage), std::move(spawners));
}

} // namespace Game
