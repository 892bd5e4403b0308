/*
 * Tests the local score boards, their overlay, the desktop game centre that feeds them and the
 * analytics log. The boards keep results in a file under the fixture's folder, so the tests write
 * or read that file directly and use restart() to force a fresh load. What the overlay shows is
 * read back by walking the stage for text nodes, and one test draws it into a software canvas and
 * samples pixels. Game centre callbacks are collected in a list and arrive as frames are stepped.
 * The Sink fixture adds an AnalyticsSink on the same runtime and parses its log one JSON line at a
 * time.
 */
#include "platform/LocalBoards.hpp"
#include "platform/AnalyticsSink.hpp"
#include "platform/Font.hpp"
#include "platform/GameCenter.hpp"
#include "platform/Render.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;

class Boards : public testsupport::HeadlessTest {
protected:
    Boards() : HeadlessTest({.log = KeepLog}) {}
    LocalBoards& boards() { return rt->localBoards(); }
    std::string file(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // Held in a std::function so that it can call itself for nested groups. The type() checks
        // come first because the static_casts below them do no checking of their own.
        std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
            if (o.type() == NodeType::Text) out.push_back(static_cast<const Text&>(o).text());
            if (o.type() == NodeType::Group)
                for (auto& c : static_cast<const Group&>(o).children()) walk(*c);
        };
        walk(rt->stage());
        return out;
    }
    bool shows(const std::string& text) const {
        auto t = texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST_F(Boards, KeepTheBestPerBoardAndSurviveARestart) {
    EXPECT_FALSE(boards().submit("score", 10)) << "no local player before sign-in";
    EXPECT_FALSE(boards().unlock("itumo500"));
    boards().signIn();
    // A lower score is still accepted: 300, 1200 and 800 each return true, and the best stays at
    // 1200.
    for (int64_t v : {300, 1200, 800}) EXPECT_TRUE(boards().submit("score", v));
    EXPECT_TRUE(boards().submit("distance", 2300));
    // Unlocking itumo500 a second time also succeeds but adds no second entry; the list keeps the
    // order of first unlocks.
    for (auto id : {"itumo500", "collabo1000", "itumo500"}) EXPECT_TRUE(boards().unlock(id));
    EXPECT_EQ(boards().best("score"), 1200);

    restart();
    EXPECT_FALSE(boards().signedIn()) << "signed in once per process";
    // Results can be read without signing in; it is submit() and unlock() that need the local
    // player.
    EXPECT_EQ(boards().best("score"), 1200);
    EXPECT_EQ(boards().best("distance"), 2300);
    EXPECT_FALSE(boards().best("hiscore"));
    EXPECT_EQ(boards().unlocked(), (std::vector<std::string>{"itumo500", "collabo1000"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "game_service.json.tmp"));
}

TEST_F(Boards, ADamagedFileIsLoggedOnceAndReadAsEmpty) {
    const char* damaged[] = {
        "{\"boards\": {\"score\": 12",                                           // cut short
        "[1, 2]",                                                                // not an object
        "{\"boards\": {\"score\": \"12\"}, \"achievements\": []}",               // a text for a number
        "{\"boards\": {\"score\": 1.5}, \"achievements\": []}",                  // a fraction
        "{\"boards\": {}, \"achievements\": [\"itumo500\", 7]}",                 // a number for an id
        "{\"boards\": {\"score\": 18446744073709551615}, \"achievements\": []}", // past int64
        "{\"achievements\": []}",                                                // no boards
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeFile(LocalBoards::FILE, text);
        // The restart makes the boards load the text just written. The log is emptied after it,
        // and the log-once memory is reset so that each damaged text can be reported anew.
        restart();
        log.clear();
        resetLogOnce();
        EXPECT_FALSE(boards().best("score"));
        EXPECT_TRUE(boards().unlocked().empty());
        // A third read of the same damaged file; the count of one below shows that reads after the
        // first stay quiet.
        boards().unlocked();
        EXPECT_EQ(loggedWith("damaged"), 1u);
        // The next result makes a sound file again.
        boards().signIn();
        boards().submit("distance", 40);
        // Parsing with exceptions off turns bad text into a discarded value, so a broken file
        // fails the is_object() check instead of throwing.
        auto doc = nlohmann::json::parse(file(LocalBoards::FILE), nullptr, false);
        ASSERT_TRUE(doc.is_object());
        EXPECT_EQ(doc["boards"]["distance"], 40);
    }
}

TEST_F(Boards, TheOverlayListsAndATapOrTheBackKeyClosesIt) {
    boards().signIn();
    boards().submit("score", 51234);
    boards().submit("distance", 2300);
    for (auto id : {"itumo500", "itumo1000", "collabo500"}) boards().unlock(id);
    bool exited = false;
    // The flag is or-ed, so an Exit event stays recorded whatever events follow it.
    rt->addSystemListener([&](const SystemEvent& e) { exited |= e.type == SystemEventType::Exit; });

    boards().show(LocalBoards::Screen::Leaderboards);
    EXPECT_TRUE(shows("Leaderboards"));
    EXPECT_TRUE(shows("score"));
    EXPECT_TRUE(shows("51234"));
    EXPECT_TRUE(shows("2300"));
    rt->queueTouch(TouchPhase::Began, 320, 700);
    rt->queueTouch(TouchPhase::Ended, 320, 700);
    frames(1);
    EXPECT_FALSE(boards().isShowing());
    EXPECT_FALSE(shows("51234"));

    boards().show(LocalBoards::Screen::Achievements);
    EXPECT_TRUE(shows("3 / 40"));
    EXPECT_TRUE(shows("collabo500"));
    // The runtime gives the back key to the showing overlay first. If it fell through, the Exit
    // listener above would set the flag.
    rt->queueKey("back", KeyPhase::Down);
    rt->queueKey("back", KeyPhase::Up);
    frames(1);
    EXPECT_FALSE(boards().isShowing());
    EXPECT_FALSE(shows("collabo500"));
    EXPECT_FALSE(exited) << "the back key went to the overlay, not to leaving the game";
}

TEST_F(Boards, TheOverlayDrawsAboveTheScene) {
    // The canvas needs real fonts to draw the title whose pixels are counted below.
    ASSERT_TRUE(installMediaBackends(rt->settings())) << "the default font is needed";
    auto scene = make<Rect>(&rt->sceneLayer(), 640, 960);
    scene->x = 320, scene->y = 480;
    // A full-screen red scene: wherever the overlay failed to cover it, the red channel would be
    // far above the limit of 40.
    scene->fill = {1, 0, 0, 1};
    boards().signIn();
    boards().submit("score", 51234);
    boards().submit("distance", 2300);
    boards().show(LocalBoards::Screen::Leaderboards);
    SoftwareCanvas canvas(640, 960, fonts());
    ASSERT_TRUE(canvas.ok());
    canvas.draw(rt->stage());
    // Kept beside the test binary for a look at it.
    canvas.savePng("local_boards_overlay.png");
    Pixel corner = canvas.pixel(10, 10);
    EXPECT_LT(corner.r, 40) << "the scene's red is covered";
    // Counts bright pixels in a window of 280 by 40 around the title. More than 200 of the 11200
    // must be bright, which an empty panel would not give.
    int ink = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 180; x < 460; ++x) ink += canvas.pixel(x, y).r > 200;
    EXPECT_GT(ink, 200) << "the title is drawn";

    // Ten steps from 500 to 5000 for two groups make 20 ids, and mervane500 makes the 21 that the
    // overlay must show.
    for (int step = 500; step <= 5000; step += 500)
        for (auto group : {"itumo", "collabo"}) boards().unlock(group + std::to_string(step));
    boards().unlock("mervane500");
    boards().show(LocalBoards::Screen::Achievements);
    canvas.draw(rt->stage());
    canvas.savePng("local_boards_achievements.png");
    EXPECT_TRUE(shows("21 / 40"));
    uninstallFonts();
}

TEST_F(Boards, TheDesktopGameCenterAnswersOnTheNextFrame) {
    auto& gc = rt->gameCenter();
    std::vector<std::string> heard;
    // Builds a callback that adds its label and the outcome to one shared list, so the list shows
    // the order of replies as well as their results. The label is kept as a pointer, which is fine
    // for string literals.
    auto note = [&](const char* what) {
        return [&heard, what](const GameCenterResult& r) {
            heard.push_back(std::string(what) + (r.error ? ":error" : ":ok"));
        };
    };
    gc.loadLocalPlayer(note("player"));
    gc.setHighScore("com.tessmark.velkarozevrace.hiscore", 70, note("score"));
    frames(1);
    // Both earlier requests were made before init and fail. The init reply is missing from the
    // first check because it waits for the next frame.
    gc.init("gamecenter", note("init"));
    EXPECT_EQ(heard, (std::vector<std::string>{"player:error", "score:error"}));
    frames(1);
    gc.loadLocalPlayer(note("player"));
    gc.setHighScore("com.tessmark.velkarozevrace.hiscore", 90, note("score"));
    gc.unlockAchievement("itumo500", 100, true, note("unlock"));
    // Half-way progress does not unlock: itumo1000 at 50 is absent from the list below, while
    // itumo500 at 100 is there. The empty callback shows that a caller may leave it out.
    gc.unlockAchievement("itumo1000", 50, true, {});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"player:error", "score:error", "init:ok", "player:ok",
                                               "score:ok", "unlock:ok"}));
    EXPECT_EQ(boards().best("com.tessmark.velkarozevrace.hiscore"), 90);
    EXPECT_EQ(boards().unlocked(), std::vector<std::string>{"itumo500"});
    gc.showAchievements();
    EXPECT_TRUE(shows("1 / 40"));
    gc.showLeaderboards("AllTime");
    EXPECT_TRUE(shows("Leaderboards"));
    EXPECT_FALSE(shows("1 / 40")) << "one overlay at a time";
}

