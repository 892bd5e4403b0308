/*
 * Turns a finished run into changes of the player record and a Settlement of answers for the
 * dialogs. `settle` drives it: it adds the milestone bonuses to the score, then takes the run
 * through the helpers for life, rival, gems, event stage, experience and level. The helpers meet
 * only through SaveData, reading the record as it stands and writing their share back, so the
 * order of the calls is part of the logic. The save near the end of `settle` stores what they left
 * in memory.
 */
#include "run/Settlement.hpp"

#include "core/GameConst.hpp"
#include "core/LifeTimer.hpp"
#include "core/SaveData.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/LevelList.hpp"
#include "progression/Milestones.hpp"
#include "progression/SkillList.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"
#include "services/RunResults.hpp"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

int64_t recordInt(const SaveValue& v, int64_t orElse) { return v.toInt(orElse); }

// The stage numbers at which an event counts as finished: up to 10, 60 and 105 there are still
// terms to clear.
constexpr int SOLVICK_DONE = 11;
constexpr int WUMBEL_DONE = 61;
constexpr int LUNBO_DONE = 106;

// The first bucket includes its upper end, the later ones start at theirs: 10000 gives "0_10000",
// 10001 gives "10000_20000" and 20000 gives "20000_30000".
std::string scoreBucket(const std::string& stageType, int64_t s) {
    constexpr int64_t step = 10000;
    const int64_t lo = s <= step ? 0 : s / step * step;
    return "/score/" + stageType + "/" + std::to_string(lo) + "_" + std::to_string(lo + step);
}

// A run below the charity score costs no life. Otherwise a bonus life goes first, and the ordinary
// life is used only when no bonus life is left.
void spendLife(int64_t s, int hour) {
    if (s < GameConst::CHARITY_SOCRE) return;
    // The bonus hours cost nothing.
    if (hour == 12 || hour == 19) return;
    const int64_t bonus = recordInt(SaveData::getBonusLife(), 0);
    if (bonus > 0) {
        SaveData::setBonusLife(bonus - 1);
        SaveData::save();
        return;
    }
    LifeTimer::useLife();
}

// Stage indexes count from 1, so stepping past the table's size wraps to 1, not 0. A record
// without an index reads as 1 and moves to 2.
void nextStageIndex() {
    int64_t index = recordInt(SaveData::getStageIndex(), 1) + 1;
    if (index > static_cast<int64_t>(GameConst::STAGE_TYPE_TABLE.size())) index = 1;
    SaveData::setStageIndex(index);
}

// Open-terms runs race no rival: their target stands for one no score reaches.
bool openTermsNow(const RunSummary& run) {
    // The Vostrel flag comes from the run's start, the other stages from the record as it is now,
    // so this must be asked before `eventStage` advances them.
    const auto& st = run.stageType;
    return (st == "vostrel" && run.vostrelAllCleared == 0) ||
           (st == "solvick" && recordInt(SaveData::getSolvickStage(), 1) < SOLVICK_DONE) ||
           (st == "wumbel" && recordInt(SaveData::getWumbelStage(), 1) < WUMBEL_DONE) ||
           (st == "lunbo" && recordInt(SaveData::getLunboStage(), 1) < LUNBO_DONE);
}

// The score must exceed the target; a tie counts as another failed try. A win moves the challenge
// on by one, clears the try count and fills `previous` and `next`, which otherwise stay empty.
void rivalResult(const RunSummary& run, int64_t s, Settlement& out) {
    auto table = ChallengeList::get("RIVALS");
    const auto* rivals = std::get_if<ChallengeList::Rivals>(&table);
    const int length = rivals ? rivals->size() : ChallengeList::RIVAL_NUM;
    const ChallengeList::RivalRow* last = rivals ? rivals->at(length) : nullptr;
    // A stored number below the first rival reads as the first, as on the HUD.
    const int current = static_cast<int>(std::max<int64_t>(recordInt(SaveData::getChallengeNo(), 1), 1));
    // Past the last rival the player keeps racing the last one's score, not the target loaded for
    // the run.
    const double target = current > length ? (last ? last->score : 0) : run.loadTarget;
    if (openTermsNow(run) || static_cast<double>(s) <= target) {
        SaveData::setChallengeCnt(recordInt(SaveData::getChallengeCnt(), 0) + 1);
        return;
    }
    const int previous = current;
    int next = previous + 1;
    // True when the rival just beaten closes a group: were a group 10 long, beating rival 10 gives
    // next 11, and 11 % 10 is 1. Passing the end of the list earns the ticket too.
    if (next % ChallengeList::RIVALS_PER_STOP == 1 || next > length) {
        SaveData::setIsBossClear(1);
        SaveData::setGachaTicketNum(recordInt(SaveData::getGachaTicketNum(), 0) + 1);
    }
    const ChallengeList::RivalRow* row = nullptr;
    if (next > length) {
        // The number rests one past the list, so each later win comes through here again and keeps
        // the last rival's score as target.
        next = length + 1;
        row = last;
    } else {
        row = rivals ? rivals->at(next) : nullptr;
    }
    SaveData::setChallengeNo(next);
    SaveData::setChallengeTargetScore(row ? row->score : 0);
    SaveData::setChallengeCnt(0);
    out.previous = previous;
    out.next = next;
}

