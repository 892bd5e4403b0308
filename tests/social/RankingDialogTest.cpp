/*
 * Tests the ranking dialog from its opening gates through fetching, the two period pages, renaming
 * and closing. The fixture runs the app's own client over a fake native extension: a test sets
 * what the extension answers and what the shared JovalinState holds, advances time by frames, then
 * reads the page from the recorded screen names and the display tree. Requests are polled once a
 * second, so a test stops just short of a tick, sets the answer and runs one more second.
 * JovalinState, the save record and the call log carry over between the cases of a loop unless it
 * resets them.
 */
#include "social/JovalinMessageDialog.hpp"
#include "social/JovalinRankingDialog.hpp"
#include "social/LodingDialog.hpp"

#include "app/Registrations.hpp"
#include "core/Toast.hpp"
#include "platform/ScrollView.hpp"
#include "platform/TextField.hpp"
#include "progression/ChallengeList.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/Social.hpp"
#include "support/AdSpies.hpp"
#include "support/FakePhone.hpp"

#include <optional>
#include <utility>

namespace {

using namespace chaintest;
using testsupport::FakeNativeExtension;
using testsupport::findNamed;
using Pair = std::pair<int, int>; // fetched, shown
namespace R = JovalinRankingDialog;

// One poll tick in frames. Running this many from a point between two ticks covers exactly one.
constexpr int kSecondFrames = 60;

// The ranking over a layer at the screen's origin, with the client the app installs, online on
// an Android phone, level 3 with a display name, and the recording extension under it.
class RankingDialogTest : public ChainDialogTest {
protected:
    // The app's services go in first, so that the two spies installed after them take their place.
    // Level 3 with a name is just enough to pass the gates, so a test that changes nothing opens
    // straight into the fetch.
    RankingDialogTest() {
        rt->device().platformName = "Android";
        rt->device().simulator = false;
        app::installServices();
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(screens));
        services::install<services::BannerAds>(std::make_unique<testsupport::BannerSpy>(ads));
        // toastShows searches this layer, so it has to exist before a toast can be checked.
        Toast::createLayer();
        online(true);
        SaveData::setLevel(3);
        displayName("ライダー");
    }
    // Initialised before the constructor body, which already uses it through online and
    // displayName.
    FakeNativeExtension& ext = FakeNativeExtension::install(*rt);

