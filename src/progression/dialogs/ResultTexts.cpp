// What the result dialog says: the commentator's remarks and the mushroom's utterances by
// remark index, and the stages' share texts.
#include "progression/PelbrixTexts.hpp"
#include "progression/dialogs/ResultDialog.hpp"

#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"

#include <array>

namespace ResultDialog {

namespace {

// Rising in praise with the score.
const std::array<std::string, REMARK_NUM> kRemarks = {
    "まだまだこれからだ！",         "ウォーミングアップ完了！",
    "いい滑り出しだね！",           "ペダルが軽くなってきた！",
    "その調子、その調子！",         "なかなかやるじゃないか！",
    "風を味方につけたね！",         "ゼンリが喜んでいるぞ！",
    "いい走りを見せてもらった！",   "これは将来が楽しみだ！",
    "おっと、本格派の登場だ！",     "観客が沸いているぞ！",
    "ドルモもびっくりの走りだ！",   "まさに疾風のごとし！",
    "ライバルたちも青ざめる！",     "ヴェルカロの新星誕生だ！",
    "実況席が揺れているぞ！",       "これぞ職人のペダルさばき！",
    "全国が君に注目している！",     "ミリオン突破、お見事！",
    "ゼンリと一心同体だね！",       "伝説の幕開けだ！",
    "ドルモ、言葉を失う…！",        "歴史に残る大激走！",
    "もはや誰にも止められない！",   "ヴェルカロの王者にふさわしい！",
    "神業としか言いようがない！",   "これ以上の走りがあるのか！？",
    "ドルモ、一生ついていきます！", "君こそ真のヴェルカロマスターだ！",
};

struct Utterance {
    std::string sound;
    std::string meaning;
};

// One sound, said thirty ways.
const std::array<Utterance, REMARK_NUM> kWumbel = {{
    {"モフ…", "（まだまだだね）"},
    {"モフ？", "（もう終わり？）"},
    {"モフモフ", "（悪くないよ）"},
    {"モフー", "（いい感じ）"},
    {"モフッ", "（その調子）"},
    {"モフモフー", "（なかなかやるね）"},
    {"モッフ！", "（速くなってきた）"},
    {"モフ～ン", "（気持ちいい風）"},
    {"モフモフッ", "（キノコも嬉しい）"},
    {"モーフ！", "（見直したよ）"},
    {"モフ！モフ！", "（すごいすごい）"},
    {"モフフフ", "（楽しくなってきた）"},
    {"モフモフモフ", "（胞子が踊るよ）"},
    {"モッフー！", "（びっくりだ）"},
    {"モフ～！！", "（森中が応援してる）"},
    {"モフモフ～ン", "（君は風になった）"},
    {"モフッモフッ", "（止まらないね）"},
    {"モーーフ", "（感動した）"},
    {"モフモフモフー", "（キノコの星だ）"},
    {"モッフモフ！", "（百万点おめでとう）"},
    {"モフ…モフ…", "（言葉にならない）"},
    {"モフフー！", "（伝説のはじまり）"},
    {"モフモフッ！！", "（森の長老も驚いた）"},
    {"モーフモフ", "（歴史に残るよ）"},
    {"モフ～モフ～", "（誰も追いつけない）"},
    {"モッフッフ", "（キノコの王様だ）"},
    {"モフモフモフモフ", "（神業だよ）"},
    {"モフーーー！", "（限界はどこ？）"},
    {"モフ！！！", "（一生ついていく）"},
    {"モッフモフモフ！！", "（君こそ森の英雄）"},
}};

constexpr const char* kCrLf = "\r\n";
constexpr const char* kProductTag = "#ヴェルカロ";
constexpr const char* kPelbrixLine = "ペルブリックス×ヴェルカロ コラボ開催中！";
// Ends in an arrow because stageShare puts the link directly behind it.
constexpr const char* kVostrelAnnouncement = "ヴォストレルとヴェルカロがコラボ中！ダウンロードはこちら→";
constexpr const char* kVostrelTags = " #ヴェルカロ #ヴォストレル #コラボ";
constexpr const char* kSolvickAnnouncement = "ソルヴィックとヴェルカロのコラボステージに挑戦中！";
constexpr const char* kLunboInvitation = "ルンボのゼンリを手に入れよう！";

// Keeps the table lookups in range: 0 gives 1 and 31 gives 30.
int clampIndex(int index) { return index < 1 ? 1 : index > REMARK_NUM ? REMARK_NUM : index; }

int sideDraw(int a, int b) { return platform::Runtime::current().sideRandom().range(a, b); }

// Without the unit, 12345 reads "12,345を記録したよ！"; with it, "点" follows the number.
std::string scoreSentence(int64_t score, bool withUnit) {
    return "ヴェルカロで" + SystemUtility::separeteNumberWithComma(score) + (withUnit ? "点" : "") +
           "を記録したよ！";
}

std::string commentatorSentence(int index) { return "実況のドルモ「" + remark(index) + "」"; }

std::string wumbelSentence(int index) {
    return "ウンベルが「" + wumbelUtterance(index) + wumbelTranslation(index) + "」と言っているよ";
}

// The rival's picture of the ridden character bike; the title picture for any other value.
std::string riddenPicture() {
    // 1001 gives rival1.png and 1288 rival288.png. NextChallengeDialog makes the same choice with
    // RIVALS_PER_LAP as its bound, so a change of the range has to be made in both places.
    const auto bike = wholeNumber(SaveData::getZenriCurrentNo());
    if (bike && *bike > 1000 && *bike <= 1288)
        return "images/rival/rival" + std::to_string(*bike - 1000) + ".png";
    return "images/title1_en.png";
}

std::string lunboPicture() {
    // The owned number of bike 9 is taken as a level that picks the picture. 0, 9 or a value that
    // is no whole number gives the title picture.
    const auto level = wholeNumber(SaveData::getZenriHaveNo(9));
    if (level && *level >= 1 && *level <= 8) return "images/lunbo/rival" + std::to_string(*level) + ".png";
    return "images/title1_en.png";
}

} // namespace

// Like the two functions below, returns a reference into a constant table, so it stays valid after
// the call, and an index out of range gives the first or last entry.
const std::string& remark(int index) { return kRemarks[static_cast<size_t>(clampIndex(index) - 1)]; }
const std::string& wumbelUtterance(int index) {
    return kWumbel[static_cast<size_t>(clampIndex(index) - 1)].sound;
}
const std::string& wumbelTranslation(int index) {
    return kWumbel[static_cast<size_t>(clampIndex(index) - 1)].meaning;
}

// Takes a JSON integer as it is, negative ones too, so callers check the range themselves. Of
// strings it takes one to nine digits and no sign: "012" gives 12, while "-5" and "1.5" give none.
// A number stored as a fraction gives none even when it is whole, such as 3.0.
std::optional<int64_t> wholeNumber(const SaveValue& value) {
    const nlohmann::json& v = value.value();
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Nine digits always fit, so std::stoll below cannot overflow or throw.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

// Each branch fills in one stage's texts, picture and links. The event names are set first and
// stay for a stage that does not replace them. A stage type that no branch names falls to the last
// one.
StageShare stageShare(const std::string& stageType, int64_t score, int index, bool android) {
    StageShare out;
    auto& sheet = out.sheet;
    out.sheetEvent = "/button/twitter";
    out.messageEvent = "/button/line";
    if (stageType == "pelbrix") {
        const std::string& quote = PelbrixTexts::shareLine(sideDraw(1, PelbrixTexts::SHARE_LINE_NUM));
        sheet.message = quote + kCrLf + kPelbrixLine + " #ヴェルカロ #ペルブリックス #コラボ";
        sheet.picture = "images/twitter_pelbrix_other" + std::to_string(sideDraw(1, 2)) + ".png";
        sheet.link = Share::link("share_url_pelbrix");
        // A second draw, so the sheet and the message can carry different quotes in the same call.
        const std::string& quote2 = PelbrixTexts::shareLine(sideDraw(1, PelbrixTexts::SHARE_LINE_NUM));
        out.message =
            scoreSentence(score, true) + kCrLf + kPelbrixLine + kCrLf + quote2 + kCrLf + " " + sheet.link;
    } else if (stageType == "vostrel") {
        const std::string link = Share::link("share_url_vostrel");
        const std::string video = platform::Runtime::current().settings().get("video_url_vostrel");
        // The shop link stands inside the text because the sheet's own link field carries the
        // video. The message has no such field and holds both in its text. No picture is set on
        // this stage.
        sheet.message = kVostrelAnnouncement + link + kVostrelTags;
        sheet.link = video;
        out.message = kVostrelAnnouncement + link + kVostrelTags + " " + video;
        out.sheetEvent = "vostrel_twitter";
        out.messageEvent = "vostrel_line";
    } else if (stageType == "solvick") {
        sheet.message = std::string(kSolvickAnnouncement) + " #ヴェルカロ #ソルヴィック #コラボ ↓";
        sheet.picture = "images/solvick_twitter1.png";
        sheet.link = Share::link("share_url_solvick");
        out.message = std::string(kSolvickAnnouncement) + " #ヴェルカロ #ソルヴィック " + sheet.link;
        out.sheetEvent = "solvick_twitter";
        out.messageEvent = "solvick_line";
    } else if (stageType == "wumbel") {
        // Sheet and message share these two lines but use different link keys, and only the
        // message writes its link into the text.
        const std::string lines =
            scoreSentence(score, true) + kCrLf + wumbelSentence(index) + " #ヴェルカロ #ウンベル";
        sheet.message = lines;
        sheet.picture = "images/wumbel_twitter1.png";
        sheet.link = Share::link("share_url_wumbel");
        out.message = lines + " ↓ " + Share::link("message_url_wumbel");
        out.sheetEvent = "wumbel_twitter";
        out.messageEvent = "wumbel_line";
    } else if (stageType == "lunbo") {
        // The sheet invites to the bike while the message quotes the commentator. Only the message
        // event is replaced here; the sheet keeps the common one.
        sheet.message = scoreSentence(score, true) + kCrLf + kLunboInvitation + " #ヴェルカロ #ルンボ";
        sheet.picture = lunboPicture();
        sheet.link = Share::link("share_url_lunbo");
        out.message = scoreSentence(score, true) + kCrLf + commentatorSentence(index) +
                      " #ヴェルカロ #ルンボ ↓ " + sheet.link;
        out.messageEvent = "lunbo_line";
    } else {
        std::string key = "share_url";
        // These three stages have their own link, for example "share_url_kelvarin"; the others
        // keep "share_url".
        if (stageType == "youtuber" || stageType == "mervane" || stageType == "kelvarin")
            key += "_" + stageType;
        const std::string tags =
            std::string(" ") + kProductTag + (stageType == "kelvarin" ? " #ケルヴァリン" : "");
        // On Android the sheet leaves out the unit after the score; the message below has it on
        // both platforms.
        sheet.message = scoreSentence(score, !android) + kCrLf + commentatorSentence(index) + tags;
        sheet.picture = riddenPicture();
        sheet.link = Share::link(key);
        out.message =
            scoreSentence(score, true) + kCrLf + commentatorSentence(index) + kCrLf + " " + sheet.link;
    }
    return out;
}

} // namespace ResultDialog
