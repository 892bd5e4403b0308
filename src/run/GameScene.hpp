#pragma once
#include "core/DrawUtility.hpp"
#include "core/LoopManager.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Physics.hpp"
#include "platform/Scenes.hpp"
#include "progression/ChallengeList.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "run/GameEvents.hpp"
#include "run/GameRival.hpp"
#include "run/ResultChain.hpp"
#include "run/Settlement.hpp"
#include "services/EventLevelLists.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The run scene "Game": the world, the heads-up display, the input and the per-frame scoring.
namespace Game {

inline constexpr const char* SCENE_NAME = "Game";

// What a tap gets back from the player's rider.
using JumpAnswer = CharaManager::JumpResult;

// The player's rider as the run drives it and reads it.
class RunPlayer {
public:
    virtual ~RunPlayer() = default;
    // The rider the course follows.
    virtual std::shared_ptr<CourseManager::Rider> rider() const = 0;
    virtual double maxSpeed() const = 0;
    virtual void setMaxSpeed(double v) = 0;
    virtual JumpAnswer jump() = 0;
    // Quick landings in a row (the gem points' combo); none for a rider that counts none.
    virtual int landingCount() const { return 0; }
    // The height of the drawn rider, for what pops up over its head; 0 for one drawn nowhere.
    virtual double spriteHeight() const { return 0; }

    double x() const { return rider()->x(); }
    double y() const { return rider()->y(); }
    bool isGameover() const { return rider()->isGameover(); }
};

// The run's rider factory.
class RunRiders {
public:
    virtual ~RunRiders() = default;
    virtual std::shared_ptr<RunPlayer> addPlayer(const platform::GroupPtr& world,
                                                 CourseManager::Course& course,
                                                 CharaManager::Listener listener) = 0;
    virtual void dispose() = 0;
    // The player's rider, then every live computer rider; riders with no sets of their own
    // have nothing to pause.
    virtual void pause() {}
    virtual void resume() {}
    // The race's riders and those coming back after a crash, for riders on a real world; none
    // for riders that ride nowhere. `listener` hears their crashes.
    virtual std::unique_ptr<RivalSpawners> rivalSpawners(CharaManager::Listener) { return nullptr; }
    virtual std::unique_ptr<RiderReturns> riderReturns(CharaManager::Listener) { return nullptr; }
    // Their factory, on a real world.
    virtual const CharaManager::Factory* factory() const { return nullptr; }
};

// What the run takes from other modules; tests replace parts of it.
struct Services {
    std::function<std::unique_ptr<RunRiders>()> riders;
    // `bonus` of the Vostrel bike's level row.
    std::function<double(int level)> vostrelBonus;
    // The clear-term row of an open-terms run's current stage.
    std::function<ClearTermRow(const std::string& stageType, int stage)> clearTerms;
    // Where the result chain ends.
    std::string returnScene = "ReTitle";
    // The race's computer riders, and those added again after their crash; the riders' own
    // while empty.
    std::function<std::unique_ptr<RivalSpawners>()> rivalSpawners;
    std::function<std::unique_ptr<RiderReturns>()> riderReturns;
};
// The rider factory, the event level lists as they stand, ending in "ReTitle".
Services defaultServices();

// Everything one new metre's points depend on.
struct PointsRule {
    int level = 1;
    std::string stageType = "normal";
    bool fever = false;
    int bike = 1;
    double vostrelBonus = 0;
    int skillNo = 0;
    std::string zenriSkillName; // empty: none
    double zenriSkillValue = 0;
};
// The points of one frame in which the distance rose.
int64_t metrePoints(const PointsRule& rule);

// The run's global operations, for the riders' module. They act on the loaded run scene; with
// none loaded they change nothing and answer none, and the player is not alive.
std::optional<double> getTerm(std::string_view key);
void setTerm(std::string_view key, double value);
void setMisstionClear(bool flag);
bool getMisstionClear();
void setVostrelTermTxt1(const std::string& text);
void setVostrelTermTxt2(const std::string& text);
bool isPlayerAlive();
platform::ObjectPtr loadingBar1();
platform::ObjectPtr loadingBar2();

class GameScene final : public platform::Scene {
public:
    // Loads the run: the rival list, the current rival and its discounted target.
    explicit GameScene(Services services = defaultServices());
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void create() override;
    void show(platform::ScenePhase phase) override;
    void destroy() override;

    // The pause button and the resume hook call it.
    void pause();