    services::Social& client() { return JovalinService::client(); }
    services::JovalinState& st() { return JovalinService::state(); }
    void online(bool yes) { ext.answerWith("getActiveNetworkInfo", yes ? 1.0 : 0.0); }
    void displayName(const std::string& name) { ext.answerWith("getDisplayName", name); }
    // The two halves come from different sides: fetched is an answer of the extension, shown is a
    // flag set on the client. In both, 2 is waiting, 1 is done and 0 is failed.
    void pair(Pair p) {
        ext.answerWith("getIsFetchRankings", double(p.first));
        client().setIsDispRankings(p.second);
    }
    // entries(3) gives ranks 1 to 3, scores 3000, 2000 and 1000, and ids f0 to f2. The sixth field
    // marks the player's own row and is 0 here; the last is the picture option.
    static std::vector<services::JovalinRankingEntry> entries(int n) {
        std::vector<services::JovalinRankingEntry> out;
        for (int i = 0; i < n; ++i)
            out.push_back({std::to_string(i + 1), std::to_string(1000 * (n - i)), "f" + std::to_string(i),
                           "友達" + std::to_string(i), "1", "0", "1", "1"});
        return out;
    }
    size_t count(const std::string& op) const { return ext.callsOf(op).size(); }
    // The opening tween has ended on return, so kTweenFrames of the first second are already used
    // up.
    void openRanking() {
        R::open(*layer, recorder());
        frames(kTweenFrames);
    }
    // Opened with the current period fetched and holding these rows.
    void openWithRows(int n) {
        openRanking();
        // Brings the total since opening to 59 frames, one before the first tick, so the answer
        // set next is the first the poll sees.
        frames(kSecondFrames - kTweenFrames - 1);
        pair({1, 1});
        // The rows must be in place before the tick, because {1, 1} makes it build the page from
        // them.
        st().JOVALIN_RANKING_CURRENT_LIST = entries(n);
        second();
        frames(kTweenFrames);
    }
    // The latest recorded screen without the ranking's prefix. Empty means no screen since the
    // last clear, which is how the tests recognise a fetch still running.
    std::string page() const {
        if (screens.empty()) return "";
        const std::string& s = screens.back();
        return s.rfind(R::SCREEN_PREFIX, 0) == 0 ? s.substr(std::string(R::SCREEN_PREFIX).size()) : s;
    }
    ScrollView* list() { return static_cast<ScrollView*>(findNamed(layer.get(), "rankingList")); }
    // 0 means either no list or a list without rows, so a check for an empty page needs the page
    // name beside it.
    size_t rowCount() {
        auto* l = list();
        return l ? l->content().numChildren() : 0;
    }
    // Null for a missing list, row or part, so a test can also assert that a part is absent.
    DisplayObject* inRow(size_t row, const std::string& name) {
        auto* l = list();
        if (!l || row >= l->content().numChildren()) return nullptr;
        return findNamed(l->content().child(row).get(), name);
    }
    std::string rowText(size_t row, const std::string& name) {
        auto* o = inRow(row, name);
        return o ? static_cast<Text*>(o)->text() : "";
    }
    TextField* field() { return static_cast<TextField*>(findNamed(layer.get(), "nameField")); }
    bool toastShows(const std::string& text) {
        std::vector<const Text*> all;
        collectTexts(*Toast::layer(), all);
        for (const auto* t : all)
            if (t->text() == text) return true;
        return false;
    }
    // The countdown texts in tree order, which the tests read as days, hours, minutes and seconds.
    Strings countdown() {
        Strings out;
        std::vector<const Text*> all;
        collectTexts(*layer, all);
        for (const auto* t : all)
            if (t->name == "countdown") out.push_back(t->text());
        return out;
    }
    void second() { frames(kSecondFrames); }
    // Waits out the closing tween, so the old dialog is gone before another one opens.
    void closeRanking() {
        R::close();
        frames(kTweenFrames);
    }
    Strings ads;
};

