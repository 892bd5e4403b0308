/*
 * Keeps the event's Japanese texts as constant strings and hands them out by reference. The
 * numbered lookups count from 1 and go through index, so a number out of range gives the nearest
 * end of its list.
 */
#include "progression/PelbrixTexts.hpp"

#include <algorithm>
#include <array>

namespace PelbrixTexts {

namespace {

// Costume k sits at position k - 1 here and in kDescriptions, so both arrays must keep the same
// order.
const std::array<std::string, COSTUME_NUM> kNames = {
    "いつものペルブリクスさん",     "サイクルジャージのペルブリクスさん",
    "浴衣のペルブリクスさん",       "スーツのペルブリクスさん",
    "コックさんのペルブリクスさん", "侍ペルブリクスさん",
    "宇宙飛行士ペルブリクスさん",   "探検家ペルブリクスさん",
    "サンタのペルブリクスさん",     "王様ペルブリクスさん",
    "黄金のペルブリクスさん",
};

const std::array<std::string, COSTUME_NUM> kDescriptions = {
    "優待券を手に今日も自転車で街をめぐる、いつもの姿のペルブリクスさん。",
    "本気のジャージに着替えて、ゴールまで一気にこぎ抜けるペルブリクスさん。",
    "夏祭りの浴衣で、夜店の優待をのんびり探して走るペルブリクスさん。",
    "株主総会へ向かうきちんとしたスーツ姿でも、ペダルは全力のペルブリクスさん。",
    "優待のお米でおにぎりを握ってから走り出す、コックさん姿のペルブリクスさん。",
    "ちょんまげ姿で坂道を一刀両断に駆け上がる、侍のペルブリクスさん。",
    "宇宙服に身を包み、月の裏側まで優待を探しに行くペルブリクスさん。",
    "帽子と双眼鏡を持って、まだ見ぬ優待を求めて旅する探検家のペルブリクスさん。",
    "優待のプレゼントを袋いっぱいに詰めて配って回る、サンタ姿のペルブリクスさん。",
    "王冠とマントで堂々と街を走る、優待の国の王様ペルブリクスさん。",
    "全身が金色に輝く、優待券を集めきった者だけが会える黄金のペルブリクスさん。",
};

// A list shorter than its declared size still compiles and ends in empty strings; a longer one
// does not compile.
const std::array<std::string, SHARE_LINE_NUM> kShareLines = {
    "今日もペダルは絶好調ペル！",   "風よりも速く走るペル！",       "ゴールの向こうまで走るペル！",
    "転んでもすぐ立ち上がるペル！", "ドロップ集めは任せてペル！",   "ライバルには負けないペル！",
    "一緒に走ると楽しいペル！",     "次はもっと遠くまで行くペル！", "坂道だってへっちゃらペル！",
    "みんなの応援が力になるペル！", "ジャンプの高さなら一番ペル！", "ゼンリと一緒ならどこまでもペル！",
};

const std::string kClosingLine =
    "「ペルブリクスさんの優待サイクリング」ヴェルカロ×ペルブリクスさんコラボ開催中！ #ヴェルカロ "
    "#ペルブリクスさん #優待生活TV";

// With a count of 11, both 0 and 1 give position 0, and 12 gives 10.
size_t index(int k, int count) { return static_cast<size_t>(std::clamp(k, 1, count) - 1); }

} // namespace

const std::string& costumeName(int k) { return kNames[index(k, COSTUME_NUM)]; }
const std::string& costumeDescription(int k) { return kDescriptions[index(k, COSTUME_NUM)]; }
const std::string& shareLine(int i) { return kShareLines[index(i, SHARE_LINE_NUM)]; }
const std::string& closingLine() { return kClosingLine; }

} // namespace PelbrixTexts
