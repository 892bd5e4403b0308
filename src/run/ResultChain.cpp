/*
 * Turns a settled run into a fixed list of dialogs and walks it one by one. The constructor builds
 * the list with planChain; start() opens the first dialog, and each closing event advances m_step
 * and opens the next. Past the last one the chain asks for a rating if that is due, then calls the
 * finish callback once. Callbacks hold only a weak token of the chain, so events that arrive after
 * its destruction are ignored.
 */
#include "run/ResultChain.hpp"

#include "core/GameConst.hpp"
#include "core/SaveData.hpp"
#include "progression/ChallengeList.hpp"
#include "services/RunResults.hpp"

namespace Game {

namespace {

using ScreenRegistry::Args;

// Adds nothing for a run not cleared or a stage type without a branch here.
void eventDialogs(const Settlement& s, std::vector<ChainDialog>& out) {
    if (!s.cleared.value_or(false)) return;
    auto add = [&out](std::string name, Args args = {}) {
        out.push_back({std::move(name), std::move(args), true});
    };
    const auto& st = s.stageType;
    if (st == "vostrel") {
        add("VostrelStageClearDialog");
        if (s.friendGet != 0) add("VostrelFriendGetDialog", {{"reward", int64_t{s.friendGet}}});
    } else if (st == "solvick") {
        add("SolvickStageClearDialog", {{"score", s.score}});
    } else if (st == "wumbel") {
        add("WumbelStageClearDialog");
        if (s.itemGet != 0) add("WumbelItemGetDialog", {{"itemNum", int64_t{s.itemGet}}});
    } else if (st == "lunbo") {
        add("LunboStageClearDialog");
    }
}

} // namespace

ChainPlan planChain(const Settlement& s) {
    ChainPlan plan;
    auto& d = plan.dialogs;
    if (s.eventBranch) eventDialogs(s, d);
    // Stands in every plan, after the event dialogs and before the extras, so a plan is never
    // empty.
    d.push_back({"ResultDialog",
                 {{"score", s.score},
                  {"isNewBest", s.newBest},
                  {"distance", int64_t{s.metres}},
                  {"exp", int64_t{s.runExp}},
                  {"bigGems", int64_t{s.superDropCnt}}}});
    if (s.levelled) d.push_back({"LevelupDialog", {}});
    if (!s.eventBranch) {
        if (s.pot)
            d.push_back({"DonabeEventDialog",
                         {{"points", int64_t{s.potPoints}},
                          {"goldPoints", int64_t{s.potGoldPoints}},
                          {"seasonPoints", int64_t{s.potSeasonPoints}}}});
        if (s.station) d.push_back({"YamanotesenDialog", {}});
        if (s.south) d.push_back({"NankyokuDialog", {}});
    }
    if (s.next) {
        // A settlement with `next` must carry `previous` too. Beyond RIVAL_NUM no dialog is added,
        // and the charity branch is still skipped.
        if (*s.previous <= ChallengeList::RIVAL_NUM)
            d.push_back({"NextChallengeDialog", {{"b", int64_t{*s.previous}}, {"x", int64_t{*s.next}}}});
    } else if (s.score < GameConst::CHARITY_SOCRE) {
        d.push_back({"CharityDialog", {}});
        // A run that ends with the charity dialog is never followed by the rating request.
        plan.rateStep = false;
    }
    return plan;
}

// All four conditions must hold, and reaching a limit exactly is enough. An unset play-day count
// reads as 1 and an unset last request as time 0.
bool rateDue(int64_t score, int64_t now) {
    return !SaveData::isRateDone().asBool(false) && score >= GameConst::RATE_SOCRE &&
           SaveData::getPlayingDayCount().toInt(1) >= GameConst::RATE_DAY &&
           now - SaveData::getLastRateTime().toInt(0) >= GameConst::RATE_LATER_TIME;
}

ResultChain::ResultChain(const Settlement& settled, Open open, std::function<void()> finish,
                         std::function<int64_t()> now)
    : m_settled(settled), m_plan(planChain(settled)), m_open(std::move(open)), m_finish(std::move(finish)),
      m_now(std::move(now)) {}

void ResultChain::start() {
    m_step = 0;
    openStep();
}

void ResultChain::openStep() {
    if (m_step >= m_plan.dialogs.size()) {
        afterDialogs();
        return;
    }
    const ChainDialog& dialog = m_plan.dialogs[m_step];
    std::weak_ptr<int> alive = m_alive;
    // One flag per opened dialog: an early dialog may report both "willClose" and "closed", and
    // only the first may advance the chain.
    auto moved = std::make_shared<bool>(false);
    const bool early = dialog.movesOnWillClose;
    m_open(dialog.name, dialog.args, [this, alive, moved, early](const DialogEvent& e) {
        // The token is tested first, since `this` must not be touched once the chain is gone.
        if (alive.expired() || *moved) return;
        if (e.name != "closed" && !(early && e.name == "willClose")) return;
        *moved = true;
        ++m_step;
        openStep();
    });
}

void ResultChain::afterDialogs() {
    if (!m_plan.rateStep || !rateDue(m_settled.score, m_now())) {
        finish();
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    auto answered = std::make_shared<bool>(false);
    RateDialog::show([this, alive, answered](const std::string& answer) {
        if (alive.expired() || *answered) return;
        *answered = true;
        // "later" stores the time of the answer, from which the waiting time runs again; any other
        // answer ends the requests for good.
        if (answer == "later")
            SaveData::setLastRateTime(m_now());
        else
            SaveData::setRateDone(true);
        SaveData::save();
        finish();
    });
}

void ResultChain::finish() {
    if (m_finished) return;
    // Set before the callback, so a nested call returns at once; nothing of the chain is touched
    // after the callback, which may change the scene.
    m_finished = true;
    if (m_finish) m_finish();
}

} // namespace Game
