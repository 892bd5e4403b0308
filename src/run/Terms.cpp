/*
 * Counts the run's pickups and redraws a HUD slot whenever the counter behind its term moves.
 * addTermsCount raises a counter and calls getTermTxt1 or getTermTxt2 for a slot set to that code;
 * both go through drawSlot, which writes the text and bar and tells when the goal was reached just
 * now. On Lunbo that answer from slot 1 saves the progress and may start a chain of timer steps
 * that announces the next mission, counts 3, 2, 1 and installs it. Counters, flags and chain share
 * one TermState in the current game context. A slot stays undrawn until setIsTermClear gives it a
 * flag.
 */
#include "run/Terms.hpp"

#include "core/AudioManager.hpp"
#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/TimerManager.hpp"
#include "core/Toast.hpp"
#include "platform/Log.hpp"
#include "run/GameScene.hpp"
#include "services/ClearTerms.hpp"
#include "services/EventLevelLists.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace CharaManager {

namespace {

// In term-code order from `termsDKGreen` (code 2); score, bike and metres belong to the run.
constexpr std::array<std::pair<std::string_view, int>, 14> kCounterKeys = {{
    {"termsDKGreen", TERM_DK_GREEN},
    {"termsDKOrange", TERM_DK_ORANGE},
    {"termsDKGold", TERM_DK_GOLD},
    {"termsDBGreen", TERM_DB_GREEN},
    {"termsDBOrange", TERM_DB_ORANGE},
    {"termsDBGold", TERM_DB_GOLD},
    {"termsDBNum", TERM_DB_NUM},
    {"termsGood", TERM_GOOD},
    {"termsCannon", TERM_CANNON},
    {"termsMotor", TERM_MOTOR},
    {"termsPropeller", TERM_PROPELLER},
    {"termsCave", TERM_CAVE},
    {"termsJump", TERM_JUMP},
    {"termsBeeDama", TERM_BEE_DAMA},
}};

constexpr int LAST_MISSION = 105;
// Every 15th mission ends the in-run chain, so 15, 30 and so on up to 90 stop it, as does mission
// 105.
constexpr int MISSION_GROUP = 15;
constexpr int LUNBO_BIKE = 9;
constexpr int VOSTREL_BIKE = 6;
constexpr double SLOT_Y = 230;

struct TermState {
    std::array<int, kCounterKeys.size()> counters{};
    // Empty means the slot is not in use, false that its goal is open, true that it was reached;
    // drawSlot draws only on false.
    std::optional<bool> slot1, slot2;
    // The in-run mission chain's own set, so the pause screen does not hold its countdown.
    std::unique_ptr<TimerManager> chain;
    // Filled by announceMission and taken out by installNextMission; stopMissionChain drops it
    // when the chain ends early.
    std::optional<ClearTermRow> nextMission;
};

TermState& terms() { return core::GameContext::current().moduleState<TermState>(); }

// Points into the shared state, so a write through it changes the counter itself; null for an
// unknown key.
int* counter(std::string_view key) {
    for (size_t i = 0; i < kCounterKeys.size(); ++i)
        if (kCounterKeys[i].first == key) return &terms().counters[i];
    return nullptr;
}

// Null for score, bike and distance, which have no counter; drawSlot gets those values elsewhere.
const int* counterOfCode(int code) {
    for (size_t i = 0; i < kCounterKeys.size(); ++i)
        if (kCounterKeys[i].second == code) return &terms().counters[i];
    return nullptr;
}

std::optional<bool>& slotFlag(int slot) { return slot == 1 ? terms().slot1 : terms().slot2; }

int recordInt(const SaveValue& v, int orElse) { return static_cast<int>(v.toInt(orElse)); }

// Rounds down, so a distance of 99.9 against 100 shows as 99/100 and never looks reached too
// early.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); }

// The chain starts each mission from zero; the pot colours count for the whole run.
void zeroChainCounters() {
    for (size_t i = 0; i < kCounterKeys.size(); ++i) {
        const int code = kCounterKeys[i].second;
        // Leaves out codes 5 to 7; the pot total, code 8, is zeroed with the others.
        if (code < TERM_DB_GREEN || code > TERM_DB_GOLD) terms().counters[i] = 0;
    }
}

// The pot colours, codes 5 to 7, have no label, and drawSlot draws nothing for a code without one.
std::optional<std::string> labelOf(int code) {
    switch (code) {
    case TERM_SCORE: return "スコア";
    case TERM_DK_GREEN:
    case TERM_DK_ORANGE:
    case TERM_DK_GOLD: return GameData::stageType() == "vostrel" ? "グラサン" : "でか玉";
    case TERM_DB_NUM: return "土鍋";
    case TERM_ZENRI: return "ヴォストレルで走る";
    case TERM_GOOD: return "いいね！";
    case TERM_CANNON: return "大砲";
    case TERM_MOTOR: return "扇風機";
    case TERM_PROPELLER: return "竹とんぼ";
    case TERM_CAVE: return "洞窟入る";
    case TERM_DISTANCE: return "距離";
    case TERM_JUMP: return "ジャンプ";
    case TERM_BEE_DAMA: return "ビー玉";
    default: return std::nullopt;
    }
}

// Ties a slot number to its goal key and HUD functions, so that drawSlot serves both slots with
// one body.
struct SlotIo {
    int slot;
    const char* goalKey;
    void (*setText)(const std::string&);
    platform::ObjectPtr (*bar)();
};
constexpr SlotIo kSlot1{1, "vostrelTermNum1", Game::setVostrelTermTxt1, Game::loadingBar1};
constexpr SlotIo kSlot2{2, "vostrelTermNum2", Game::setVostrelTermTxt2, Game::loadingBar2};

void setBar(const SlotIo& io, double fraction) {
    if (auto bar = io.bar()) bar->xScale = fraction;
}

void clearMission(const std::string& text) {
    kSlot1.setText(text);
    setBar(kSlot1, 0.0001);
}

// Draws a slot; true when its goal was reached just now.
bool drawSlot(const SlotIo& io, int code, double score) {
    const auto& flag = slotFlag(io.slot);
    // A reached slot is left alone until its flag is set to false again, which also keeps one goal
    // from being reported twice.
    if (code <= 0 || !flag || *flag) return false;
    const auto label = labelOf(code);
    if (!label) return false;
    const auto goal = Game::getTerm(io.goalKey);
    if (!goal) return false;

    if (code == TERM_ZENRI) {
        // The bike term compares the saved current bike with bike 6, not with the goal's number.
        // It leaves the flag false, shows no toast and never reports a goal reached.
        if (recordInt(SaveData::getZenriCurrentNo(), 1) == VOSTREL_BIKE) {
            io.setText(*label + "クリア");
            setBar(io, 1);
        } else {
            io.setText(*label);
        }
        return false;
    }

    double count = 0;
    if (code == TERM_SCORE)
        count = score;
    else if (code == TERM_DISTANCE)
        count = GameData::scoreDistance();
    else if (const int* c = counterOfCode(code))
        count = *c;

    if (count >= *goal) {
        io.setText("★" + *label + " クリア");
        setBar(io, 1);
        // Also sets the slot's flag to true; without it the next redraw would report the same goal
        // again.
        toastShow(*label, io.slot);
        return true;
    }
    if (code == TERM_SCORE)
        io.setText(*label + " : " + whole(*goal));
    else
        io.setText(*label + " : " + whole(count) + "/" + whole(*goal));
    const double fraction = *goal > 0 ? count / *goal : 0;
    // With 3 of 10 the bar gets 0.3; with nothing counted it gets 0.0001, the same empty bar that
    // clearMission sets.
    setBar(io, fraction <= 0 ? 0.0001 : std::min(fraction, 1.0));
    return false;
}

// One step of the countdown on the chain's set; a step that answers false ends the chain. Each
// step asks whether the player still rides, so a crash never installs a mission left unread.
void chainStep(double delayMs, std::function<bool()> step) {
    auto& set = terms().chain;
    // Made at the first step and then kept, so that later steps and stopMissionChain work on the
    // same set.
    if (!set) set = std::make_unique<TimerManager>();
    set->set(
        delayMs,
        [step = std::move(step)](const platform::TimerEvent&) {
            if (!step()) stopMissionChain();
        },
        1);
}

void installNextMission() {
    chainStep(1000, [] {
        if (!Game::isPlayerAlive() || !terms().nextMission) return false;
        // Copied out first, because the reset below destroys the stored row.
        const ClearTermRow row = *terms().nextMission;
        terms().nextMission.reset();
        // Zeroed a second time after startMissionChain, since pickups made during the countdown
        // still raise the counters.
        zeroChainCounters();
        // A distance mission counts from where it begins.
        double goal = row.trnum1;
        // drawSlot compares the goal with the distance of the whole run, so a mission of 500 begun
        // at 1200 becomes a goal of 1700.
        if (row.terms1 == TERM_DISTANCE) goal += GameData::scoreDistance();
        Game::setTerm("TERM", row.terms1);
        Game::setTerm("TERM_NUM", goal);
        // Must come before the redraw, as drawSlot skips a slot whose flag is still true.
        setIsTermClear(1, false);
        getTermTxt1(row.terms1, 0);
        return true;
    });
}

// Each number is its own step that schedules the following one. From 3 the waits are 1500, 1000
// and 1000 ms, and the install waits another 1000, so the mission begins 4500 ms after its
// announcement.
void countdownFrom(int n) {
    chainStep(n == 3 ? 1500 : 1000, [n] {
        if (!Game::isPlayerAlive()) return false;
        kSlot1.setText(std::to_string(n));
        if (n > 1)
            countdownFrom(n - 1);
        else
            installNextMission();
        return true;
    });
}

void announceMission(int mission) {
    chainStep(1500, [mission] {
        if (!Game::isPlayerAlive()) return false;
        const auto entry = LunboLevelList::get("CLEARTERM", mission);
        // Null when the list answers with nothing or with a level row; either way the chain ends
        // here.
        const auto* row = std::get_if<ClearTermRow>(&entry);
        if (!row) {
            platform::logLine("lunbo: mission " + std::to_string(mission) + " has no row; the chain stops");
            return false;
        }
        terms().nextMission = *row;
        Toast::show(row->explain, SLOT_Y);
        countdownFrom(3);
        return true;
    });
}

void startMissionChain() {
    // The saved stage is the mission just reached; it is moved on and saved at once in each
    // branch, so a crash during the countdown does not lose it.
    const int s = recordInt(SaveData::getLunboStage(), 1);
    Game::setMisstionClear(true);
    // Tested before the group rule, because 105 is a multiple of 15 too. A stage already past 105
    // is stored as 106 again and climbs no further.
    if (s >= LAST_MISSION) {
        clearMission("ミッションクリア！");
        AudioManager::playSE("getit");
        SaveData::setLunboStage(LAST_MISSION + 1);
        SaveData::setZenriHaveNo(LUNBO_BIKE, 8);
        SaveData::save();
        return;
    }
    if (s % MISSION_GROUP == 0 || !Game::isPlayerAlive()) {
        clearMission("ミッションクリア！");
        AudioManager::playSE("getit");
        SaveData::setLunboStage(s + 1);
        SaveData::save();
        // Whole-number division: mission 15 gives 30 / 15 = 2, while a player who died on mission
        // 14 gets 29 / 15 = 1.
        SaveData::setZenriHaveNo(LUNBO_BIKE, (s + MISSION_GROUP) / MISSION_GROUP);
        SaveData::save();
        return;
    }
    AudioManager::playSE("getit");
    SaveData::setLunboStage(s + 1);
    SaveData::save();
    zeroChainCounters();
    // Clears any steps and row left from an earlier chain before the new one is scheduled.
    stopMissionChain();
    // The wait keeps slot 1's cleared text on screen for 2000 ms before the next text replaces it.
    chainStep(2000, [next = s + 1] {
        clearMission("次のミッションは！");
        if (!Game::isPlayerAlive()) return false;
        announceMission(next);
        return true;
    });
}

} // namespace

