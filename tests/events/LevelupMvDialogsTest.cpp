// The level-up animations: the runner's ride, the panel at one second, the back key held until
// then, the before-and-after lines, and the shares.
#include "events/LevelupRig.hpp"

namespace {

using namespace leveluptest;

// Each row pairs a dialog with the save that it opens on. The text before the arrow is one below
// the recorded level: Solvick saved at 1 reads 0 -> 1.
struct Member {
    const char* name;
    int bike;
    int level; // already raised
    const char* levelBefore;
    const char* levelAfter; // red, after the black text; empty when one black line
    const char* bonus;
    const char* closer;
};

constexpr Member kMembers[] = {
    {"VostrelLevelupMvDialog", 6, 2, "ゼンリレベル 1  ->  ", "2", "土鍋ボーナス 10%  ->  ", "ok"},
    {"SolvickLevelupMvDialog", 7, 1, "ゼンリレベル 0  ->  ", "1", "スコアボーナス 0%  ->  ", "close"},
    {"WumbelLevelupMvDialog", 8, 2, "ゼンリレベル 1  ->  2", "", "獲得でか玉 10% ->  20%アップ", "close"},
};

TEST(LevelupAnimation, TheRunnerRidesAndThePanelComesAtOneSecond) {
    for (const auto& m : kMembers) {
        SCOPED_TRACE(m.name);
        LevelupRig rig;
        rig.record(m.bike, m.level, 0);
        // Opened straight through the registry, because rig.open would run 36 frames and the start
        // of the ride could not be checked.
        ASSERT_TRUE(ScreenRegistry::open(m.name, *rig.layer, {},
                                         [&rig](const DialogEvent& e) { rig.events.push_back(e.name); }));
        auto* runner = rig.named("runner");
        ASSERT_NE(runner, nullptr);
        // The dialog's group carries the registry name. It starts transparent and is fully opaque
        // by frame 12.
        auto* group = rig.named(m.name);
        EXPECT_DOUBLE_EQ(group->alpha, 0);
        EXPECT_DOUBLE_EQ(runner->xScale, 0.96);
        // Positions by frame at 60 a second: each 12 frames (200 ms) the runner moves 200 in x,
        // and y reaches 100 at the middle of the ride, frame 24.
        struct At {
            int frames;
            double x, y;
        } path[] = {{0, -380, 240}, {12, -180, 240}, {24, 20, 100}, {36, 220, 240}, {48, 420, 240}};
        int done = 0;
        for (const auto& p : path) {
            if (p.frames == 36) {
                // At 500 ms the back key does nothing.
                rig.frames(30 - done);
                rig.backKey();
                // backKey ran a frame of its own: 24 + 6 + 1 = 31, which leaves 5 frames to reach
                // 36. Counting only 30 would put the later positions one frame off.
                done = 31;
            }
            rig.frames(p.frames - done);
            done = p.frames;
            EXPECT_NEAR(runner->x, p.x, 1e-6) << p.frames;
            EXPECT_NEAR(runner->y, p.y, 1e-6) << p.frames;
            if (p.frames == 12) {
                EXPECT_DOUBLE_EQ(group->alpha, 1);
            }
            if (p.frames == 24) {
                EXPECT_DOUBLE_EQ(runner->rotation, -20);
            }
        }
        EXPECT_DOUBLE_EQ(runner->rotation, 0);
        // Frame 58 is about 967 ms, just short of the panel; the two frames below reach 1000 ms.
        // The empty event list also shows that the early back key was dropped and not kept for
        // later.
        rig.frames(58 - done);
        EXPECT_FALSE(rig.shows(m.levelBefore));
        EXPECT_TRUE(rig.events.empty());
        rig.frames(2);
        EXPECT_TRUE(rig.shows(m.levelBefore));
        // Wumbel writes both levels in a single text, so its empty second part is skipped.
        if (*m.levelAfter) {
            EXPECT_TRUE(rig.shows(m.levelAfter));
        }
        EXPECT_TRUE(rig.shows(m.bonus));
        const bool vostrel = std::string(m.name) == "VostrelLevelupMvDialog";
        EXPECT_EQ(rig.named("close") != nullptr, !vostrel);
        EXPECT_EQ(rig.named("share") != nullptr, !vostrel);
        EXPECT_EQ(rig.named("ok") != nullptr, vostrel);
        // At 1100 ms the back key closes it.
        rig.frames(6);
        rig.backKey();
        rig.runMs(600);
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(rig.named("runner"), nullptr);
    }
}

TEST(LevelupAnimation, ThePanelNamesTheNewBike) {
    LevelupRig rig;
    rig.record(7, 3, 0);
    rig.open("SolvickLevelupMvDialog");
    // rig.open has already run 600 ms, so these 500 bring the time to 1100 ms, past the second at
    // which the panel appears.
    rig.runMs(500);
    EXPECT_TRUE(rig.shows("タクシーソルヴィク"));
    EXPECT_TRUE(rig.shows("ゼンリを手に入れた！"));
    EXPECT_EQ(dynamic_cast<Image*>(rig.named("picture"))->file(), "images/rider_solvick3.png");
}

TEST(LevelupAnimation, EachShareTapSharesAgainAndThePanelStays) {
    struct Case {
        const char* name;
        int bike, level;
        const char* message;
        const char* tags;
        const char* image;
        const char* event;
    } cases[] = {
        {"SolvickLevelupMvDialog", 7, 2,
         "新しいゼンリ「椅子クラシャーソルヴィク」を手に入れた！ヴェルカロ×ソルヴィクコラボ開催中！",
         "#ヴェルカロ #ソルヴィク", "images/solvick_twitter1.png", "solvick_twitter"},
        {"WumbelLevelupMvDialog", 8, 2,
         "新しいゼンリ「ウンベル（白黒）」を手に入れた！ヴェルカロ×ウンベルコラボ開催中！",
         "#ヴェルカロ #ウンベル", "images/wumbel_twitter2.png", "wumbel_twitter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelupRig rig;
        // Each of the two has its own link setting, written before the dialog opens; the share
        // request must carry it in urlList.
        rig.rt->settings().set(c.bike == 7 ? "share_link_solvick" : "share_link_wumbel",
                               "https://dl.example/e");
        rig.record(c.bike, c.level, 10);
        rig.open(c.name);
        rig.runMs(500);
        ASSERT_TRUE(rig.tapNamed("share"));
        // The first share is still unanswered here, and the button must take a second tap all the
        // same.
        ASSERT_TRUE(rig.tapNamed("share"));
        ASSERT_EQ(rig.sheet->shown.size(), 2u);
        for (const auto& r : rig.sheet->shown) {
            // rfind from position 0 can match only at the start, so this tests a prefix: message,
            // line break, tags.
            EXPECT_EQ(r.message.rfind(std::string(c.message) + "\r\n" + c.tags, 0), 0u) << r.message;
            EXPECT_NE(r.message.find("↓ダウンロード"), std::string::npos);
            EXPECT_EQ(r.image, Strings{c.image});
            EXPECT_EQ(r.urlList, Strings{"https://dl.example/e"});
        }
        // Each completed Android share pays.
        for (auto& r : rig.sheet->shown) r.listener({"sent"});
        rig.frames(1);
        // Two answers at 30 gems each on top of the recorded 10: 10 + 2 * 30 = 70.
        EXPECT_EQ(SaveData::getLotGemNum().toInt(), 70);
        EXPECT_EQ(rig.analytics->events, (Strings{c.event, c.event}));
        EXPECT_TRUE(rig.events.empty());
        EXPECT_NE(rig.named("share"), nullptr);
    }
}

} // namespace
