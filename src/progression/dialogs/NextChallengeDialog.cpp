/*
 * Builds the panel that follows a won duel and keeps its small animations running until it closes.
 * open hands build to a DialogFrame and uses that frame's group, timers, tweens and loops; build
 * fills the group from the save record and the rival tables, and leaves the share text and the OK
 * button in State for later. OK and the back key both end in closeNow, which stops the animations
 * before the frame closes. After a boss, the challenge number in the record must already have
 * moved past that boss when open is called, because the stop names are counted from it.
 */
#include "progression/dialogs/NextChallengeDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/LoopManager.hpp"
#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Log.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/dialogs/ResultDialog.hpp"
#include "services/Ads.hpp"
#include "services/GameService.hpp"

#include <cmath>
#include <memory>

namespace NextChallengeDialog {

namespace {

using namespace platform;

constexpr Color kBlue{0.1, 0.3, 0.85, 1};
constexpr Color kRed{0.85, 0.1, 0.1, 1};
constexpr const char* kInvitation = "新しいゼンリを手に入れてハイスコアを目指そう！";
constexpr const char* kSeasonLine = "全国のライバルと対決中！";

struct Tables {
    ChallengeList::Texts prefectures{0, {}};
    ChallengeList::Texts cities{1, {}};
    ChallengeList::Rivals rivals{1, {}};
};

// Kept in the current GameContext; the animation callbacks below hold a reference to it. The
// picture and button handles are weak because the display tree owns those objects, so a handle to
// a removed one just fails to lock.
struct State {
    DialogFrame frame;
    bool loaded = false;
    Tables tables;
    bool closing = false;
    std::weak_ptr<Image> shine;
    std::weak_ptr<DrawUtility::Button> ok;
    std::string shareMessage;
};

// Fetches the three tables on the first call in a context and keeps them. A result of another type
// leaves that table's empty default in place, and the lookups below answer a missing row with an
// empty string.
State& state() {
    State& s = core::GameContext::current().moduleState<State>();
    if (!s.loaded) {
        s.loaded = true;
        auto prefectures = ChallengeList::get("PREFECTURES");
        auto cities = ChallengeList::get("CITYS");
        auto rivals = ChallengeList::get("RIVALS");
        if (auto* p = std::get_if<ChallengeList::Texts>(&prefectures)) s.tables.prefectures = *p;
        if (auto* c = std::get_if<ChallengeList::Texts>(&cities)) s.tables.cities = *c;
        if (auto* r = std::get_if<ChallengeList::Rivals>(&rivals)) s.tables.rivals = *r;
    }
    return s;
}

// Asks the group as well as the frame, since a group removed along with its parent no longer
// counts as showing.
bool showing(const State& s) {
    return s.frame.isShowing() && s.frame.group() && !s.frame.group()->isRemoved();
}

// Takes off one lap at most. The number after the last rival therefore stays above a lap, and
// build uses it for a city or a picture only after checking it against RIVAL_NUM.
int lapNo(int n) { return n > ChallengeList::RIVALS_PER_LAP ? n - ChallengeList::RIVALS_PER_LAP : n; }
// Rounds up, so the last rival of a stop still belongs to it: with six to a stop, 6 gives 1 and 7
// gives 2.
int ceilDiv6(int n) { return (n + ChallengeList::RIVALS_PER_STOP - 1) / ChallengeList::RIVALS_PER_STOP; }

std::string prefecture(const State& s, int row) {
    const std::string* p = s.tables.prefectures.at(row);
    return p ? *p : std::string();
}

std::string rivalName(const State& s, int n) {
    const ChallengeList::RivalRow* r = s.tables.rivals.at(n);
    return r ? r->name : std::string();
}

std::shared_ptr<Text> coloured(Group& g, const std::string& text, double x, double y, double size, Color c) {
    auto t = DrawUtility::newText(g, text, x, y, size);
    t->fill = c;
    return t;
}

// One round of the bike's bobbing: a 200 ms wait, 200 ms up to y0 - 5, 200 ms down to y0 + 3, then
// the next round. For y0 = -80 that is -85 and -77. Both targets are counted from the first y0 and
// not from the current place, so the bike does not drift. Each step checks again for the picture,
// the closing flag and the managers, and the chain ends as soon as one is gone.
void bob(State& s, const std::weak_ptr<Image>& bike, double y0) {
    if (s.closing || !s.frame.timers()) return;
    s.frame.timers()->set(
        200,
        [&s, bike, y0](const TimerEvent&) {
            auto b = bike.lock();
            if (!b || s.closing || !s.frame.tweens()) return;
            TweenParams up;
            up.time = 200;
            up.y = y0 - 5;
            up.onComplete = [&s, bike, y0](DisplayObject&) {
                auto b2 = bike.lock();
                if (!b2 || s.closing || !s.frame.tweens()) return;
                TweenParams down;
                down.time = 200;
                down.y = y0 + 3;
                down.onComplete = [&s, bike, y0](DisplayObject&) { bob(s, bike, y0); };
                s.frame.tweens()->to(b2, down);
            };
            s.frame.tweens()->to(b, up);
        },
        1);
}

// Shared by OK and the back key. While OK is disabled or a close is under way, the call does
// nothing, so the frame is closed once however often the player presses.
void closeNow() {
    State& s = state();
    if (!showing(s) || s.closing || s.frame.isClosing()) return;
    auto ok = s.ok.lock();
    if (!ok || !ok->isEnabled) return;
    ok->isEnabled = false;
    // Set before the timers are cancelled, so that a bob step still to come sees it and starts no
    // new tween.
    s.closing = true;
    // The shine hangs on the parent and not on the dialog's group, so removing the group would
    // leave it on the screen.
    if (auto shine = s.shine.lock()) shine->removeSelf();
    if (auto* loops = s.frame.loops()) loops->clearAll();
    if (auto* timers = s.frame.timers()) timers->cancelAll();
    if (auto* backdrop = s.frame.backdrop()) backdrop->isVisible = false;
    s.frame.close();
}

void share() {
    State& s = state();
    Share::SheetShare sheet;
    sheet.message = s.shareMessage;
    const auto bike = ResultDialog::wholeNumber(SaveData::getZenriCurrentNo());
    // Bike 1012 gives rival12.png. Bikes outside that range, and a record that is no whole number,
    // give the title picture.
    sheet.picture = bike && *bike > 1000 && *bike <= 1000 + ChallengeList::RIVALS_PER_LAP
                        ? "images/rival/rival" + std::to_string(*bike - 1000) + ".png"
                        : std::string("images/title1_en.png");
    sheet.link = Share::link("share_url");
    sheet.onReport = [](const platform::ShareReport&) {
        GoogleAnalytics::sendEventEasyTracker("/button/twitter");
    };
    Share::showSheet(sheet);
}

void build(State& s, Group& parent, int b, int x) {
    Group& g = *s.frame.group();
    g.name = NAME;
    const int n = static_cast<int>(SaveData::getChallengeNo().toInt(1));
    const bool boss = SaveData::getIsBossClear().toInt(0) == 1;
    // Cities and pictures use the number within the lap, while rival names use the full number.
    // The second lap thus shows the first lap's places and pictures under its own rows of names.
    const int mb = lapNo(b), mx = lapNo(x);

    DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.1);
    const int k = regionPicture(ceilDiv6(lapNo(n)));
    DrawUtility::newImage(g, "bg_top" + std::to_string(k) + ".png", 0, -100, 0.65, 0.65)->name = "region";