// Touches the counters only; slot flags and a pending chain stay as they are.
void initTerms() { terms().counters.fill(0); }

void setIsTermClear(int slot, bool flag) { slotFlag(slot) = flag; }

std::optional<bool> getIsTermClear(int slot) { return slotFlag(slot); }

void toastShow(const std::string& label, int slot) {
    auto& flag = slotFlag(slot);
    if (!flag || *flag) return;
    flag = true;
    Toast::show("★" + label + " クリア", SLOT_Y);
}

void getTermTxt1(int code, double score) {
    if (drawSlot(kSlot1, code, score) && GameData::stageType() == "lunbo") startMissionChain();
}

void getTermTxt2(int code, double score) { drawSlot(kSlot2, code, score); }

void addTermsCount(std::string_view key) {
    const auto it = std::find_if(kCounterKeys.begin(), kCounterKeys.end(),
                                 [key](const auto& k) { return k.first == key; });
    if (it == kCounterKeys.end()) return;
    ++terms().counters[static_cast<size_t>(it - kCounterKeys.begin())];
    const int code = it->second;
    // Both slots are checked separately, so one pickup can move both. The score left at 0 does no
    // harm, since no counter key carries the score code.
    if (Game::getTerm("vostrelTerm1") == code) getTermTxt1(code);
    if (Game::getTerm("vostrelTerm2") == code) getTermTxt2(code);
}

std::optional<int> getTermsCount(std::string_view key) {
    if (const int* c = counter(key)) return *c;
    return std::nullopt;
}

void stopMissionChain() {
    auto& t = terms();
    // The set is emptied but not destroyed, because a step that answers false calls this from
    // inside one of the set's own callbacks.
    if (t.chain) t.chain->cancelAll();
    t.nextMission.reset();
}

} // namespace CharaManager
