/*
 * Runs the ranking dialog as a set of pages drawn into three layers that showPage empties and
 * refills. open picks the first page or starts a fetch. A fetch or a name registration shows the
 * loading overlay and polls the service's flags once a second, until an answer or the tick limit
 * ends it. In those flags 2 means still waiting, 1 means done and another value means failed, so
 * they go back to 2 when a wait ends. State lives in the game context and outlasts a single
 * opening, which is why close stops both timers.
 */
#include "social/JovalinRankingDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "core/Toast.hpp"
#include "platform/Runtime.hpp"
#include "platform/TextField.hpp"
#include "progression/ChallengeList.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"
#include "services/Social.hpp"
#include "social/FriendRows.hpp"
#include "social/JovalinMessageDialog.hpp"
#include "social/LodingDialog.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <vector>

namespace JovalinRankingDialog {

namespace {

using namespace platform;

constexpr double kListTop = -240;
constexpr double kListWidth = 520;
constexpr double kButtonY = 330;
constexpr double kFadeMs = 500;
// The level from which the ranking opens.
constexpr int64_t kOpenLevel = 3;

// The layers and the field are held weakly: the display tree owns them, and code here has to look
// them up again before use.
struct State {
    DialogFrame frame;
    std::weak_ptr<Group> header, content, buttons;
    std::weak_ptr<TextField> field;
    // The tick of the running request; empty when nothing is awaited.
    TimerManager::HandlePtr poll;
    TimerManager::HandlePtr countdown;
    int ticks = 0;
    // Keeps fetchTick from asking for the list size again on each tick while the entries are still
    // to come.
    bool sizeAsked = false;
};

State& state() { return core::GameContext::current().moduleState<State>(); }
services::Social& client() { return JovalinService::client(); }
// False as soon as closing starts, so a late tick or tap changes nothing in a dialog on its way
// out.
bool live(const State& s) { return DialogKit::isShowing(s.frame) && !s.frame.isClosing(); }
void ignore(const DialogEvent&) {}

// Gives a plain pointer or null when the layer is gone. Nothing here keeps the group alive, so use
// the pointer within the same call and do not store it.
Group* layerOf(const std::weak_ptr<Group>& weak) {
    auto g = weak.lock();
    return g && !g->isRemoved() ? g.get() : nullptr;
}

// Takes the text only as a whole: "12" and "-5" are read, while an empty text, "12a", "+5" and a
// number beyond 64 bits give nothing.
std::optional<int64_t> wholeNumber(std::string_view t) {
    int64_t n = 0;
    const char* end = t.data() + t.size();
    auto [p, ec] = std::from_chars(t.data(), end, n);
    if (t.empty() || ec != std::errc() || p != end) return std::nullopt;
    return n;
}

std::shared_ptr<Text> line(Group& g, const std::string& t, double y, double size,
                           Color c = DialogKit::kBlack) {
    return DialogKit::addText(g, t, 0, y, size, c);
}

void stop(TimerManager::HandlePtr& timer) {
    if (timer) timer->cancel();
    timer.reset();
}

// A field with the keyboard gives it back before it goes.
void releaseKeyboard(State& s) {
    if (auto f = s.field.lock(); f && f->isFocused()) Runtime::current().keyboard().dismiss();
    s.field.reset();
}

void showPage(const std::string& key);

// One request at a time: starting one ends the poll of the one before.
struct Wait {
    std::function<bool()> answered; // true once the tick has acted on an answer
    // Runs at most once per wait, on the last allowed tick, and the poll is not set again after
    // it.
    std::function<void()> timedOut;
};

// Sets a single tick and sets it anew after each unanswered one. The Wait is shared, so the same
// callbacks pass from tick to tick.
void arm(State& s, std::shared_ptr<Wait> wait) {
    s.poll = s.frame.timers()->set(
        1000,
        [wait](const TimerEvent&) {
            State& s = state();
            if (!live(s)) return;
            // The handle of the tick that just ran is dropped before the answer is acted on, so
            // s.poll is empty unless a new tick is set.
            s.poll.reset();
            if (wait->answered()) return;
            // An answer that never comes ends as a failed one.
            if (++s.ticks >= MAX_WAIT_TICKS) {
                wait->timedOut();
                return;
            }
            arm(s, wait);
        },
        1);
}

// Every wait begins here, because the tick count and sizeAsked belong to one request and must
// start fresh. An overlay that is already open is kept, and overlayTakesKey then has no effect.
void startWait(State& s, bool overlayTakesKey, Wait wait) {
    stop(s.poll);
    s.ticks = 0;
    s.sizeAsked = false;
    if (!LodingDialog::isOpen()) LodingDialog::open(*s.frame.group(), ignore, overlayTakesKey);
    arm(s, std::make_shared<Wait>(std::move(wait)));
}

// Serves both a failed answer and a wait that ran out. Without a content layer the overlay still
// closes and the flags are still reset, but no box opens.
void fetchFailed() {
    LodingDialog::close();
    client().setIsFetchRankings(2);
    client().setIsDispRankings(2);
    if (Group* content = layerOf(state().content)) JovalinMessageDialog::open(*content, FETCH_FAILED, ignore);
}

// Moves one step per tick. Fetched 2 and shown 2: keep waiting. Fetched 1 and shown 2: the service
// has the ranking but the entries are not read yet, so ask for the size once; the entry replies
// then set shown to 1. Both 1: show the page. Any other pair, such as fetched 2 and shown 0 after
// an error reply, is a failure.
bool fetchTick(bool current) {
    State& s = state();
    auto& c = client();
    const int fetched = c.getIsFetchRankings();
    const int shown = c.state().isDispRankings;
    if (fetched == 2 && shown == 2) return false;
    if (fetched == 1 && shown == 2) {
        if (!s.sizeAsked) {
            s.sizeAsked = true;
            // The limit is refreshed along with the list, so the countdown finds it when the page
            // is drawn.
            c.getCurrentLimitDate();
            if (current)
                c.getRankingCurrentWithStageSize(services::SEND_HISCORE_RANKING);
            else
                c.getRankingPreviousWithStageSize(services::SEND_HISCORE_RANKING);
        }
        return false;
    }
    if (fetched == 1 && shown == 1) {
        LodingDialog::close();
        showPage(current ? Page::CURRENT : Page::PREVIOUS);
        c.setIsFetchRankings(2);
        c.setIsDispRankings(2);
        return true;
    }
    fetchFailed();
    return true;
}

// The opening's overlay leaves the back key with the dialog; a button's overlay takes it.
void fetch(bool current, bool overlayTakesKey) {
    State& s = state();
    if (!live(s)) return;
    auto& c = client();
    startWait(s, overlayTakesKey, {[current] { return fetchTick(current); }, fetchFailed});
    // The flags are reset before the request goes out. Resetting them afterwards could wipe an
    // answer that came during the call, and the wait would run to its limit.
    c.setIsFetchRankings(2);
    c.setIsDispRankings(2);
    if (current)
        c.asyncFetchRankingCurrentWithStage(services::SEND_HISCORE_RANKING);
    else
        c.asyncFetchRankingPreviousWithStage(services::SEND_HISCORE_RANKING);
}

void nameFailed() {
    LodingDialog::close();
    client().setIsUpdateDisplayName(2);
    Toast::show(NAME_FAILED);
}

// Unlike a ranking this takes one flag and one step. On success the current page follows; if its
// list is still empty, that page offers a button to fetch it.
bool nameTick() {
    const int done = client().getIsUpdateDisplayName();
    if (done == 2) return false;
    if (done != 1) {
        nameFailed();
        return true;
    }
    LodingDialog::close();
    client().setIsUpdateDisplayName(2);
    Toast::show(NAME_DONE);
    showPage(Page::CURRENT);
    return true;
}

// Needs the name page's field. Once another page has replaced it, the weak pointer is empty and
// the tap does nothing.
void registerName() {
    State& s = state();
    auto field = s.field.lock();
    if (!live(s) || !field) return;
    Runtime::current().keyboard().dismiss();
    // The record keeps the name whatever the service answers.
    SaveData::setPlayerName(field->text());
    SaveData::save();
    startWait(s, true, {nameTick, nameFailed});
    // Sends the name as read back from the record, so service and record get the same text.
    client().asyncUpdateDisplayName(SaveData::getPlayerName().asText());
}

std::string defaultName() { return MultiLanguage::get("player_name"); }

// The record's name, or a rival's while the record holds none of the player's own.
std::string prefill() {
    const std::string name = SaveData::getPlayerName().asText(defaultName());
    // The default name and "NO_NAME" both count as no name of the player's own.
    if (name != defaultName() && name != "NO_NAME") return name;
    // rivals points into table, so the table has to stay in scope until the name has been copied
    // out.
    const auto table = ChallengeList::get("RIVALS");
    const auto* rivals = std::get_if<ChallengeList::Rivals>(&table);
    // An empty table would give range a lower end above its upper one, so the record's name is
    // used instead.
    if (!rivals || rivals->size() < rivals->first()) return name;
    const int n = Runtime::current().sideRandom().range(rivals->first(), rivals->size());
    return rivals->at(n)->name;
}

void namePage(State& s, Group& content, Group& buttons) {
    BannerAd::hide();
    line(content, "ランキングで登録する", -230, 35);
    line(content, "名前を入力してください。", -180, 35);
    auto field = TextField::create(&content, 400, 90, 36);
    field->name = "nameField";
    field->y = -60;
    // The limit counts bytes, not characters; in UTF-8 a kana takes three.
    field->setMaxBytes(GameConst::MAX_PLAYER_NAME);
    field->setText(prefill());
    // Return on the keyboard just puts it away; registering takes the button below.
    field->onSubmitted = [](TextField&) { Runtime::current().keyboard().dismiss(); };
    field->alpha = 0;
    TweenParams in;
    in.time = kFadeMs;
    in.alpha = 1;
    s.frame.tweens()->to(field, in);
    s.field = field;
    auto hint = DrawUtility::newText(content, MultiLanguage::get("hint_rename"), 0, 30, 24);
    hint->fill = DialogKit::kBlack;
    DrawUtility::newButton(buttons, "button_jovalin_name.png", 0, 160, 1, 1, [](DrawUtility::Button&) {
        registerName();
    })->name = "register";
}

// Shows nothing when no limit is known or its text cannot be read. A missing limit is asked for
// here, and the service stores it during the call, so it can be read right after.
void startCountdown(State& s, Group& header) {
    auto& c = client();
    if (!c.state().currentRankingTimeLimit) c.getCurrentLimitDate();
    const auto& limit = c.state().currentRankingTimeLimit;
    const auto end = limit ? makeTimeStamp(*limit) : std::nullopt;
    if (!end) return;
    DialogKit::addText(header, "残り時間", -250, -300, 28, DialogKit::kBlack, 0);
    // The timer callback must not keep removed texts alive, so it holds them weakly and skips
    // those that are gone.
    std::vector<std::weak_ptr<Text>> fields;
    const double xs[] = {-80, 10, 110, 200};
    for (double x : xs) {
        auto t = DialogKit::addText(header, " ", x, -300, 28, DialogKit::kBlack);
        t->name = "countdown";
        fields.push_back(t);
    }
    auto fill = [fields, end = *end] {
        const auto texts = countdownTexts(end, Runtime::current().clock().epochSeconds());
        for (size_t i = 0; i < fields.size(); ++i)
            if (auto t = fields[i].lock()) t->setText(texts[i]);
    };
    // Filled once by hand, since the first tick comes a second later and the fields would stay
    // blank until then.
    fill();
    s.countdown = s.frame.timers()->set(
        1000, [fill](const TimerEvent&) { fill(); }, 0);
}

// The row groups stay at 0 and the children carry the height, y being the middle of the row: 50,
// 150, 250 and so on. The player's own row is red and shows the name from the record instead of
// the one in the entry.
void rows(Group& content, const std::vector<services::JovalinRankingEntry>& entries) {
    auto list = FriendRows::newList(content, kListTop, kListWidth);
    list->name = "rankingList";
    const std::string own = SaveData::getPlayerName().asText(defaultName());
    double y = ROW_HEIGHT / 2;
    for (const auto& e : entries) {
        auto row = Group::create(&list->content());
        row->name = "row";
        const bool self = e.isSelf == "1";
        const Color colour = self ? DialogKit::kRed : DialogKit::kBlack;
        DialogKit::addText(*row, rankLabel(e.rank), 45, y, 30, colour)->name = "rank";
        // The friend's own picture comes first; without one the entry's picture choice is drawn.
        if (auto picture = FriendRows::friendPicture(*row, e.friendId, 125, y, 60)) {
            picture->name = "picture";
        } else {
            const std::string file = optionPicture(e.option);
            // The two picture sets need different scales; 60.0 / 90 brings a 90 pixel wide picture
            // to 60.
            const double scale = file.rfind("zenri/", 0) == 0 ? 0.3 : 60.0 / 90;
            DrawUtility::newImage(*row, file, 125, y, scale, scale)->name = "picture";
        }
        const std::string& name = self ? own : e.friendName;
        if (!name.empty()) DialogKit::addText(*row, name, 170, y, 28, colour, 0)->name = "name";
        // A score that is not a whole number is shown as 0.
        const std::string score =
            SystemUtility::separeteNumberWithComma(wholeNumber(e.score).value_or(0)) + "点";
        DialogKit::addText(*row, score, kListWidth - 15, y, 28, colour, 1)->name = "score";
        DrawUtility::newImage(*row, "ranking_line.png", kListWidth / 2, y + ROW_HEIGHT / 2, kListWidth / 560,
                              1);
        y += ROW_HEIGHT;
    }
}

// A list already filled shows at once; an empty one is fetched first.
void switchTo(bool current) {
    const auto& st = client().state();
    const auto& list = current ? st.JOVALIN_RANKING_CURRENT_LIST : st.JOVALIN_RANKING_PREVIOUS_LIST;
    if (!list.empty())
        showPage(current ? Page::CURRENT : Page::PREVIOUS);
    else
        fetch(current, true);
}

// The switch button shows the other period's picture and leads there, hence !current.
void showRankingBtn(Group& buttons, bool current) {
    DrawUtility::newButton(buttons, "button_jovalin_rename.png", -130, kButtonY, 1, 1,
                           [](DrawUtility::Button&) { showPage(Page::NO_NAME); })
        ->name = "rename";
    DrawUtility::newButton(
        buttons, current ? "button_jovalin_previous_ranking.png" : "button_jovalin_current_ranking.png", 130,
        kButtonY, 1, 1, [current](DrawUtility::Button&) { switchTo(!current); })
        ->name = "switch";
}

void rankingPage(State& s, bool current, Group& header, Group& content, Group& buttons) {
    const auto& st = client().state();
    const auto& list = current ? st.JOVALIN_RANKING_CURRENT_LIST : st.JOVALIN_RANKING_PREVIOUS_LIST;
    // Reached after a registration without a fetched list, and also when a fetch succeeded with a
    // count of zero.
    if (list.empty() && current) {
        line(content, "ランキング取得しましょう", -80, 35);
        DrawUtility::newButton(content, "button_jovalin_current_ranking.png", 0, 40, 1, 1,
                               [](DrawUtility::Button&) { fetch(true, true); })
            ->name = "fetch";
    } else if (list.empty()) {
        line(content, "ランキング取得", -80, 35);
        line(content, "できませんでした。", -30, 35);
    } else {
        if (current) {
            startCountdown(s, header);
        } else {
            DialogKit::addText(header, "残り時間", -250, -300, 28, DialogKit::kBlack, 0);
            DialogKit::addText(header, "終了しました", 60, -300, 28, DialogKit::kBlack);
        }
        rows(content, list);
    }
    showRankingBtn(buttons, current);
}

struct GatePage {
    const char* key;
    std::vector<const char*> lines;
};

// The level in the last text repeats kOpenLevel, so the two have to change together.
const GatePage kGatePages[] = {
    {Page::NO_NETWORK, {"通信環境が不安定です。", "お使いの端末の通信環境を", "お確かめください。"}},
    {Page::STOPPED, {"現在ランキング機能は", "一時メンテナンスを行っております。"}},
    {Page::LEVEL, {"ランキング機能は", "レベル3以上で開放されます。"}},
};

// Replaces whatever page is shown, and does nothing once the dialog is closing or a layer is gone.
// The key picks the drawing code and also ends the analytics screen name, as in
// "jovalin_ranking_dialog/CurrentRankings", so changing a Page value changes what is reported.
void showPage(const std::string& key) {
    State& s = state();
    Group* header = layerOf(s.header);
    Group* content = layerOf(s.content);
    Group* buttons = layerOf(s.buttons);
    if (!live(s) || !header || !content || !buttons) return;
    // Countdown and keyboard are let go before the layers are emptied, while the field can still
    // be asked whether it has the focus.
    stop(s.countdown);
    releaseKeyboard(s);
    for (Group* g : {header, content, buttons}) g->removeAll();
    DrawUtility::newTextWithShadow(*header, "ランキング", 0, -360, 40)->setFillColor(0, 0, 0);
    for (const auto& gate : kGatePages) {
        if (key != gate.key) continue;
        // Centres the lines on -40 at a spacing of 50: three lines stand at -90, -40 and 10, two
        // at -65 and -15.
        double y = -40 - 25.0 * static_cast<double>(gate.lines.size() - 1);
        for (const char* l : gate.lines) {
            line(*content, l, y, 32, DialogKit::kRed);
            y += 50;
        }
    }
    if (key == Page::NO_NAME) namePage(s, *content, *buttons);
    if (key == Page::CURRENT || key == Page::PREVIOUS)
        rankingPage(s, key == Page::CURRENT, *header, *content, *buttons);
    GoogleAnalytics::sendScreenEasyTracker(SCREEN_PREFIX + key);
}

bool hasDisplayName(const std::optional<std::string>& name) {
    return name && !name->empty() && *name != "NO_NAME";
}

} // namespace

std::optional<int64_t> makeTimeStamp(std::string_view t) {
    // YYYY-MM-DD?hh:mm:ss
    constexpr size_t kFixed = 19;
    // The shortest accepted text is the 19 fixed characters and a "Z". This check also covers the
    // direct indexing up to t[19] below.
    if (t.size() < kFixed + 1) return std::nullopt;
    // Reads exactly n digits; a sign, a space or the end of the text gives nothing.
    auto digits = [&](size_t at, size_t n) -> std::optional<int> {
        if (at + n > t.size()) return std::nullopt;
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const auto year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const auto hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    const bool letter = (t[10] >= 'A' && t[10] <= 'Z') || (t[10] >= 'a' && t[10] <= 'z');
    // Any letter may stand between day and time, and second 60 is let through for a leap second.
    if (!year || !month || !day || !hour || !minute || !second || t[4] != '-' || t[7] != '-' || !letter ||
        t[13] != ':' || t[16] != ':' || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month(*month),
                                           std::chrono::day(*day)};
    // Rejects days the calendar does not have, such as 31 April or 29 February in a common year.
    if (!date.ok()) return std::nullopt;
    size_t i = kFixed;
    // The fraction is checked and skipped, as the result has whole seconds; a dot without digits
    // is refused.
    if (t[i] == '.') {
        ++i;
        const size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == start) return std::nullopt;
    }
    int64_t offset = 0;
    if (i < t.size() && t[i] == 'Z' && i + 1 == t.size()) {
        offset = 0;
    } else if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        const int sign = t[i] == '+' ? 1 : -1;
        const auto hh = digits(i + 1, 2);
        // The colon is optional, so "+0900" and "+09:00" both give 32400. The minutes must end the
        // text.
        size_t m = i + 3;
        if (m < t.size() && t[m] == ':') ++m;
        const auto mm = digits(m, 2);
        if (!hh || !mm || m + 2 != t.size() || *hh > 23 || *mm > 59) return std::nullopt;
        offset = sign * (int64_t{*hh} * 3600 + int64_t{*mm} * 60);
    } else {
        return std::nullopt;
    }
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // The text is local time, so the offset is subtracted: 12:00:00 at -0400 has an offset of
    // -14400 and becomes 16:00:00 UTC.
    return days * 86400 + int64_t{*hour} * 3600 + int64_t{*minute} * 60 + *second - offset;
}

