/*
 * Builds and runs one play of the run scene, from loading the saved rival to the crash that ends
 * it. The constructor reads what the save holds, create() sets up world, course, HUD, riders and
 * timers, and show() opens the input once the scene is fully on. Rider events come in through a
 * listener and add to the score or end the run, after which a timer leads to the settlement. The
 * free functions at the end reach the newest scene through one shared pointer, and callbacks held
 * outside the scene test m_alive before touching it.
 */
#include "run/GameScene.hpp"

#include "core/AudioManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "run/Broadcast.hpp"
#include "run/GameDrop.hpp"
#include "run/GameRiders.hpp"
#include "run/Terms.hpp"
#include "services/Ads.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Game {

using platform::TimerEvent;

namespace {

// The run scene whose global operations are answered; the newest loaded one.
struct Live {
    GameScene* scene = nullptr;
};
GameScene*& live() { return core::GameContext::current().moduleState<Live>().scene; }

// Both ends count as possible results: callers subtract 1 from random(1, n) to index a list of n
// entries.
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }

// The fallback goes to toInt, so each caller picks its own number for a record without a usable
// one.
int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

} // namespace

// Each entry is a function, so a scene asks for riders and level rows when it needs them and a
// test can swap a single one.
Services defaultServices() {
    Services s;
    s.riders = [] { return makeFactoryRiders(); };
    // A level without a row gives a bonus of 0, not an error.
    s.vostrelBonus = [](int level) {
        const auto row = VostrelLevelList::getLevelList(level);
        return row ? row->bonus : 0.0;
    };
    // The stage type picks the list. A stage without a row, or a type not named here, gives a
    // default-built row, so the caller gets a row in every case.
    s.clearTerms = [](const std::string& stageType, int stage) {
        if (stageType == "vostrel") return VostrelLevelList::getClearTerms(stage).value_or(ClearTermRow{});
        if (stageType == "wumbel") return WumbelLevelList::getClearTerms(stage).value_or(ClearTermRow{});
        if (stageType == "solvick") return SolvickLevelList::getClearTerms(stage).value_or(ClearTermRow{});
        if (stageType == "lunbo") {
            // This list answers with a variant; anything other than a clear-term row falls through
            // to the default at the end.
            const auto entry = LunboLevelList::get("CLEARTERM", stage);
            if (const auto* row = std::get_if<ClearTermRow>(&entry)) return *row;
        }
        return ClearTermRow{};
    };
    return s;
}

// The newest scene takes over the global operations as soon as it is constructed, before create()
// has run, so those operations must cope with members that are still empty.
GameScene::GameScene(Services services) : m_services(std::move(services)) {
    live() = this;
    PelbrixLevelList::init();
    auto table = ChallengeList::get("RIVALS");
    if (auto* rivals = std::get_if<ChallengeList::Rivals>(&table)) m_rivals = std::move(*rivals);
    // Without a loaded list the fixed rival count sets the upper limit. The max with 1 below keeps
    // the clamp's range valid for an empty list: a size of 0 would put the upper bound under the
    // lower one.
    const int length = m_rivals ? m_rivals->size() : ChallengeList::RIVAL_NUM;
    // A stored number below the first rival reads as the first.
    m_currentRival = std::clamp(recordInt(SaveData::getChallengeNo(), 1), 1, std::max(length, 1));
    const auto* row = m_rivals ? m_rivals->at(m_currentRival) : nullptr;
    // The stored count of tries and the rival's score go in together; a rival with no row counts
    // as score 0.
    m_loadTarget = SystemUtility::reScore(recordInt(SaveData::getChallengeCnt(), 0),
                                          row ? static_cast<double>(row->score) : 0);
}

GameScene::~GameScene() {
    // A newer scene may already have taken the pointer, and the old one's destruction must not
    // clear it.
    if (live() == this) live() = nullptr;
}

// The hook holds a weak pointer, so it does not prolong the scene's life. Once m_alive is reset
// the call does nothing, even if the hook is still stored elsewhere.
std::function<void()> GameScene::whileAlive(void (GameScene::*fn)()) {
    std::weak_ptr<int> alive = m_alive;
    return [this, alive, fn] {
        if (!alive.expired()) (this->*fn)();
    };
}