class Sink : public Boards {
protected:
    std::vector<nlohmann::json> lines(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::istringstream in(file(name));
        // A line that is not valid JSON becomes a discarded value in its place, so it still counts
        // and cannot throw out of the test.
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l, nullptr, false));
        return out;
    }
    // Built after the base fixture, whose constructor must already have made the runtime that is
    // dereferenced here.
    AnalyticsSink sink{*rt};
};

TEST_F(Sink, KeepsEverySendInOrderOnlyWhenTheSettingNamesAFile) {
    sink.send("screen", "title");
    // Until the setting names a file, a send leaves nothing on disk, and the "title" event is not
    // kept for later either.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    rt->settings().set("analytics_log", "analytics.log");
    sink.send("screen", "option_dialog");
    sink.send("event", "/button/twitter");
    // Holds a quote, a line break and a byte that is not valid UTF-8. The break has to be escaped
    // or the entry would split in two lines; the byte 0xff comes back as the replacement
    // character, bytes ef bf bd.
    sink.send("event", "name \"quoted\"\nwith a break \xff");
    auto got = lines("analytics.log");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]["kind"], "screen");
    EXPECT_EQ(got[0]["name"], "option_dialog");
    EXPECT_EQ(got[1]["kind"], "event");
    EXPECT_EQ(got[1]["name"], "/button/twitter");
    EXPECT_EQ(got[2]["name"], "name \"quoted\"\nwith a break \xef\xbf\xbd");
    // No frame runs between the send and this check, so the virtual clock still shows the time
    // that was written.
    EXPECT_EQ(got[0]["t"], clock->epochSeconds());
}