// Each field takes the remainder the larger unit leaves, and a single digit gets a leading space.
// 93784 seconds left give 1 day, 2 hours, 3 minutes and 4 seconds; an end already past stays at
// zeros.
std::array<std::string, 4> countdownTexts(int64_t end, int64_t now) {
    const int64_t r = std::max<int64_t>(0, end - now);
    auto field = [](int64_t n, const char* unit) { return (n < 10 ? " " : "") + std::to_string(n) + unit; };
    return {field(r / 86400, "日"), field(r % 86400 / 3600, "時間"), field(r % 3600 / 60, "分"),
            field(r % 60, "秒")};
}

std::string rankLabel(std::string_view rank) {
    const auto n = wholeNumber(rank);
    if (!n || *n <= 0) return "__th";
    const int64_t lastTwo = *n % 100, last = *n % 10;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 112 gives "112th", while 122 gives "122nd".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    return std::to_string(*n) + suffix;
}

// 1 to 9 name a player picture, and 1000 + k names rival picture k up to RIVALS_PER_LAP, so 1003
// gives "zenri/zenri3.png" when a lap has at least three. Everything else, 10, 1000 and text
// included, falls back to player1.
std::string optionPicture(std::string_view option) {
    const auto n = wholeNumber(option);
    if (n && *n >= 1 && *n <= 9) return "player" + std::to_string(*n) + ".png";
    if (n && *n > 1000 && *n - 1000 <= ChallengeList::RIVALS_PER_LAP)
        return "zenri/zenri" + std::to_string(*n - 1000) + ".png";
    return "player1.png";
}

