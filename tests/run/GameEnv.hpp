#pragma once
#include "core/AudioManager.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/Toast.hpp"
#include "platform/Display.hpp"
#include "progression/SkillList.hpp"
#include "run/Broadcast.hpp"
#include "run/CharaManager.hpp"
#include "run/CourseManager.hpp"
#include "run/GameScene.hpp"
#include "run/RiderSpies.hpp"
#include "support/HeadlessEnv.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// A rider that stands where the test puts it.
class FakeRider final : public CourseManager::Rider {
public:
    double x() const override { return px; }
    double y() const override { return py; }
    bool isGameover() const override { return gameover; }
    bool isModel() const override { return false; }
    const std::map<std::string, CourseManager::RiderModel>& models() const override { return m_models; }
    void deleteModelAll() override {}

    double px = 0, py = -10;
    bool gameover = false;

private:
    std::map<std::string, CourseManager::RiderModel> m_models;
};

class FakePlayer final : public Game::RunPlayer {
public:
    std::shared_ptr<CourseManager::Rider> rider() const override { return body; }
    double maxSpeed() const override { return cap; }
    void setMaxSpeed(double v) override {
        cap = v;
        caps.push_back(v);
    }
    Game::JumpAnswer jump() override {
        ++jumps;
        if (answers.empty()) return {true, 1};
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    int landingCount() const override { return landings; }
    double spriteHeight() const override { return height; }

    std::shared_ptr<FakeRider> body = std::make_shared<FakeRider>();
    double cap = 0;
    std::vector<double> caps;
    int jumps = 0;
    std::deque<Game::JumpAnswer> answers;
    int landings = 0;
    double height = 0;
    CharaManager::Listener listener;
};

class FakeRiders final : public Game::RunRiders {
public:
    explicit FakeRiders(std::shared_ptr<FakePlayer> p, std::function<void()> onDispose)
        : m_player(std::move(p)), m_onDispose(std::move(onDispose)) {}
    std::shared_ptr<Game::RunPlayer> addPlayer(const platform::GroupPtr&, CourseManager::Course&,
                                               CharaManager::Listener listener) override {
        m_player->listener = std::move(listener);
        return m_player;
    }
    void dispose() override {
        if (m_onDispose) m_onDispose();
    }

private:
    std::shared_ptr<FakePlayer> m_player;
    std::function<void()> m_onDispose;
};

// A fresh runtime on a virtual clock with a fresh game context, silent audio, the toast layer
// and the item table, and the scene "Game" made with a fake player. Every run of a case gets
// a new fake player (`player`). The sound manager loads its sounds only for cases that listen.
class GameEnv : public testsupport::HeadlessEnv {
public:
    explicit GameEnv(bool sound = false)
        : HeadlessEnv({.seed = 7, .context = true, .audio = true, .assets = true, .log = KeepLog}) {
        SaveData::init();
        if (sound) AudioManager::init();
        Toast::createLayer();
        SkillList::init();
        GameData::init();
        rt->scenes().registerScene("before", [] { return std::make_unique<platform::Scene>(); });
        rt->scenes().registerScene(Game::SCENE_NAME, [this] {
            auto scene = std::make_unique<Game::GameScene>(services());
            return scene;
        });
    }
    ~GameEnv() {
        rt->scenes().destroyCurrent();
        stop();
    }

    // The services a run is made with: a fake player, riders coming back written into
    // `returned`, and what the case changed.
    Game::Services services() {
        Game::Services s = Game::defaultServices();
        player = std::make_shared<FakePlayer>();
        auto p = player;
        s.riders = [p, this] { return std::make_unique<FakeRiders>(p, onRidersDispose); };
        if (vostrelBonus) s.vostrelBonus = [b = *vostrelBonus](int) { return b; };
        if (clearTerms) s.clearTerms = clearTerms;
        s.returnScene = "before";
        s.riderReturns = [log = returned] { return std::make_unique<ReturnSpy>(log); };
        return s;
    }

    // From the scene "before" into a run, as the run starter does.
    Game::GameScene& startRun(const std::string& stageType = "normal") {
        rt->scenes().gotoScene("before");
        frames(1);
        AudioManager::stopBGM(AudioManager::getCurentBGMTrack());
        GameData::stageType() = stageType;
        rt->scenes().gotoScene(Game::SCENE_NAME);
        frames(1);
        return scene();
    }
    Game::GameScene& scene() { return *dynamic_cast<Game::GameScene*>(rt->scenes().current()); }
    bool inRun() { return dynamic_cast<Game::GameScene*>(rt->scenes().current()) != nullptr; }

    void runFor(double ms) { frames(static_cast<int>(std::ceil(ms / rt->frameMs() - 1e-9))); }
    // Puts the player at metre m (its x at 20 m px) and runs one frame.
    void rideTo(double metres) {
        player->body->px = metres * 20;
        frames(1);
    }
    void tap(double x, double y) {
        rt->queueTouch(platform::TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(platform::TouchPhase::Ended, x, y);
        frames(1);
    }
    void sendGameover(const std::string& charaType = "player") {
        CharaManager::RiderEvent ev;
        ev.action = "gameover";
        ev.charaType = charaType;
        if (charaType == "player") player->body->gameover = true;
        player->listener(ev);
    }

    std::shared_ptr<FakePlayer> player;
    std::shared_ptr<std::vector<std::string>> returned = std::make_shared<std::vector<std::string>>();
    std::optional<double> vostrelBonus;
    std::function<ClearTermRow(const std::string&, int)> clearTerms;
    std::function<void()> onRidersDispose;
};

// Texts anywhere below a group, the group included.
inline void collectTexts(const platform::DisplayObject& obj, std::vector<std::string>& out) {
    if (obj.type() == platform::NodeType::Text) out.push_back(static_cast<const platform::Text&>(obj).text());
    if (obj.type() == platform::NodeType::Group)
        for (const auto& c : static_cast<const platform::Group&>(obj).children()) collectTexts(*c, out);
}

inline std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    if (auto* layer = Toast::layer()) collectTexts(*layer, out);
    return out;
}

// The y of every toast on screen that shows `text`, oldest first.
inline std::vector<double> toastsShowing(const std::string& text) {
    std::vector<double> ys;
    if (auto* layer = Toast::layer())
        for (const auto& toast : layer->children()) {
            std::vector<std::string> texts;
            collectTexts(*toast, texts);
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) ys.push_back(toast->y);
        }
    return ys;
}

// Image files anywhere below a group.
inline void collectImages(const platform::DisplayObject& obj, std::vector<const platform::Image*>& out) {
    if (obj.type() == platform::NodeType::Image) out.push_back(static_cast<const platform::Image*>(&obj));
    if (obj.type() == platform::NodeType::Group)
        for (const auto& c : static_cast<const platform::Group&>(obj).children()) collectImages(*c, out);
}

inline const platform::Image* findImage(const platform::DisplayObject& root, const std::string& file) {
    std::vector<const platform::Image*> all;
    collectImages(root, all);
    for (const auto* img : all)
        if (img->file() == "images/" + file) return img;
    return nullptr;
}

} // namespace gametest