void GameScene::create() {
    auto& rt = platform::Runtime::current();
    // 1, 2: the owned sets are members; the world falls at the basic speed's gravity.
    m_physics = std::make_unique<platform::PhysicsWorld>(rt);
    m_physics->setGravity(0, 50);
    m_physics->start();
    CourseManager::updateZenriExp(1, 1);

    // 4: layers, bottom to top.
    m_bgLayer = platform::Group::create(&view());
    m_world = CourseManager::newWorld(view());
    m_world->name = "world";
    auto& wf = CourseManager::worldFields(*m_world);
    wf.defaultScale = 1;
    wf.scale = 3;
    m_hudLayer = platform::Group::create(&view());
    m_topLayer = platform::Group::create(&view());
    m_dialogLayer = platform::Group::create(&view());

    // 5, 6, 7: what kind of run this is.
    m_stageType = GameData::stageType();
    m_bike = recordInt(SaveData::getZenriCurrentNo(), 1);
    m_skillNo = recordInt(SaveData::getSkillNo(), 0);
    m_vostrelAllCleared = recordInt(SaveData::getIsVostrelStageClear(), 0);
    const int solvickStage = recordInt(SaveData::getSolvickStage(), 1);
    const int wumbelStage = recordInt(SaveData::getWumbelStage(), 1);
    const int lunboStage = recordInt(SaveData::getLunboStage(), 1);
    // Cleared on each run because it is set further down only for a rival's bike; otherwise the
    // last run's skill name would carry over.
    GameData::zenriSkillName() = 0;
    m_misstionClear = false;
    m_rivalRace = false;
    const auto& st = m_stageType;
    // This test and the one for open terms split the event types by stage. Wumbel stage 60 is an
    // open-terms run and 61 a rival race; lunbo changes between 105 and 106, solvick between 10
    // and 11.
    if (st == "nomal" || (st == "wumbel" && wumbelStage > 60) || (st == "lunbo" && lunboStage > 105) ||
        (st == "vostrel" && m_vostrelAllCleared == 1) || (st == "solvick" && solvickStage > 10) ||
        st == "mervane" || st == "youtuber" || st == "pelbrix")
        m_rivalRace = true;
    m_openTerms = (st == "vostrel" && m_vostrelAllCleared == 0) || (st == "solvick" && solvickStage < 11) ||
                  (st == "wumbel" && wumbelStage < 61) || (st == "lunbo" && lunboStage < 106);
    // Bike numbers above 1000 stand for a rival's bike: 1003 looks up rival 3 and takes the name
    // and value of that rival's skill.
    if (m_bike > 1000 && m_rivals) {
        if (const auto* rival = m_rivals->at(m_bike - 1000)) {
            auto skill = ChallengeList::get("SKILLS", rival->skill);
            if (auto* row = std::get_if<ChallengeList::RivalSkillRow>(&skill)) {
                GameData::zenriSkillName() = row->name;
                GameData::zenriSkillValue() = row->value;
            }
        }
    }

    // 8: the view starts close and eases out to its rest zoom.
    double startZoom = 3;
    wf.defaultScale = 1;
    if (st == "pelbrix") {
        wf.defaultScale = 1.1;
        startZoom = 4.54;
    } else if (st == "vostrel" || st == "solvick" || st == "wumbel") {
        wf.defaultScale = 1.1;
        startZoom = 3.5;
    }
    // The field and the drawn scale get the same start, 4.54 for pelbrix. One second later the
    // timer changes only the field, to 1.1 there, and leaves the drawn scale alone.
    wf.scale = startZoom;
    m_world->xScale = m_world->yScale = startZoom;
    m_timers.set(
        1000,
        [this](const TimerEvent&) {
            auto& f = CourseManager::worldFields(*m_world);
            f.scale = f.defaultScale;
        },
        1);

    // 9: the course.
    CourseManager::Options options;
    options.topLayer = m_topLayer;
    options.broadcast = &Broadcast::instance();
    // The world group, the physics and the top layer must exist by now, since the course is built
    // on all three.
    m_course = CourseManager::create("run", m_world, *m_physics, options);
    m_course->createBG(*m_bgLayer);
    m_course->createRoad(platform::CONTENT_WIDTH, 0);
    m_course->start();

    // 10, 11: the HUD's top lines.
    createItemName();
    m_lineText = DrawUtility::newTextWithShadow(*m_hudLayer, "", 320, 110, 25);
    m_lineText->setFillColor(0, 0, 0);

    // 12: the Vostrel bike's jump sounds for this run.
    if (m_bike == 6) {
        GameData::vostrelFriendRand() = random(1, 6);
        const int level = recordInt(SaveData::getZenriHaveNo(6), 1);
        // Levels 1 to 9 give 3 to 11 sounds to draw from, and any other level gives 12. The list
        // therefore has at least three entries, which the reads below rely on.
        const int n = level >= 1 && level <= 9 ? level + 2 : 12;
        std::vector<int> list(static_cast<size_t>(n));
        std::iota(list.begin(), list.end(), 1);
        // Shuffles from the end, swapping each place with a random one at or before it. The first
        // three entries then differ, so no two jump sounds are the same.
        for (int i = n; i >= 2; --i)
            std::swap(list[static_cast<size_t>(i - 1)], list[static_cast<size_t>(random(1, i) - 1)]);
        GameData::vostrelJump1() = list[0];
        GameData::vostrelJump2() = list[1];
        GameData::vostrelJump3() = list[2];
    }
    // 13: read with the stage kinds above.

    // 14 to 18.
    m_scoreText =
        DrawUtility::newTextWithShadow(*m_hudLayer, "", m_openTerms ? 320 : 180, m_openTerms ? 140 : 170, 30);
    m_scoreText->setFillColor(0, 0, 0);
    m_scoreText->name = "scoreText";
    createTerms();
    if (m_rivalRace) createRivalIcons();
    createTarget();
    createBigGems();

    // 19: the commentary greets, and its first line comes after 2 s.
    Broadcast::instance().init("greet");
    m_lineTimer = m_timers.set(
        2000, [this](const TimerEvent&) { showNextLine(); }, 1);

    // 20: the playing banner.
    BannerAd::hide();
    // Android shows the banner for draws 1 to 80 out of 100, iOS on every run, and other platforms
    // not at all.
    bool banner = false;
    if (SystemUtility::isAndroid())
        banner = random(1, 100) <= 80;
    else if (SystemUtility::isIOS())
        banner = true;
    if (banner) {
        // The simulator keeps selection 1; on a device the saved choice is read, with 2 as its
        // fallback.
        services::AdSelect select = 1;
        if (!SystemUtility::isSimulator())
            select = SystemUtility::isAndroid() ? SaveData::getBannerAdSelectAndroid(2)
                                                : SaveData::getBannerAdSelect(2);
        BannerAd::show("playing_banner", select);
    }

    // 21 to 23: the riders. The computer riders of the event stages come with their own kinds.
    m_riders = m_services.riders();
    // The listener is handed to the riders, so it checks the scene's life before it uses this.
    std::weak_ptr<int> alive = m_alive;
    m_player = m_riders->addPlayer(m_world, *m_course, [this, alive](const CharaManager::RiderEvent& ev) {
        if (!alive.expired()) onRiderEvent(ev);
    });
    m_player->setMaxSpeed(GameConst::PLAYER_BASIC_SPEED);
    if (st == "solvick") riderReturns().addAgain("solvick");
    if (m_bike == 6 && st != "pelbrix")
        for (int n = 1; n <= 3; ++n)
            if (recordInt(SaveData::getVostrelFriend(n), 0) > 0) riderReturns().addAgain("friend" + std::to_string(n));

    // 24: the speed ramp.
    m_speedRamp = m_timers.set(
        5000, [this](const TimerEvent&) { rampSpeed(); }, 0);

    // 25: the first camera position.
    m_world->y = -(m_player->y() * m_world->yScale) + 650;
    // The course gets the rider itself, not the RunPlayer around it, both to follow and as its
    // player.
    m_course->setCameraTarget(m_player->rider());
    m_course->setPlayer(m_player->rider());

    // 26: no jump in the first half second.
    m_timers.set(
        500, [this](const TimerEvent&) { m_jumpAllowed = true; }, 1);

    // 27 to 29.
    createTouchArea();
    createPauseButton();
    // Must come after the touch area and button are made, because setInput skips missing ones.
    // Input stays off until show() reaches its Did phase.
    setInput(false);

    // 30: the scoring loop, behind the course's and the riders' frame work.
    startScoring();

    // 31: music.
    std::string music;
    if (st == "youtuber")
        music = "hobrax3";
    else if (st == "mervane")
        music = "mervane";
    else if (st == "pelbrix")
        music = "pelbrix1";
    else if (st == "vostrel")
        music = "bgm_vostrel";
    else if (st == "solvick")
        music = "bgm_solvick";
    else if (st == "wumbel")
        music = "bgm_wumbel_play";
    else if (st == "lunbo")
        music = "lunbo_bgm";
    else {
        // Repeated names act as weights: hobrax and hobrax2 each fill two of the five places,
        // yov_theme one.
        static const std::array<const char*, 5> plain = {"hobrax", "hobrax2", "yov_theme", "hobrax",
                                                         "hobrax2"};
        music = plain[static_cast<size_t>(random(1, 5) - 1)];
    }
    AudioManager::playBGM(music, 1);

    // 32: the access page.
    std::string page = st;
    // The race is tested first, so a vostrel run with all stages cleared reports a stage page, not
    // a vostrel one. Numbers above the last rival report the last rival's page.
    if (m_rivalRace) {
        const int no = recordInt(SaveData::getChallengeNo(), 1);
        page = "stage" + std::to_string(no > ChallengeList::RIVAL_NUM ? ChallengeList::RIVAL_NUM : no);
    } else if (st == "vostrel") {
        page = "vostrel" + std::to_string(recordInt(SaveData::getVostrelStage(), 1));
    } else if (st == "solvick") {
        page = "solvick" + std::to_string(solvickStage);
    }
    JovalinService::AsyncUpdateUserAccessPage(page);
}