TEST_F(Sink, MovesTheFileAsidePastOneMegabyte) {
    rt->settings().set("analytics_log", "a.log");
    const std::string name(200, 'n');
    size_t sends = 0;
    while (!std::filesystem::exists(dir / "a.log.1")) {
        sink.send("event", name);
        // Bounds the loop if the file is never moved aside; 10000 names of 200 bytes are already
        // 2,000,000 bytes.
        ASSERT_LT(++sends, 10000u);
    }
    EXPECT_LE(std::filesystem::file_size(dir / "a.log.1"), AnalyticsSink::MAX_BYTES);
    // One entry is a 200-byte name plus a little JSON, under 300 bytes. Being within 300 of the
    // limit means the file was filled until the next entry no longer fitted.
    EXPECT_GT(std::filesystem::file_size(dir / "a.log.1"), AnalyticsSink::MAX_BYTES - 300);
    EXPECT_EQ(lines("a.log").size(), 1u);
    // The send that would have passed the limit starts the new file. One line there plus those in
    // the moved file add up to every send, so none was lost.
    EXPECT_EQ(lines("a.log.1").size() + 1, sends);
}

TEST_F(Sink, RefusesANameOutsideTheDocumentsFolderOrALink) {
    std::filesystem::create_directory(dir / "sub");
    // Even a plain subfolder of the documents and a name that merely contains two dots are
    // refused.
    for (const char* name : {"../outside.log", "..", "sub/a.log", "/tmp/velkaro-analytics.log", "a..log"}) {
        SCOPED_TRACE(name);
        rt->settings().set("analytics_log", name);
        sink.send("screen", "title");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "outside.log"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/velkaro-analytics.log"));
    // Five refused names, one log line: the message is given once and not once per name.
    EXPECT_EQ(loggedWith("analytics_log must name"), 1u);

    writeFile("target.txt", "kept\n");
    std::filesystem::create_symlink(dir / "target.txt", dir / "link.log");
    rt->settings().set("analytics_log", "link.log");
    sink.send("screen", "title");
    // The link sits inside the documents folder under an acceptable name, yet its target must not
    // gain a line.
    EXPECT_EQ(file("target.txt"), "kept\n");
    EXPECT_EQ(loggedWith("cannot write link.log"), 1u);
}

} // namespace
