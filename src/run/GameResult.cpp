// The end of a run: the settlement into the player record, then the chain of result dialogs.
#include "core/AudioManager.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "run/GameScene.hpp"
#include "run/Terms.hpp"

#include <array>
#include <string_view>

namespace Game {

namespace {

// The keyed term counters with their codes; score, bike and metres belong to the run.
constexpr std::array<std::pair<int, std::string_view>, 14> kCounted = {{
    {TERM_DK_GREEN, "termsDKGreen"},
    {TERM_DK_ORANGE, "termsDKOrange"},
    {TERM_DK_GOLD, "termsDKGold"},
    {TERM_DB_GREEN, "termsDBGreen"},
    {TERM_DB_ORANGE, "termsDBOrange"},
    {TERM_DB_GOLD, "termsDBGold"},
    {TERM_DB_NUM, "termsDBNum"},
    {TERM_GOOD, "termsGood"},
    {TERM_CANNON, "termsCannon"},
    {TERM_MOTOR, "termsMotor"},
    {TERM_PROPELLER, "termsPropeller"},
    {TERM_CAVE, "termsCave"},
    {TERM_JUMP, "termsJump"},
    {TERM_BEE_DAMA, "termsBeeDama"},
}};

} // namespace

// Gathers what settle() needs into one value without changing the scene. Counters are stored at
// code - 1, so the term with code 1 lies at index 0.
RunSummary GameScene::summary() const {
    RunSummary run;
    run.score = m_score;
    run.metres = GameData::scoreDistance();
    run.stageType = m_stageType;
    run.bike = m_bike;
    // A counter with no value yet counts as 0.
    for (const auto& [code, key] : kCounted)
        run.counters[static_cast<size_t>(code - 1)] = CharaManager::getTermsCount(key).value_or(0);
    // These three codes are not in the keyed list; they are filled from the run's own score, bike
    // and metres.
    run.counters[TERM_SCORE - 1] = m_score;
    run.counters[TERM_ZENRI - 1] = m_bike;
    run.counters[TERM_DISTANCE - 1] = run.metres;
    run.superDropCnt = GameData::superDropCnt();
    run.zenriExp = CourseManager::getZenriExp();
    run.skillNo = m_skillNo;
    if (const auto& skill = GameData::zenriSkillName(); skill.is_string()) run.zenriSkillName = skill;
    run.zenriSkillValue = GameData::zenriSkillValue();
    run.vostrelAllCleared = m_vostrelAllCleared;
    run.openTerms = m_openTerms;
    run.misstionClear = m_misstionClear;
    run.loadTarget = m_loadTarget;
    // Without a course the pot points keep the defaults of RunSummary.
    if (m_course) {
        run.potPoints = m_course->getDonabeAttackPoint();
        run.potGoldPoints = m_course->getDonabeAttackPointGold();
        run.potSeasonPoints = m_course->getDonabeAttackPointBonus();
    }
    run.localHour = platform::Runtime::current().clock().localNow().hour;
    return run;
}

// Settles the run once and starts the dialogs. The summary is taken first, so the experience added
// below for a new best is not part of it.
void GameScene::settleRun() {
    m_settlement = settle(summary());
    if (m_settlement->newBest) CourseManager::updateZenriExp(3);
    // The settled count replaces the one the summary was built from.
    GameData::superDropCnt() = m_settlement->superDropCnt;
    AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
    AudioManager::stopAllSE();
    AudioManager::playSE("result");

    // The dialogs hold the layer weakly: if it is gone, open answers "closed" for each dialog and
    // the chain still reaches its end.
    std::weak_ptr<platform::Group> layer = m_dialogLayer;
    auto open = [layer](const std::string& name, const ScreenRegistry::Args& args, DialogListener listener) {
        auto parent = layer.lock();
        // A dialog that cannot open must not hold up the chain.
        if (!parent || !ScreenRegistry::open(name, *parent, args, listener)) {
            platform::logLine("result chain: " + name + " did not open; going on");
            listener({"closed"});
        }
    };
    // The scene name is copied, so finishing does not read m_services.
    auto finish = [scene = m_services.returnScene] { ScreenRegistry::gotoScene(scene); };
    auto now = [] { return platform::Runtime::current().clock().epochSeconds(); };
    m_chain =
        std::make_unique<ResultChain>(*m_settlement, std::move(open), std::move(finish), std::move(now));
    // The chain is stored before it starts, because a dialog that fails to open calls its listener
    // at once, while start() is still running.
    m_chain->start();
}

} // namespace Game