void GameScene::show(platform::ScenePhase phase) {
    // A run that has already ended must not get its input or its pause hook back.
    if (phase != platform::ScenePhase::Did || m_ended) return;
    setInput(true);
    SystemUtility::resumeEventListener() = whileAlive(&GameScene::pause);
}

// Riders and course are disposed first, then pending transitions and timers are cancelled, so that
// none fires into the objects released below.
void GameScene::destroy() {
    if (m_riders) m_riders->dispose();
    if (m_course) m_course->dispose();
    m_transitions.cancelAll();
    m_timers.cancelAll();
    CharaManager::stopMissionChain();
    // A dialog still closing finds the chain gone.
    m_chain.reset();
    m_lineTimer.reset();
    m_speedRamp.reset();
    m_loops.clearAll();
    if (m_dialogLayer) m_dialogLayer->removeSelf();
    if (m_touchArea) m_touchArea->removeSelf();
    if (m_pauseButton) m_pauseButton->removeSelf();
    m_rivals.reset();
    AudioManager::stopAllSE();
    AudioManager::stopSE("propeller");
    AudioManager::stopSE("crow");
    AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
    static const std::array<const char*, 3> titles = {"title", "title_yov", "lunbo_bgm"};
    AudioManager::playBGM(titles[static_cast<size_t>(random(1, 3) - 1)], 1);
    // The global operations can still find this scene until it is destructed; with these empty
    // they answer none or do nothing.
    m_termCode1.reset();
    m_termCode2.reset();
    m_termGoal1.reset();
    m_termGoal2.reset();
    m_termText1.reset();
    m_termText2.reset();
    m_loadingBar1.reset();
    m_loadingBar2.reset();
    // Whatever still holds a hook or a listener of this scene now finds it gone.
    m_alive.reset();
    // The player goes before its factory, and both before the course the player was added to.
    m_player.reset();
    m_riders.reset();
    m_course.reset();
}