    int64_t score() const { return m_score; }
    int currentRival() const { return m_currentRival; }
    double loadTarget() const { return m_loadTarget; }
    bool isRivalRace() const { return m_rivalRace; }
    bool isOpenTerms() const { return m_openTerms; }
    bool isJumpAllowed() const { return m_jumpAllowed; }
    bool isInputOn() const { return m_inputOn; }
    bool hasEnded() const { return m_ended; }
    const std::string& returnScene() const { return m_services.returnScene; }
    RunPlayer* player() const { return m_player.get(); }
    CourseManager::Course* course() const { return m_course.get(); }
    platform::PhysicsWorld* physics() const { return m_physics.get(); }
    const platform::GroupPtr& world() const { return m_world; }
    const platform::GroupPtr& bgLayer() const { return m_bgLayer; }
    const RunRiders* riders() const { return m_riders.get(); }
    const platform::GroupPtr& hudLayer() const { return m_hudLayer; }
    const platform::GroupPtr& dialogLayer() const { return m_dialogLayer; }
    const std::shared_ptr<DrawUtility::ShadowText>& scoreText() const { return m_scoreText; }
    const std::shared_ptr<DrawUtility::ShadowText>& lineText() const { return m_lineText; }
    const std::shared_ptr<platform::Text>& targetText() const { return m_targetText; }
    // The texts of the term slots; none where the run has no such slot.
    const std::shared_ptr<DrawUtility::ShadowText>& termText1() const { return m_termText1; }
    const std::shared_ptr<DrawUtility::ShadowText>& termText2() const { return m_termText2; }
    const std::shared_ptr<platform::Rect>& touchArea() const { return m_touchArea; }
    const DrawUtility::ButtonPtr& pauseButton() const { return m_pauseButton; }
    const std::array<std::shared_ptr<platform::Image>, 3>& bigGemSlots() const { return m_bigGemSlots; }
    const std::map<int, std::shared_ptr<platform::Image>>& rivalCrosses() const { return m_rivalCrosses; }
    const TimerManager::HandlePtr& speedRamp() const { return m_speedRamp; }
    TimerManager& timers() { return m_timers; }
    TransitionManager& transitions() { return m_transitions; }
    LoopManager& loops() { return m_loops; }
    bool hasRivalList() const { return m_rivals.has_value(); }
    RivalRace* race() const { return m_race.get(); }
    RiderReturns& riderReturns();
    // Once the run is settled: what it settled, and the dialogs after it.
    const std::optional<Settlement>& settlement() const { return m_settlement; }
    ResultChain* resultChain() const { return m_chain.get(); }

private:
    friend std::optional<double> getTerm(std::string_view);
    friend void setTerm(std::string_view, double);
    friend void setMisstionClear(bool);
    friend bool getMisstionClear();
    friend void setVostrelTermTxt1(const std::string&);
    friend void setVostrelTermTxt2(const std::string&);
    friend bool isPlayerAlive();
    friend platform::ObjectPtr loadingBar1();
    friend platform::ObjectPtr loadingBar2();

    // GameHud.cpp
    void createItemName();
    void createTerms();
    void createPlayerBadge();
    void createRivalIcons();
    void createTarget();
    void createBigGems();
    void createTouchArea();
    void createPauseButton();
    // GameScore.cpp
    void startScoring();
    void scoreFrame();
    void rampSpeed();
    // GameRival.cpp
    void startRace();

    // GamePause.cpp: what the pause screen's "closed" does.
    void resumeRun();

    // GameEvents.cpp: pot mode's background and the computer riders' returns.
    void answerRiderEvent(const CharaManager::RiderEvent& ev);

    void setInput(bool on);
    void showNextLine();
    void onJump(const JumpAnswer& answer);
    void onRiderEvent(const CharaManager::RiderEvent& ev);
    // What the computer riders report to, for as long as the scene lives.
    CharaManager::Listener computerListener();
    void gameover();
    // GameResult.cpp: the settlement, then the result chain.
    RunSummary summary() const;
    void settleRun();
    // A function that runs only while this scene is alive.
    std::function<void()> whileAlive(void (GameScene::*fn)());

    Services m_services;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    // Loaded with the scene.
    std::optional<ChallengeList::Rivals> m_rivals;
    int m_currentRival = 1;
    double m_loadTarget = 0;

    std::string m_stageType;
    int m_bike = 1;
    int m_skillNo = 0;
    int m_vostrelAllCleared = 0;
    bool m_rivalRace = false;
    bool m_openTerms = false;
    std::optional<int> m_termCode1, m_termCode2;
    std::optional<double> m_termGoal1, m_termGoal2;
    std::shared_ptr<DrawUtility::ShadowText> m_termText1, m_termText2;
    std::shared_ptr<platform::Image> m_loadingBar1, m_loadingBar2;
    bool m_misstionClear = false;
    int64_t m_score = 0;
    TimerManager::HandlePtr m_lineTimer;
    TimerManager::HandlePtr m_speedRamp;
    bool m_jumpAllowed = false;
    bool m_inputOn = false;
    bool m_ended = false;
    std::array<bool, 9> m_jumpLinesShown{};

    // Scoring loop.
    int m_metreMark = 0;
    int m_last500 = 0;
    int m_level = 1;
    double m_vostrelBonus = 0;

    LoopManager m_loops;
    TimerManager m_timers;
    TransitionManager m_transitions;
    std::unique_ptr<platform::PhysicsWorld> m_physics;
    platform::GroupPtr m_bgLayer, m_world, m_hudLayer, m_topLayer, m_dialogLayer;
    std::unique_ptr<CourseManager::Course> m_course;
    std::unique_ptr<RunRiders> m_riders;
    std::shared_ptr<RunPlayer> m_player;
    std::unique_ptr<RivalRace> m_race;
    std::unique_ptr<RiderReturns> m_returns;
    std::optional<Settlement> m_settlement;
    std::unique_ptr<ResultChain> m_chain;

    std::shared_ptr<DrawUtility::ShadowText> m_lineText;
    std::shared_ptr<DrawUtility::ShadowText> m_scoreText;
    std::shared_ptr<platform::Text> m_targetText;
    std::shared_ptr<platform::Image> m_rivalImage;
    std::map<int, std::shared_ptr<platform::Image>> m_rivalCrosses;
    std::array<std::shared_ptr<platform::Image>, 3> m_bigGemSlots;
    std::shared_ptr<platform::Rect> m_touchArea;
    std::shared_ptr<platform::Image> m_jumpHint;
    DrawUtility::ButtonPtr m_pauseButton;
};

} // namespace Game
