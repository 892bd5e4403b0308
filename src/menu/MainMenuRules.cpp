/*
 * Turns stored numbers into what the menu layer draws: picture file names, a whole percent and
 * lines of Japanese text. The functions work from their arguments and constant tables and keep no
 * state between calls, so their order does not matter. Input outside a table's range is clamped or
 * falls back to a default entry. The percent from levelPercent is what levelBarPicture expects.
 */
#include "menu/MainMenu.hpp"

#include "core/GameConst.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/LevelList.hpp"

#include <algorithm>

namespace MainMenu {

namespace {

// The mentor's advice; "%N" is the number of rivals.
constexpr std::array<std::string_view, TIP_NUM> kTips = {
    "空中でもう一回タップしたら\nもう一段ジャンプできるんやで",
    "でか玉は色で値打ちがちゃうんや\n金色を見つけたら迷わず取りや",
    "ガチャを回したら\nライバルの自転車に乗れるかもしれへんで",
    "扇風機の風に乗ったら\nふわっと遠くまで飛べるんや",
    "竹とんぼを取ったら\nしばらく空の散歩を楽しみや",
    "洞窟の中は暗いさかい\n穴に落ちんよう気ぃつけや",
    "岩が落ちてきたら\n止まらんと走り抜けるんがコツや",
    "コラボのステージでは\n音楽もいつもと違うんやで",
    "日本全国に\nライバルは%N人おるんや\n一人ずつ倒していきや",
    "山手線の駅を\n走った距離で一つずつ回れるんやで",
    "もっと走ったら\n南極まで行けるかもしれへんで",
    "ゼンリは6分で\n1台ずつ直るんや",
    "ゼンリは7台まで\n直しておけるんやで",
    "走ったら経験値がたまって\nレベルが上がるんや",
    "レベルが上がったら\nええことがあるかもしれへんで",
    "ライバルに負けても\n挑むたびに目標が下がるんや",
    "6人目のライバルは\nその県のボスやで",
    "ボスに勝ったら\nガチャのチケットがもらえるんや",
    "アイテムを買うてから走ったら\nライバルにも勝ちやすなるで",
    "土鍋を割ったら\nでか玉がざくざく出てくるんや",
    "小さい玉を続けて取ったら\n点数がどんどん上がるで",
    "壁にぶつかって押し戻されたら\nそこでおしまいや",
    "穴の手前で\n早めにジャンプしときや",
    "坂道ではスピードが\nぐんと上がるんやで",
    "一日一回ログインしたら\nボーナスがもらえるんや",
};

// The rival's mounting trouble, one taunt a bucket of five tries.
constexpr std::array<std::string_view, TAUNT_NUM> kTaunts = {
    "ちょっとだけ\n点数を下げてあげたよ",
    "なんだか\n疲れてきたなあ",
    "うう…\nお腹が痛くなってきた",
    "今度は\n頭が痛くなってきた…",
    "もう\nへとへとだよ…",
    "どうしよう\nスランプかも…",
    "タイヤの調子が\nおかしいんだ",
    "ペダルが\n重くなってきた…",
    "このままじゃ\nケガしちゃいそう",
    "いたたた…\nケガしちゃった",
    "もう\n負けちゃいそう…",
    "まだ\n挑んでくるの？",
    "お願い\nもうやめて…",
    "うう…\n負けちゃう…",
    "負けたくない…\n負けたくないよ…",
    "もう\nどうしていいか…",
    "本当に\nもう限界だよ…",
    "大ピンチ！\nもう後がない！",
};

// From this level on, levelPercent returns before it looks up a following level.
constexpr int kTopLevel = 100;

} // namespace

std::string tip(int i) {
    // The clamp keeps the index inside kTips: -1 reads tip 0, and 25 reads tip 24.
    std::string text(kTips[static_cast<size_t>(std::clamp(i, 0, TIP_NUM - 1))]);
    // One placeholder is filled at most; a tip without "%N" passes through unchanged.
    if (auto at = text.find("%N"); at != std::string::npos)
        text.replace(at, 2, std::to_string(ChallengeList::RIVAL_NUM));
    return text;
}

const std::array<std::string_view, TAUNT_NUM>& taunts() { return kTaunts; }

// Tries 6 to 10 give the first taunt, 11 to 15 the second, and so on; from 91 tries ((91 - 6) / 5
// = 17) the last one stays.
std::optional<std::string> rivalComment(int tries) {
    if (tries < 6) return std::nullopt;
    const int bucket = std::min((tries - 6) / 5, TAUNT_NUM - 1);
    return std::string(kTaunts[static_cast<size_t>(bucket)]);
}

// The stage index counts from 1 and picks where in the stage type table the hearts begin; each
// further heart takes the next type and wraps after the last. With index 2, heart 0 reads entry 1
// and heart 1 reads entry 2. A negative k counts as 0.
std::string heartPicture(int stageIndex, int k) {
    constexpr int cycle = static_cast<int>(GameConst::STAGE_TYPE_TABLE.size());
    const int from = std::clamp(stageIndex, 1, cycle);
    const int entry = (from - 1 + std::max(k, 0)) % cycle;
    const std::string_view type = GameConst::STAGE_TYPE_TABLE[static_cast<size_t>(entry)];
    if (type == "tevlin") return "button_heart_tevlin.png";
    if (type == "dorvo") return "button_heart_dorvo.png";
    return "button_heart.png";
}

// The share of the way from this level's needed experience to the next one's: 50 points into a
// span of 200 gives 25. The result is not limited to 0 to 100; levelBarPicture copes with values
// on either side.
int levelPercent(int level, int64_t exp) {
    if (level >= kTopLevel) return 0;
    const auto* row = LevelList::getData(level);
    const auto* next = LevelList::getData(level + 1);
    // A missing row or a next level that needs no more experience gives 0, which also keeps the
    // divisor below positive.
    if (!row || !next || next->needexp <= row->needexp) return 0;
    // In whole numbers: a fraction first would lose a percent to rounding (553 at level 10).
    const int64_t span = next->needexp - row->needexp;
    const int64_t over = exp - row->needexp;
    const int64_t scaled = 100 * over;
    // Integer division drops towards zero, so the negative branch rounds down by hand: 1 point
    // short with a span of 300 gives -((100 + 299) / 300) = -1, not 0.
    return static_cast<int>(scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span));
}