// The gates stop the player in the order network, switch, level, name. The display name is asked
// for before the level is judged: level 2 without a name shows the level page and still counts one
// request. Offline or switched off, the name is not asked for.
TEST_F(RankingDialogTest, TheGatesRunInOrderAndAskForTheNameBeforeTheLevel) {
    struct Case {
        const char* what;
        bool online;
        // The switch may hold a number or a text, and 0 means off in both forms.
        nlohmann::json on;
        int level;
        const char* name;
        const char* page; // empty: the opening fetch
        size_t nameAsks;
    } cases[] = {
        {"offline and off", false, 0, 5, "ライダー", R::Page::NO_NETWORK, 0},
        {"off", true, 0, 5, "ライダー", R::Page::STOPPED, 0},
        {"off as a text", true, "0", 5, "ライダー", R::Page::STOPPED, 0},
        {"level 2", true, "1", 2, "", R::Page::LEVEL, 1},
        {"level 3 without a name", true, 1, 3, "", R::Page::NO_NAME, 1},
        {"level 3 with NO_NAME", true, 1, 3, "NO_NAME", R::Page::NO_NAME, 1},
        {"level 3 with a name", true, 1, 3, "ライダー", "", 1},
    };
    const auto today = clock->localNow();
    SaveData::setInstallYear(today.year);
    SaveData::setInstallDay(today.yearDay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        online(c.online);
        SaveData::setIsJovalinOn(c.on);
        SaveData::setLevel(c.level);
        displayName(c.name);
        // The call log, screens and events outlive a dialog, so they are emptied before the next
        // one opens.
        ext.calls.clear();
        screens.clear();
        events.clear();
        openRanking();
        EXPECT_EQ(count("getDisplayName"), c.nameAsks);
        // The access update goes out whenever the phone is online, even if a gate then stops the
        // player.
        EXPECT_EQ(count("asyncUpdateUserAccessPage"), c.online ? 1u : 0u);
        const std::string wanted = c.page;
        // Every page has the title; the opening's fetch shows the bare panel.
        EXPECT_EQ(shows("ランキング"), !wanted.empty());
        EXPECT_EQ(page(), wanted);
        EXPECT_EQ(LodingDialog::isOpen(), wanted.empty());
        EXPECT_EQ(count("asyncFetchRankingCurrentWithStage"), wanted.empty() ? 1u : 0u);
        if (wanted.empty()) {
            EXPECT_EQ(platform::textOf(ext.callsOf("asyncFetchRankingCurrentWithStage")[0].args.at(0)),
                      "HiScore");
        }
        if (wanted == R::Page::LEVEL) {
            ASSERT_NE(textObject("レベル3以上で開放されます。"), nullptr);
            EXPECT_EQ(hue(*textObject("レベル3以上で開放されます。")), "red");
        }
        // The gate pages offer only the close button.
        if (!wanted.empty() && wanted != R::Page::NO_NAME) {
            EXPECT_EQ(findNamed(layer.get(), "rename"), nullptr);
            EXPECT_EQ(findNamed(layer.get(), "switch"), nullptr);
        }
        // The opening's overlay leaves the back key with the dialog.
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

TEST_F(RankingDialogTest, TheNamePageFillsInTheRecordsNameOrARivalsAndFadesItsFieldIn) {
    const auto table = ChallengeList::get("RIVALS");
    // Index 5 matches the random value scripted below, so the rival that fills the field is known
    // in advance.
    const std::string rival5 = std::get<ChallengeList::Rivals>(table).at(5)->name;
    struct Case {
        std::optional<std::string> record; // none: the default name
        std::string shown;
    } cases[] = {{std::nullopt, rival5}, {"NO_NAME", rival5}, {"ケン", "ケン"}};
    displayName("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Starts a fresh record, so a name stored by one case does not reach the next.
        SaveData::init();
        SaveData::setLevel(3);
        if (c.record) SaveData::setPlayerName(*c.record);
        rt->sideRandom().script({5});
        ads.clear();
        // Opened without openRanking, because the field's alpha of 0 can be seen only before the
        // opening tween runs.
        R::open(*layer, recorder());
        ASSERT_NE(field(), nullptr);
        EXPECT_DOUBLE_EQ(field()->alpha, 0);
        frames(kTweenFrames);
        EXPECT_DOUBLE_EQ(field()->alpha, 1);
        EXPECT_EQ(field()->text(), c.shown);
        EXPECT_EQ(ads, Strings{"banner hide"});
        EXPECT_TRUE(shows("名前は全角8文字(24バイト)までだよ"));
        EXPECT_NE(findNamed(layer.get(), "register"), nullptr);
        // A record with a real name needs no draw, so the scripted 5 may be left over; clearing it
        // keeps it out of later draws.
        rt->sideRandom().clearScript();
        closeRanking();
    }
}

TEST_F(RankingDialogTest, TheFieldKeepsWholeCharactersWithinTwentyFourBytes) {
    displayName("");
    openRanking();
    ASSERT_NE(field(), nullptr);
    // The tap gives the field the keyboard, which the commits below go through.
    tapCentre(*field());
    // The limit counts bytes but cuts between characters, and a kana takes three bytes in UTF-8.
    // Nine kana are 27 bytes and keep eight, which is 24. With ab in front, seven kana make 2 + 21
    // = 23 and an eighth would make 26, so one byte stays unused.
    struct Case {
        std::string typed, kept;
    } cases[] = {
        {std::string(25, 'a'), std::string(24, 'a')},
        {"あいうえおかきくけ", "あいうえおかきく"},
        {"abあいうえおかきく", "abあいうえおかき"},
    };
    for (const auto& c : cases) {
        field()->setText("");
        rt->keyboard().commit(c.typed);
        EXPECT_EQ(field()->text(), c.kept);
    }
    // Return gives the keyboard back.
    field()->submit();
    EXPECT_FALSE(rt->keyboard().isShown());
}

TEST_F(RankingDialogTest, TheFetchActsOnEachTickUntilItsPairOrThirtyTicks) {
    // In {fetched, shown} order: {2, 2} still waits for the service, {1, 2} has fetched but waits
    // for the rows, and {1, 1} is ready for the page.
    const Pair wait{2, 2}, fetched{1, 2}, ready{1, 1};
    struct Case {
        const char* what;
        std::vector<Pair> ticks;
        int rows;
        const char* outcome; // "waiting", "page" or "failed"
        // Requests for the number of rows. One goes out when a tick first sees {1, 2}; a poll that
        // sees {1, 1} straight away sends none.
        int sizeCalls;
    } cases[] = {
        {"fetched twice", {fetched, fetched}, 0, "waiting", 1},
        {"no rows", {fetched, ready}, 0, "page", 1},
        {"one row", {ready}, 1, "page", 0},
        {"twenty rows", {fetched, ready}, 20, "page", 1},
        {"fetch failed", {{0, 2}}, 0, "failed", 0},
        {"rows failed", {fetched, {1, 0}}, 0, "failed", 1},
        {"29 waits", std::vector<Pair>(29, wait), 0, "waiting", 0},
        {"30 waits", std::vector<Pair>(30, wait), 0, "failed", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list lives in shared state, so the rows of one case would otherwise show in the
        // next.
        st().JOVALIN_RANKING_CURRENT_LIST.clear();
        screens.clear();
        events.clear();
        openRanking();
        ext.calls.clear();
        frames(kSecondFrames - kTweenFrames - 1);
        // One pass is one tick. After 29 waits the overlay is still up; the 30th gives up with the
        // failure box.
        for (const Pair& p : c.ticks) {
            pair(p);
            if (p == ready) st().JOVALIN_RANKING_CURRENT_LIST = entries(c.rows);
            second();
        }
        EXPECT_EQ(count("getRankingCurrentWithStageSize"), static_cast<size_t>(c.sizeCalls));
        // A second {1, 2} must repeat neither request: the limit date, too, is asked for once.
        if (std::string(c.what) == "fetched twice") {
            EXPECT_EQ(count("getCurrentLimitDate"), 1u);
        }
        const std::string outcome = c.outcome;
        if (outcome != "waiting") frames(kTweenFrames);
        EXPECT_EQ(LodingDialog::isOpen(), outcome == "waiting");
        EXPECT_EQ(JovalinMessageDialog::isOpen(), outcome == "failed");
        EXPECT_EQ(page(), outcome == "page" ? R::Page::CURRENT : "");
        if (outcome == "page") {
            // A period without rows still gets its page, with a prompt and a fetch button in place
            // of the list's rows.
            EXPECT_EQ(rowCount(), static_cast<size_t>(c.rows));
            EXPECT_EQ(shows("ランキング取得しましょう"), c.rows == 0);
            EXPECT_EQ(findNamed(layer.get(), "fetch") != nullptr, c.rows == 0);
            EXPECT_NE(findNamed(layer.get(), "rename"), nullptr);
            EXPECT_NE(findNamed(layer.get(), "switch"), nullptr);
        }
        if (outcome != "waiting") {
            // Both flags go back to waiting after an outcome; a leftover 1 or 0 would settle the
            // next request on its first tick.
            EXPECT_EQ(st().isFetchRankings, 2);
            EXPECT_EQ(st().isDispRankings, 2);
        }
        if (outcome == "failed") {
            EXPECT_TRUE(shows(R::FETCH_FAILED));
            // The box holds the back key; then the dialog has it again.
            backKey();
            frames(kTweenFrames);
            EXPECT_FALSE(JovalinMessageDialog::isOpen());
            EXPECT_TRUE(R::isOpen());
        }
        closeRanking();
        // One more second would bring out a second closed event from a poll that outlived its
        // dialog.
        second();
        EXPECT_EQ(events, Strings{"closed"});
    }
}

TEST_F(RankingDialogTest, APeriodEndIsReadAtItsOwnOffset) {
    // A readable text has a T or t, two-digit fields that form a real date and time, and an offset
    // such as Z, +09:00 or -0400; a fraction of a second is dropped. 08:00 at +09:00 is 23:00 UTC
    // the day before, so its epoch lies 9 * 3600 = 32400 below that of the same text with Z.
    // Without an offset the moment is not fixed, and the text is refused.
    struct Case {
        const char* text;
        // No value for a text that cannot be read; the page then leaves its countdown out.
        std::optional<int64_t> epoch;
    } cases[] = {
        {"2015-06-08T08:00:00.03-0400", 1433764800}, // 12:00 UTC
        {"2027-01-02T08:00:00+09:00", 1798844400},
        {"2027-01-02T08:00:00Z", 1798876800},
        {"2027-01-02t08:00:00.5Z", 1798876800},
        {"2027-01-02 08:00:00Z", std::nullopt},
        {"", std::nullopt},
        {"2027-01-02T08:00:00", std::nullopt},
        {"2027-01-02T08:00:00.03", std::nullopt},
        {"2027-13-02T08:00:00Z", std::nullopt},
        {"2027-02-30T08:00:00Z", std::nullopt},
        {"2027-01-02T24:00:00Z", std::nullopt},
        {"2027-01-02T8:00:00Z", std::nullopt},
        {"2027-01-02T08:00:00.Z", std::nullopt},
        {"2027-01-02T08:00:00+09", std::nullopt},
        {"2027-01-02T08:00:00+0900x", std::nullopt},
        {"2027-01-02T08:00:00Zx", std::nullopt},
        {"2027/01/02T08:00:00Z", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(R::makeTimeStamp(c.text), c.epoch);
    }
}

// The time is split from the largest unit down and padded to two places with a space. The last
// case is 909059 seconds: 10 days leave 45059, 12 hours leave 1859, and that is 30 minutes and 59
// seconds. Past the end the fields stay at 0 instead of going negative.
TEST_F(RankingDialogTest, TheCountdownFieldsComeFromTheTimeLeftAndStopAtZero) {
    const int64_t end = 1798876800;
    struct Case {
        // Seconds left until the end, negative once the period is over.
        int64_t before;
        Strings shown;
    } cases[] = {
        {29 * 60 + 45, {" 0日", " 0時間", "29分", "45秒"}},
        {0, {" 0日", " 0時間", " 0分", " 0秒"}},
        {-3600, {" 0日", " 0時間", " 0分", " 0秒"}},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, {" 2日", " 3時間", " 4分", " 5秒"}},
        {10 * 86400 + 12 * 3600 + 30 * 60 + 59, {"10日", "12時間", "30分", "59秒"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const auto texts = R::countdownTexts(end, end - c.before);
        EXPECT_EQ(Strings(texts.begin(), texts.end()), c.shown);
    }
}

TEST_F(RankingDialogTest, TheCurrentPageCountsDownEachSecondAndThePreviousOneHasEnded) {
    // The virtual clock starts at 2027-01-01 00:00:00 UTC.
    st().currentRankingTimeLimit = "2027-01-01T00:30:45Z";
    // The epoch of the limit above: 1798761600 at the clock's start plus 30 * 60 + 45 = 1845.
    const int64_t end = 1798763445;
    // Takes the expected texts from the clock at the moment of the call, so the check needs no
    // fixed number of elapsed frames.
    auto now = [&] {
        const auto t = R::countdownTexts(end, clock->epochSeconds());
        return Strings(t.begin(), t.end());
    };
    openWithRows(2);
    EXPECT_TRUE(shows("残り時間"));
    ASSERT_EQ(countdown().size(), 4u);
    EXPECT_EQ(countdown()[0], " 0日");
    EXPECT_EQ(countdown()[1], " 0時間");
    // Opening took two to three seconds of the 30:45, so the minutes still read 30. The seconds
    // are left to the refresh check.
    EXPECT_EQ(countdown()[2], "30分");
    // Each refresh, within a second of the last, shows the time left at that moment.
    for (int refresh = 0; refresh < 2; ++refresh) {
        // Overwrites the fields with a question mark, so the next text written by the timer can be
        // told from the old one.
        std::vector<const Text*> all;
        collectTexts(*layer, all);
        for (const auto* t : all)
            if (t->name == "countdown") const_cast<Text*>(t)->setText("?");
        int waited = 0;
        // Ends after 61 frames when no refresh comes, so the check below fails and the loop does
        // not hang.
        while (countdown()[3] == "?" && waited <= kSecondFrames) {
            frames(1);
            ++waited;
        }
        EXPECT_LE(waited, kSecondFrames);
        EXPECT_EQ(countdown(), now());
    }
    // A period end that cannot be read: the rows without a countdown.
    closeRanking();
    st().currentRankingTimeLimit = "2027-01-01 00:30:45";
    openWithRows(2);
    EXPECT_EQ(rowCount(), 2u);
    EXPECT_FALSE(shows("残り時間"));
    EXPECT_TRUE(countdown().empty());
    // The previous period, already held.
    st().JOVALIN_RANKING_PREVIOUS_LIST = entries(3);
    // The list was filled beforehand, so the switch shows the page at once, without a fetch.
    ASSERT_TRUE(tapNamed("switch"));
    EXPECT_EQ(page(), R::Page::PREVIOUS);
    EXPECT_TRUE(shows("残り時間"));
    EXPECT_TRUE(shows("終了しました"));
    EXPECT_EQ(rowCount(), 3u);
}

TEST_F(RankingDialogTest, RanksReadAsEnglishOrdinals) {
    // The last two digits come first: 11, 12 and 13 take th, so 111 is 111th, while 21 is 21st and
    // 101 is 101st. A rank that is no positive whole number shows __ for its digits.
    struct Case {
        const char* rank;
        const char* label;
    } cases[] = {
        {"0", "__th"},    {"1", "1st"},     {"2", "2nd"},   {"3", "3rd"},   {"4", "4th"},    {"11", "11th"},
        {"12", "12th"},   {"13", "13th"},   {"21", "21st"}, {"22", "22nd"}, {"23", "23rd"},  {"111", "111th"},
        {"112", "112th"}, {"101", "101st"}, {"", "__th"},   {"x", "__th"},  {"1.5", "__th"}, {"-1", "__th"},
    };
    for (const auto& c : cases) EXPECT_EQ(R::rankLabel(c.rank), c.label) << c.rank;
}

TEST_F(RankingDialogTest, APictureChoiceOutsideTheBikesAndRivalsShowsTheFirstBike) {
    // 1 to 9 pick player1 to player9, and 1001 to 1288 pick zenri1 to zenri288 by taking off 1000,
    // so 1005 gives zenri5. The neighbours 0, 10, 1000 and 1289 fall back to player1, as do texts
    // that are no whole number, so ../x does not end up in a path.
    struct Case {
        const char* option;
        const char* picture;
    } cases[] = {
        {"1005", "zenri/zenri5.png"}, {"1001", "zenri/zenri1.png"}, {"1288", "zenri/zenri288.png"},
        {"7", "player7.png"},         {"1", "player1.png"},         {"9", "player9.png"},
        {"nomal", "player1.png"},     {"", "player1.png"},          {"0", "player1.png"},
        {"10", "player1.png"},        {"1000", "player1.png"},      {"1289", "player1.png"},
        {"x", "player1.png"},         {"7.5", "player1.png"},       {"../x", "player1.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(R::optionPicture(c.option), c.picture) << c.option;
}

TEST_F(RankingDialogTest, ARowShowsRankPictureNameAndScoreAndTheOwnRowIsRed) {
    // The service's name comes into the record, which the own row shows.
    displayName("ジブン");
    ASSERT_TRUE(rt->files().write("id_f0.png", "not read here"));
    openRanking();
    frames(kSecondFrames - kTweenFrames - 1);
    pair({1, 1});
    auto rows = entries(3);
    rows[0].score = "12345";
    // The 1 in the sixth field makes this the own row. Its given name gives way to the record's
    // name, and x is a score that cannot be read.
    rows[1] = {"21", "x", "f1", "名前", "1", "1", "1", "1005"};
    // Without a friend name the row gets no name object at all, not an empty text.
    rows[2].friendName.clear();
    rows[2].option = "7";
    st().JOVALIN_RANKING_CURRENT_LIST = rows;
    second();
    ASSERT_EQ(rowCount(), 3u);
    EXPECT_EQ(rowText(0, "rank"), "1st");
    EXPECT_EQ(rowText(0, "score"), "12,345点");
    EXPECT_EQ(rowText(0, "name"), "友達0");
    // The picture file for id f0 exists, so it wins over the option, which would have given
    // player1.png.
    EXPECT_EQ(static_cast<Image*>(inRow(0, "picture"))->file(), "id_f0.png");
    EXPECT_EQ(hue(*static_cast<Text*>(inRow(0, "name"))), "black");
    // The own row: the record's name, all red; a score that is no whole number reads 0.
    EXPECT_EQ(rowText(1, "rank"), "21st");
    EXPECT_EQ(rowText(1, "name"), "ジブン");
    EXPECT_EQ(rowText(1, "score"), "0点");
    for (const char* part : {"rank", "name", "score"})
        EXPECT_EQ(hue(*static_cast<Text*>(inRow(1, part))), "red") << part;
    EXPECT_EQ(imageName(*inRow(1, "picture")), "zenri/zenri5.png");
    EXPECT_EQ(inRow(2, "name"), nullptr);
    // There is no picture file for f2, so its option 7 decides.
    EXPECT_EQ(imageName(*inRow(2, "picture")), "player7.png");
    EXPECT_DOUBLE_EQ(inRow(1, "rank")->y - inRow(0, "rank")->y, R::ROW_HEIGHT);
    EXPECT_TRUE(list()->options().horizontalScrollDisabled);
}

TEST_F(RankingDialogTest, SwitchingBackAndForthAsksForThePreviousPeriodOnce) {
    openWithRows(2);
    // Cleared after the opening's fetch, so the counts below speak for the switches alone.
    ext.calls.clear();
    ASSERT_TRUE(tapNamed("switch")); // to the previous period, not held yet
    EXPECT_TRUE(LodingDialog::isOpen());
    // Stops a few frames short of the fetch's first tick, so the next second covers just that one.
    frames(kSecondFrames - 3);
    pair({1, 2});
    second();
    EXPECT_EQ(count("getRankingPreviousWithStageSize"), 1u);
    pair({1, 1});
    st().JOVALIN_RANKING_PREVIOUS_LIST = entries(4);
    second();
    frames(kTweenFrames);
    EXPECT_EQ(page(), R::Page::PREVIOUS);
    EXPECT_EQ(rowCount(), 4u);
    // Both lists are held by now, so this switch and the next change the page straight away and
    // send nothing.
    ASSERT_TRUE(tapNamed("switch"));
    EXPECT_EQ(page(), R::Page::CURRENT);
    EXPECT_EQ(rowCount(), 2u);
    ASSERT_TRUE(tapNamed("switch"));
    EXPECT_EQ(page(), R::Page::PREVIOUS);
    EXPECT_EQ(count("asyncFetchRankingPreviousWithStage"), 1u);
    EXPECT_EQ(count("asyncFetchRankingCurrentWithStage"), 0u);
    EXPECT_FALSE(LodingDialog::isOpen());
}

TEST_F(RankingDialogTest, TheBackKeyDuringASwitchsFetchClosesOnlyTheOverlay) {
    openWithRows(1);
    ASSERT_TRUE(tapNamed("switch"));
    ASSERT_TRUE(LodingDialog::isOpen());
    // A switch's overlay takes the back key itself, unlike the opening's, where the key closes the
    // dialog.
    backKey();
    frames(kTweenFrames);
    EXPECT_FALSE(LodingDialog::isOpen());
    EXPECT_TRUE(R::isOpen());
    EXPECT_TRUE(events.empty());
    // The wait went on: its result still shows its page.
    pair({1, 1});
    st().JOVALIN_RANKING_PREVIOUS_LIST = entries(2);
    second();
    EXPECT_EQ(page(), R::Page::PREVIOUS);
    // Then the key is the dialog's again.
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
}

TEST_F(RankingDialogTest, RegisteringANameKeepsItInTheRecordWhateverTheServiceAnswers) {
    struct Case {
        const char* what;
        // What the extension answers on successive ticks: 2 waits, 1 is done, 0 is refused. Thirty
        // waits count as a failure, as with a fetch.
        std::vector<int> answers;
        bool done;
    } cases[] = {
        {"registered", {2, 1}, true},
        {"refused", {0}, false},
        {"30 waits", std::vector<int>(30, 2), false},
    };
    // The gate goes by the service's name, so an empty answer brings the name page back in each
    // case even though the record already holds a name.
    displayName("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With no rows held, success leads to the empty current page and its prompt, and no fetch
        // is started.
        st().JOVALIN_RANKING_CURRENT_LIST.clear();
        screens.clear();
        openRanking();
        ASSERT_NE(field(), nullptr);
        field()->setText("ミナト");
        ext.calls.clear();
        const int64_t saves = SaveData::saveCount();
        ASSERT_TRUE(tapNamed("register"));
        // The name is stored with a single save before the service has answered, so a refusal does
        // not lose it.
        EXPECT_EQ(SaveData::getPlayerName().asText(), "ミナト");
        EXPECT_EQ(SaveData::saveCount(), saves + 1);
        const auto sent = ext.callsOf("asyncUpdateDisplayName");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(platform::textOf(sent[0].args.at(0)), "ミナト");
        EXPECT_TRUE(LodingDialog::isOpen());
        frames(kSecondFrames - 3);
        for (int a : c.answers) {
            ext.answerWith("getIsUpdateDisplayName", double(a));
            second();
        }
        EXPECT_TRUE(toastShows(c.done ? R::NAME_DONE : R::NAME_FAILED));
        // Back to waiting, so this answer does not decide the next registration.
        EXPECT_EQ(st().isUpdateDisplayName, 2);
        EXPECT_EQ(page(), c.done ? R::Page::CURRENT : R::Page::NO_NAME);
        EXPECT_EQ(shows("ランキング取得しましょう"), c.done);
        // A failure stays on the name page and keeps the field for another try.
        EXPECT_EQ(field() != nullptr, !c.done);
        EXPECT_EQ(count("asyncFetchRankingCurrentWithStage"), 0u);
        EXPECT_EQ(SaveData::getPlayerName().asText(), "ミナト");
        frames(kTweenFrames);
        EXPECT_FALSE(LodingDialog::isOpen());
        closeRanking();
        // The refused case and the timeout expect the same toast, so one left on screen would
        // satisfy the next check by itself.
        frames(120); // the toast goes
    }
}

TEST_F(RankingDialogTest, TheRenameButtonLeadsToTheNamePage) {
    openWithRows(1);
    ASSERT_TRUE(tapNamed("rename"));
    // The service knows a name here, so it is the button and not the gate that leads to this page.
    EXPECT_EQ(page(), R::Page::NO_NAME);
    EXPECT_NE(field(), nullptr);
    EXPECT_TRUE(countdown().empty());
}

TEST_F(RankingDialogTest, ClosingMidRequestStopsItsWaitAndClosesOnce) {
    openRanking();
    ASSERT_TRUE(LodingDialog::isOpen());
    auto* group = findNamed(layer.get(), R::NAME);
    ASSERT_NE(group, nullptr);
    // The raw pointer is good only while the dialog exists. The weak one lets the test look at the
    // closing group without keeping it alive.
    std::weak_ptr<DisplayObject> weak = group->shared_from_this();
    // Closing is asked for three times, by the button, a direct call and the back key, and may
    // give one event in total.
    ASSERT_TRUE(tapNamed("close"));
    R::close();
    backKey();
    frames(kTweenFrames - 1);
    // Just before the tween's end the group has shrunk to about half and faded out. If it is
    // already gone, the checks are skipped.
    if (auto g = weak.lock()) {
        EXPECT_NEAR(g->xScale, 0.5, 0.01);
        EXPECT_NEAR(g->alpha, 0, 0.01);
    }
    frames(2);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
    ext.calls.clear();
    // In a running fetch {1, 2} would ask for the number of rows on the next tick, so the absence
    // of that call shows that the poll has stopped.
    pair({1, 2});
    second();
    second();
    EXPECT_EQ(count("getRankingCurrentWithStageSize"), 0u);
    EXPECT_TRUE(screens.empty());
    // Closing a dialog that is no longer open must add no event.
    R::close();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
}

} // namespace