// The flag is kept even while the touch area or button does not exist.
void GameScene::setInput(bool on) {
    m_inputOn = on;
    if (m_touchArea) m_touchArea->isHitTestable = on;
    if (m_pauseButton) m_pauseButton->isEnabled = on;
}

// Each line sets the timer for the one after it. A length of 20 stays for 20 × 70 = 1400 ms.
void GameScene::showNextLine() {
    auto line = Broadcast::instance().get();
    m_lineText->setText(line.text);
    // An empty line has no time on screen: the commentary waits for its next change.
    if (line.length > 0)
        m_lineTimer = m_timers.set(
            static_cast<double>(line.length) * 70, [this](const TimerEvent&) { showNextLine(); }, 1);
    else
        m_lineTimer.reset();
}

// Refused jumps and the first two in a row bring no comment. Counts 3 to 8 are announced once per
// run each, and 9 or more bring "jumpa" every time.
void GameScene::onJump(const JumpAnswer& answer) {
    if (!answer.accepted || answer.jumpCount < 3) return;
    auto& b = Broadcast::instance();
    // The greeting is not interrupted. Leaving before the mark below means the same count can
    // still be announced later.
    if (b.getStatus().status == "greet") return;
    if (answer.jumpCount > 8) {
        b.change("jumpa");
        return;
    }
    // The array has nine places, 0 to 8, so the check for counts above 8 must stay ahead of this
    // index.
    auto& shown = m_jumpLinesShown[static_cast<size_t>(answer.jumpCount)];
    if (shown) return;
    shown = true;
    b.change("jump" + std::to_string(answer.jumpCount));
}