int bigGems(const RunSummary& run) {
    const int64_t counted = run.superDropCnt;
    int64_t bonus = 0;
    if (run.bike == 8) {
        const auto row =
            WumbelLevelList::getLevelList(static_cast<int>(recordInt(SaveData::getZenriHaveNo(8), 0)));
        // The bonus is taken from the gems as counted, before the skill doubles or quadruples
        // them.
        if (row) bonus = counted * row->bonus / 100;
    }
    int64_t n = counted;
    if (run.skillNo == SkillList::DAKADAMA_X2) n *= 2;
    if (run.skillNo == SkillList::DAKADAMA_X4) n *= 4;
    n += bonus;
    const auto& skill = run.zenriSkillName;
    // This percentage comes last and covers the bonus too. With 10 gems, a bike bonus of 50 and
    // the double skill, n is 20 + 5 = 25; a skill value of 10 then adds floor(2.5) = 2, making 27.
    if (skill == "DEKADAMA1" || skill == "DEKADAMA2" || skill == "DEKADAMA3")
        n += static_cast<int64_t>(std::floor(static_cast<double>(n) * run.zenriSkillValue / 100));
    SaveData::setLotGemNum(recordInt(SaveData::getLotGemNum(), 0) + n);
    return static_cast<int>(n);
}

// At most one event is checked a run, and `cleared` stays empty when none applies. A failed check
// leaves the stage where it was, so the same terms come up again.
void eventStage(const RunSummary& run, const TermCounters& counters, Settlement& out) {
    const auto& st = run.stageType;
    if (st == "vostrel" && run.vostrelAllCleared == 0) {
        out.cleared = VostrelLevelList::checkStageClear(counters);
        if (!*out.cleared) return;
        const int64_t stage = recordInt(SaveData::getVostrelStage(), 1);
        out.friendGet = VostrelLevelList::checkFriendGet(static_cast<int>(stage));
        const auto length = static_cast<int64_t>(VostrelLevelList::getClearTermsList().size());
        int64_t next = stage + 1;
        if (next > length) {
            // The Vostrel stage stays on the last row; the flag, not the number, tells that all
            // are cleared.
            next = length;
            SaveData::setIsVostrelStageClear(1);
        }
        SaveData::setVostrelStage(next);
        return;
    }
    const int64_t solvick = recordInt(SaveData::getSolvickStage(), 1);
    if (st == "solvick" && solvick < SOLVICK_DONE) {
        out.cleared = SolvickLevelList::checkStageClear(counters);
        if (*out.cleared) {
            const auto length = static_cast<int64_t>(SolvickLevelList::getClearTermsList().size());
            // Unlike Vostrel, the number may go one past the list: with ten rows, stage 10 becomes
            // 11, which equals SOLVICK_DONE and ends the event.
            SaveData::setSolvickStage(std::min(solvick + 1, length + 1));
        }
        return;
    }
    const int64_t wumbel = recordInt(SaveData::getWumbelStage(), 1);
    if (st == "wumbel" && wumbel < WUMBEL_DONE) {
        out.cleared = WumbelLevelList::checkStageClear(counters);
        if (*out.cleared) {
            out.itemGet = WumbelLevelList::checkItemGet(static_cast<int>(wumbel));
            SaveData::setWumbelStage(std::min<int64_t>(wumbel + 1, WUMBEL_DONE));
        }
        return;
    }
    const int64_t lunbo = recordInt(SaveData::getLunboStage(), 1);
    // A mission chain that finished during the run has already put the stage at LUNBO_DONE, so the
    // `lunbo < LUNBO_DONE` test below would miss this clear.
    if (run.misstionClear && lunbo == LUNBO_DONE) {
        out.cleared = true;
        return;
    }
    if (st == "lunbo" && lunbo < LUNBO_DONE) {
        out.cleared = LunboLevelList::checkStageClear(counters);
        // The in-run mission chain has moved and saved the stage itself.
        if (run.misstionClear)
            out.cleared = true;
        else if (*out.cleared)
            SaveData::setLunboStage(std::min<int64_t>(lunbo + 1, LUNBO_DONE));
    }
}