    if (!boss) {
        coloured(g, city(mb) + "対決", 0, -305, 30, kBlue)->name = "duelHead";
        coloured(g, rivalName(s, b) + "に勝利！", 0, -255, 50, kRed)->name = "title";
        if (x <= ChallengeList::RIVAL_NUM) {
            coloured(g, "次回、" + city(mx) + "対決", 0, 50, 30, kBlue)->name = "nextLine";
            DrawUtility::newImage(g, "rival/rival" + std::to_string(mx) + ".png", -200, 115, 0.5, 0.5)->name =
                "nextPicture";
        } else {
            coloured(g, "次のステージは", 0, 50, 30, kBlue)->name = "nextLine";
        }
        coloured(g, x > ChallengeList::RIVAL_NUM ? "??????" : rivalName(s, x), 0, 115, 50, kRed)->name =
            "nextName";
        s.shareMessage = city(mb) + "で" + rivalName(s, b) + "に勝利！" + kInvitation;
    } else {
        // n is already the next challenge, so n - 1 is the boss just beaten. With six to a stop, n
        // = 7 names stop 1 as passed and stop 2 as next.
        const std::string stop = prefecture(s, ceilDiv6(n - 1));
        coloured(g, stop + "突破！", 0, -255, 50, kRed)->name = "title";
        coloured(g, "次のステージは", 0, 50, 30, kBlue)->name = "nextLine";
        // The first challenge of the second lap is announced by its own title, so this test has to
        // come before the general one.
        std::string next = n == ChallengeList::RIVALS_PER_LAP + 1 ? "真・全国への道"
                           : n < ChallengeList::RIVAL_NUM         ? prefecture(s, ceilDiv6(n))
                                                                  : "??????";
        coloured(g, next, 0, 115, 50, kRed)->name = "nextName";
        auto ticket = DrawUtility::newImage(g, "gacha_ticket.png", -210, -300, 3.5, 3.5);
        ticket->name = "ticket";
        TweenParams grow;
        grow.time = 1500;
        // The ticket starts at 3.5 times its size and shrinks to 0.9; outElastic makes it swing
        // around that size before it rests.
        grow.xScale = grow.yScale = 0.9;
        grow.easing = easing::outElastic;
        s.frame.tweens()->to(ticket, grow);
        s.shareMessage = stop + "突破！！" + kInvitation;
    }
    s.shareMessage += std::string("\r\n") + kSeasonLine + " #ヴェルカロ";