CharaManager::Listener GameScene::computerListener() {
    std::weak_ptr<int> alive = m_alive;
    return [this, alive](const CharaManager::RiderEvent& ev) {
        if (!alive.expired()) answerRiderEvent(ev);
    };
}

// The player's listener. Computer riders use computerListener() instead, so their events reach
// only the shared answer at the end and neither end the run nor add drop points here.
void GameScene::onRiderEvent(const CharaManager::RiderEvent& ev) {
    // Gems, pot mode and the computer riders' returns come with their own modules.
    if (ev.action == "gameover" && ev.charaType == "player") gameover();
    if (ev.action == "getDrop") m_score += getDrop(*this, ev);
    answerRiderEvent(ev);
}

void GameScene::gameover() {
    // A second gameover event stops here, so the run is settled only once.
    if (m_ended) return;
    m_ended = true;
    setInput(false);
    // Without this, a resume event during the closing second could still call pause() on a
    // finished run.
    SystemUtility::resumeEventListener() = nullptr;
    m_course->setCameraFix(true);
    Broadcast::instance().change("final");
    // The pending line is cancelled before the final one is shown; otherwise its timer would still
    // fire and cut the final line short.
    if (m_lineTimer) m_lineTimer->cancel();
    showNextLine();
    if (m_speedRamp) m_speedRamp->cancel();
    m_timers.set(
        1000, [this](const TimerEvent&) { settleRun(); }, 1);
}

// Global operations.

std::optional<double> getTerm(std::string_view key) {
    GameScene* s = live();
    if (!s) return std::nullopt;
    // Keeps an unset code as none, so a caller can tell it from a code of 0.
    auto asNumber = [](const std::optional<int>& v) -> std::optional<double> {
        if (!v) return std::nullopt;
        return static_cast<double>(*v);
    };
    if (key == "vostrelTerm1") return asNumber(s->m_termCode1);
    if (key == "vostrelTerm2") return asNumber(s->m_termCode2);
    if (key == "vostrelTermNum1") return s->m_termGoal1;
    if (key == "vostrelTermNum2") return s->m_termGoal2;
    return std::nullopt;
}

// Writes the first slot only, and with other keys than getTerm reads: "TERM" sets the code, cut to
// a whole number, and any other key sets the goal.
void setTerm(std::string_view key, double value) {
    GameScene* s = live();
    if (!s) return;
    if (key == "TERM")
        s->m_termCode1 = static_cast<int>(value);
    else
        s->m_termGoal1 = value;
}

void setMisstionClear(bool flag) {
    if (GameScene* s = live()) s->m_misstionClear = flag;
}

// With no scene loaded the answer is false, the same as for a mission not cleared.
bool getMisstionClear() {
    GameScene* s = live();
    return s && s->m_misstionClear;
}

// The text exists only in runs with that slot, so elsewhere the call does nothing.
void setVostrelTermTxt1(const std::string& text) {
    GameScene* s = live();
    if (s && s->m_termText1) s->m_termText1->setText(text);
}

void setVostrelTermTxt2(const std::string& text) {
    GameScene* s = live();
    if (s && s->m_termText2) s->m_termText2->setText(text);
}

// Also false before the player is added and after destroy() has released it.
bool isPlayerAlive() {
    GameScene* s = live();
    return s && s->m_player && !s->m_player->isGameover();
}

// Null without a scene, and also while the scene has no such bar, so callers need to check the
// result.
platform::ObjectPtr loadingBar1() {
    GameScene* s = live();
    return s ? s->m_loadingBar1 : nullptr;
}
platform::ObjectPtr loadingBar2() {
    GameScene* s = live();
    return s ? s->m_loadingBar2 : nullptr;
}

} // namespace Game