int runExperience(const RunSummary& run, bool newBest) {
    // The 3 points for a new best are added before the multiplier: 5 + 3 with the fourfold skill
    // gives 32, not 23.
    int exp = run.zenriExp + (newBest ? 3 : 0);
    if (run.skillNo == SkillList::EXP_X2) exp *= 2;
    if (run.skillNo == SkillList::EXP_X4) exp *= 4;
    return exp;
}

// The answers of the dialogs after the result, with what they earn, so that none of it waits
// for a dialog: the level, the pot's damage and the milestone rungs.
void checksBeforeSave(Settlement& out) {
    out.levelled = levelCheck(out.runExp);
    if (out.eventBranch) return;
    out.pot = out.potPoints > 0;
    // Both distances must already include this run; `settle` updates them before calling here.
    const int64_t best = recordInt(SaveData::getNoMissDistance(), 0);
    const int64_t total = recordInt(SaveData::getTotalDistance(), 0);
    using Milestones::Ladder;
    // Both questions are put to the old rungs, before the setters below move them.
    out.station = Milestones::reachesNextRung(Ladder::Station, recordInt(SaveData::getStation(), 0), best);
    out.south = Milestones::reachesNextRung(Ladder::Nankyoku, recordInt(SaveData::getNankyoku(), 0), total);
    if (out.pot) DonabeEventDialog::hitPot(out.potPoints);
    if (out.station) {
        SaveData::setFlgYamanotesen(1);
        SaveData::setStation(Milestones::currentRung(Ladder::Station, best));
    }
    if (out.south) {
        SaveData::setFlgNankyoku(1);
        SaveData::setNankyoku(Milestones::currentRung(Ladder::Nankyoku, total));
    }
}

} // namespace

// Experience is a running total that is not reset on a level up. With 95 held, 100 needed and 20
// earned, 100 is stored and the level rises by one.
bool levelCheck(int64_t runExp) {
    const int64_t level = recordInt(SaveData::getLevel(), 1);
    const int64_t exp = recordInt(SaveData::getExp(), 0);
    if (level + 1 > LevelList::size()) return false;
    const auto* next = LevelList::getData(static_cast<int>(level + 1));
    if (next && next->needexp <= exp + runExp) {
        // The surplus is dropped: one level a run.
        SaveData::setExp(next->needexp);
        SaveData::setLevel(level + 1);
        // Lives are only ever filled up: a player already at or above the maximum keeps the count
        // and the running life timer.
        if (recordInt(SaveData::getLife(), 0) < GameConst::MAX_LIFE_NUM) {
            SaveData::setLife(GameConst::MAX_LIFE_NUM);
            SaveData::setLifeTime(0);
        }
        SaveData::setLotGemNum(recordInt(SaveData::getLotGemNum(), 0) + 30);
        return true;
    }
    SaveData::setExp(exp + runExp);
    return false;
}

Settlement settle(const RunSummary& run) {
    Settlement out;
    out.stageType = run.stageType;
    out.metres = run.metres;
    out.potPoints = run.potPoints;
    out.potGoldPoints = run.potGoldPoints;
    out.potSeasonPoints = run.potSeasonPoints;
    out.eventBranch = run.openTerms || run.stageType == "lunbo";
    const int64_t d = run.metres;

    const int64_t s = Milestones::scoreWithBonus(run.score);
    out.score = s;
    // Compared before the new best is stored further down; afterwards the answer would always be
    // false.
    out.newBest = s > recordInt(SaveData::getBestScore(), 0);
    if (out.newBest) GameService::sendHiscore(s);
    GameService::sendDistance(d);
    if (d > recordInt(SaveData::getNoMissDistance(), 0)) SaveData::setNoMissDistance(d);
    GoogleAnalytics::sendEventEasyTracker(scoreBucket(run.stageType, s));
    spendLife(s, run.localHour);
    nextStageIndex();
    // Runs before `eventStage`: clearing Solvick stage 10 may store 11, and the run would then no
    // longer count as an open-terms one.
    rivalResult(run, s, out);
    if (out.newBest) SaveData::setBestScore(s);
    // Clears the item in the record only; the gem and experience steps below read `run.skillNo`,
    // which keeps its value.
    SaveData::setSkillNo(0);
    SaveData::setLotLimitCount(0);
    SaveData::setTotalDistance(recordInt(SaveData::getTotalDistance(), 0) + d);
    out.superDropCnt = bigGems(run);

    TermCounters counters = run.counters;
    // Terms are numbered from 1 and the array from 0, hence the - 1. The copy leaves the caller's
    // summary unchanged.
    counters[TERM_SCORE - 1] = s;
    counters[TERM_DISTANCE - 1] = d;
    eventStage(run, counters, out);

    out.runExp = runExperience(run, out.newBest);
    checksBeforeSave(out);
    SaveData::save();
    GameService::unlockLongRideAchievement(d, run.stageType);
    return out;
}

} // namespace Game