void open(Group& parent, DialogListener listener) {
    State& s = state();
    // A second open while the dialog shows is ignored, and its listener is not kept.
    if (DialogKit::isShowing(s.frame)) return;
    DialogStyle style;
    style.sendsWillClose = false;
    // The close button answers at once, also while the dialog grows.
    style.inertWhileAnimating = false;
    style.withTimers = true;
    style.takesBackKey = false;
    // showPage and fetch check live, so the frame must already count as showing while this builder
    // runs.
    s.frame.open(parent, style, std::move(listener), [&s](DialogFrame& f) {
        auto& c = client();
        Group& g = *f.group();
        g.name = NAME;
        c.AsyncUpdateUserAccessPage("ranking");
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.95, 1.3);
        DrawUtility::newCircleButton(g, "close", 245, -390, 0.6, 0.6, [](DrawUtility::Button&) {
            close();
        })->name = "close";
        // The layers have to exist before the first showPage, which draws nothing if one is
        // missing.
        for (auto* layer : {&s.header, &s.content, &s.buttons}) *layer = Group::create(&g);
        if (c.getActiveNetworkInfo() != 1) {
            showPage(Page::NO_NETWORK);
        } else if (!SaveData::getIsJovalinOn().isOne()) {
            showPage(Page::STOPPED);
        } else {
            // Asked before the level test: it may bring the name into the record.
            const auto name = c.getDisplayName();
            if (SaveData::getLevel().toInt(1) < kOpenLevel)
                showPage(Page::LEVEL);
            else if (!hasDisplayName(name))
                showPage(Page::NO_NAME);
            else
                fetch(true, false);
        }
        // The frame does not take the back key, so it is handled here and goes through this
        // dialog's close, which also stops the timers and releases the keyboard.
        SystemUtility::backKeyListener(g, [] { close(); });
    });
}

void close() {
    State& s = state();
    // A second close during the closing animation ends here.
    if (!live(s)) return;
    stop(s.poll);
    stop(s.countdown);
    releaseKeyboard(s);
    s.frame.close();
}

bool isOpen() { return DialogKit::isShowing(state().frame); }

} // namespace JovalinRankingDialog