    DrawUtility::newImage(g, "winner_2.png", -70, -90, 1.4, 1.4);
    auto beaten = DrawUtility::newImage(g, "rival/rival" + std::to_string(mb) + ".png", -70, -95, 0.5, 0.5);
    beaten->rotation = -14;
    beaten->name = "beaten";
    DrawUtility::newImage(g, "winner_3.png", -70, -25, 0.8, 0.8);
    DrawUtility::newImage(g, "winner_1.png", 0, -175, 0.9, 0.9);

    const int64_t c = SaveData::getZenriCurrentNo().toInt(1);
    // The range test comes first, so the owned count is asked for bikes 2 to 9 alone.
    const bool owned = c >= 2 && c <= 9 && SaveData::getZenriHaveNo(static_cast<int>(c)).toInt(0) > 0;
    const auto bikeNo = ResultDialog::wholeNumber(SaveData::getZenriCurrentNo());
    // A record that is no whole number becomes 0 here, which bikePicture answers with the starter.
    auto bike = DrawUtility::newImage(g, bikePicture(bikeNo.value_or(0), owned), 110, -80, 1.2, 1.2);
    bike->rotation = -14;
    bike->name = "bike";
    bob(s, bike, bike->y);

    if (SystemUtility::isAndroid()) {
        auto ad = DrawUtility::newButton(g, "icon_ad1.png", 220, 200, 1, 1,
                                         [](DrawUtility::Button&) { Interstitial::show("wall", 0); });
        ad->name = "wall";
    }
    auto ok = DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 60, 270, 1, 1, 0, 0, 45,
                                         [](DrawUtility::Button& self) {
                                             if (self.isEnabled) closeNow();
                                         });
    ok->name = "ok";
    s.ok = ok;
    s.frame.addButton(ok);

    auto shine = DrawUtility::newImage(parent, "effect_shiny.png", 320, 480, 1.5, 1.5);
    shine->name = "shine";
    s.shine = shine;
    // The loop holds the shine weakly, so it neither keeps the picture alive nor turns one that
    // was removed.
    std::weak_ptr<Image> weakShine = shine;
    s.frame.loops()->add([weakShine](const FrameEvent&) {
        if (auto sh = weakShine.lock()) sh->rotation += 3 - SystemUtility::FPS_C();
    });

    auto shareButton =
        DrawUtility::newButton(g, "twitterbutton_72x72.png", -150, 270, 1, 1, [](DrawUtility::Button& self) {
            if (self.isEnabled) share();
        });
    shareButton->name = "share";
}

} // namespace

// The ranges do not overlap, so their order is free. Stops 1 and 2, those from 43 on and any
// number off the route fall through to 1.
int regionPicture(int p) {
    if (p >= 36 && p <= 42) return 3;
    if (p >= 15 && p <= 22) return 8;
    if (p >= 23 && p <= 27) return 7;
    if (p >= 11 && p <= 14) return 4;
    if ((p >= 3 && p <= 6) || (p >= 31 && p <= 35)) return 5;
    if ((p >= 7 && p <= 10) || (p >= 28 && p <= 30)) return 6;
    return 1;
}

// Bikes 2 to 9 show their own picture only when owned; the character bikes above 1000 ignore the
// flag. So 5 without ownership gives player1.png, and 1012 gives zenri12.png either way.
std::string bikePicture(int64_t c, bool owned) {
    if (c >= 2 && c <= 9) return owned ? "player" + std::to_string(c) + ".png" : "player1.png";
    if (c > 1000 && c <= 1000 + ChallengeList::RIVALS_PER_LAP)
        return "zenri/zenri" + std::to_string(c - 1000) + ".png";
    return "player1.png";
}

// Drops blanks inside the label as well as around it. The copy goes byte by byte, yet U+3000 takes
// three bytes in UTF-8 and can match only at the start of a character, so no other character is
// cut.
std::string city(int m) {
    const std::string* text = state().tables.cities.at(m);
    if (!text) return {};
    std::string out;
    const std::string& t = *text;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == ' ') {
            ++i;
        } else if (t.compare(i, 3, "\u3000") == 0) {
            i += 3;
        } else {
            out += t[i++];
        }
    }
    return out;
}

// When a dialog already shows, the new listener is dropped without being called, so a caller must
// not wait for its "closed".
void open(Group& parent, int b, int x, DialogListener listener) {
    State& s = state();
    if (showing(s)) {
        logLine("NextChallengeDialog: already showing; this opening is ignored");
        return;
    }
    // Must be cleared before build runs: after an earlier close the flag is still set, and bob
    // would return at once.
    s.closing = false;
    GoogleAnalytics::sendScreenEasyTracker("nextchallange_dialog/next/" + std::to_string(x));
    DialogStyle style;
    style.sendsWillClose = false;
    style.withTimers = true;
    // build adds the shine's turning to the loops without a null check, so this has to stay on.
    style.withLoops = true;
    s.frame.open(parent, style, std::move(listener),
                 [&s, &parent, b, x](DialogFrame&) { build(s, parent, b, x); });
    if (Group* g = s.frame.group()) SystemUtility::backKeyListener(*g, [] { closeNow(); });
}

bool isOpen() { return showing(state()); }

Group* group() {
    State& s = state();
    return showing(s) ? s.frame.group() : nullptr;
}

} // namespace NextChallengeDialog