// The first row whose limit is not below the percent wins, so the limits must stay in ascending
// order: 73 shows level_bar_70.png, 74 level_bar_75.png. Negative percents fall into the first
// row.
std::string levelBarPicture(int percent) {
    struct Row {
        int upTo;
        const char* picture;
    };
    constexpr Row rows[] = {{5, "level_bar_0.png"},   {15, "level_bar_10.png"}, {25, "level_bar_20.png"},
                            {35, "level_bar_30.png"}, {45, "level_bar_40.png"}, {55, "level_bar_50.png"},
                            {65, "level_bar_60.png"}, {73, "level_bar_70.png"}, {78, "level_bar_75.png"},
                            {83, "level_bar_80.png"}, {88, "level_bar_85.png"}, {90, "level_bar_90.png"},
                            {92, "level_bar_92.png"}, {95, "level_bar_95.png"}, {99, "level_bar_98.png"}};
    for (const Row& r : rows)
        if (percent <= r.upTo) return r.picture;
    // Reached above 99, where the last picture is kept.
    return rows[std::size(rows) - 1].picture;
}

// A rival past the first lap takes the picture of the same place in that lap. Rivals are then
// grouped by stop, rounding up: numbers 1 to RIVALS_PER_STOP are group 1, the next one starts
// group 2. Zero and negative numbers count as rival 1.
std::string backgroundPicture(int challengeNo) {
    int n = challengeNo;
    if (n > ChallengeList::RIVALS_PER_LAP) n -= ChallengeList::RIVALS_PER_LAP;
    const int g = (std::max(n, 1) + ChallengeList::RIVALS_PER_STOP - 1) / ChallengeList::RIVALS_PER_STOP;
    // Stands for the groups that no range below covers: 1, 2 and those above 42.
    int k = 1;
    if (g >= 36 && g <= 42)
        k = 3;
    else if (g >= 15 && g <= 22)
        k = 8;
    else if (g >= 23 && g <= 27)
        k = 7;
    else if (g >= 11 && g <= 14)
        k = 4;
    else if ((g >= 3 && g <= 6) || (g >= 31 && g <= 35))
        k = 5;
    else if ((g >= 7 && g <= 10) || (g >= 28 && g <= 30))
        k = 6;
    return "bg_top" + std::to_string(k) + ".png";
}

// Bike 9 takes its picture from its own level, 1 to 8, and any other level reads as 1. Numbers
// above 1000 are rivals' bikes, so 1003 gives rival/rival3.png. The scale goes with the picture
// folder, so the two must change together.
BikePicture bikePicture(int64_t bike, int64_t bike9Level) {
    if (bike == 9) {
        const int64_t level = bike9Level >= 1 && bike9Level <= 8 ? bike9Level : 1;
        return {"lunbo/rival" + std::to_string(level) + ".png", 0.55};
    }
    if (bike > 1000 && bike <= 1000 + ChallengeList::RIVALS_PER_LAP)
        return {"rival/rival" + std::to_string(bike - 1000) + ".png", 0.55};
    const int64_t own = bike >= 1 && bike <= 8 ? bike : 1;
    return {"player" + std::to_string(own) + ".png", 1.1};
}

} // namespace MainMenu
