/*
 * Starts and ends the pot ride and checks what it changes around itself: music, body, spin, zoom,
 * term counters and events. startItem() with "db" or "db2" begins the ride, and deleteModelAll()
 * or gameover() ends it. The cases set what the ride depends on, such as stage type, grow status,
 * held colours or the gold count, after building the ItemEnv and before startItem(). Part of that
 * state is reached through static functions, so the table cases build a new ItemEnv for each row.
 */
#include "run/ItemEnv.hpp"

#include "core/GameData.hpp"
#include "run/PlayerPot.hpp"

#include <gtest/gtest.h>

namespace {

using namespace itemtest;
using Strings = std::vector<std::string>;

TEST(PotMode, FeverMusicByStageType) {
    // The place of "fever" in the name differs from stage to stage, so the pairs are written out.
    // Three stage types share the plain "fever".
    const std::pair<const char*, const char*> cases[] = {
        {"mervane", "mervane_fever"},
        {"pelbrix", "fever_pelbrix"},
        {"vostrel", "vostrel_fever"},
        {"solvick", "solvick_fever"},
        {"wumbel", "bgm_wumbel_fever"},
        {"lunbo", "fever_lunbo"},
        {"nomal", "fever"},
        {"normal", "fever"},
        {"youtuber", "fever"},
    };
    for (const auto& [stage, music] : cases) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(CharaManager::feverMusic(stage), music);
        ItemEnv env;
        GameData::stageType() = stage;
        // Puts the stage's music on track 1 before the pot takes track 2. Clearing the calls
        // afterwards leaves only what the pot itself starts.
        AudioManager::playBGM("hobrax", 1);
        env.audio->clearCalls();
        CharaManager::startItem(*env.player, "db");
        EXPECT_EQ(env.musicPlayed(), Strings{AudioManager::musicFile(music)});
        EXPECT_EQ(AudioManager::getCurentBGMTrack(), 2);
        EXPECT_TRUE(env.sounding("donabe"));
        // Cleared again so that the empty list below proves the return to track 1 is a switch back
        // and not a new start of the music.
        env.audio->clearCalls();
        env.player->deleteModelAll();
        EXPECT_EQ(AudioManager::getCurentBGMTrack(), 1) << "the stage's music goes on";
        EXPECT_FALSE(env.sounding("donabe"));
        EXPECT_TRUE(env.musicPlayed().empty());
    }
}

TEST(PotMode, BodyDriveAndFlagsForThePotsRide) {
    struct Case {
        const char* kind;
        bool grown;
        // Growing changes only the radius after the ride, 40 instead of 10; the pot's own 50 is
        // the same either way.
        double potRadius, afterRadius;
        double smoke;
    };
    const Case cases[] = {
        {"db", false, 50, 10, 30},
        {"db2", false, 100, 10, 80},
        {"db", true, 50, 40, 30},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << (k.grown ? " grown" : ""));
        ItemEnv env;
        auto& p = *env.player;
        CharaManager::setGrowStatus(k.grown);
        // Above 0 beforehand, so that the 0 after the ride shows a reset.
        GameData::superDropNum() = 3;
        // A speed for the start to take away: without it the check for 0 below would hold even if
        // the pot left the speed alone.
        p.setLinearVelocity(900, 0);
        CharaManager::startItem(p, k.kind);
        EXPECT_TRUE(CharaManager::module().inPotMode);
        EXPECT_DOUBLE_EQ(radius(p), k.potRadius);
        EXPECT_FALSE(p.body().isSensor());
        // minSpin and the body's actual spin have to change together, to 80 for the ride and to
        // 1500 when it ends.
        EXPECT_DOUBLE_EQ(p.state().minSpin, 80);
        EXPECT_NEAR(p.body().angularVelocity(), 80, 1e-3);
        EXPECT_DOUBLE_EQ(CharaManager::potSmokeOffset(p), k.smoke);
        // The pot starts at rest, and the frame step then leaves its speed alone.
        EXPECT_DOUBLE_EQ(p.velocity().x, 0);
        p.setLinearVelocity(900, 0);
        env.frames(1);
        EXPECT_NEAR(p.velocity().x, 900, 1);

        p.deleteModelAll();
        EXPECT_FALSE(CharaManager::module().inPotMode);
        EXPECT_DOUBLE_EQ(radius(p), k.afterRadius);
        EXPECT_DOUBLE_EQ(p.state().minSpin, 1500);
        EXPECT_NEAR(p.body().angularVelocity(), 1500, 1e-2);
        EXPECT_EQ(GameData::superDropNum(), 0) << "a new set of big gems begins";
        EXPECT_DOUBLE_EQ(CharaManager::potSmokeOffset(p), 0);
    }
}

TEST(PotMode, HeldColoursCountTermsAndSetTheZoom) {
    struct Case {
        std::array<int, 3> held;
        Strings terms;
        double zoom;
    };
    // A colour term follows "termsDBNum" only when all three held colours are alike, so {3, 2, 3}
    // counts just the one. The order of the terms is compared too.
    const Case cases[] = {
        {{2, 2, 2}, {"termsDBNum", "termsDBOrange"}, 0.6},
        {{3, 2, 3}, {"termsDBNum"}, 0.2},
        {{3, 3, 3}, {"termsDBNum", "termsDBGold"}, 0.2},
        {{1, 1, 1}, {"termsDBNum", "termsDBGreen"}, 0.2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.held[0] << k.held[1] << k.held[2]);
        ItemEnv env;
        auto& wf = CourseManager::worldFields(*env.world);
        wf.defaultScale = 1.1;
        env.player->playerState().heldColours = k.held;
        CharaManager::startItem(*env.player, "db");
        EXPECT_EQ(env.terms, k.terms);
        // The zoom is added to the default scale: {2, 2, 2} gives 1.1 + 0.6 = 1.7 and the other
        // rows 1.3. The end of the ride goes back to 1.1.
        EXPECT_DOUBLE_EQ(wf.scale, 1.1 + k.zoom);
        env.player->deleteModelAll();
        EXPECT_DOUBLE_EQ(wf.scale, 1.1);
    }
}

TEST(PotMode, StartAndEndEventsFollowTheGoldContinuation) {
    struct Case {
        int gold;
        const char* start;
        const char* end;
        int goldAfter;
    };
    // With 0 the ride is a plain one. With 1 both events say "goldContinue" and the count stays 1.
    // With 2 the ride still starts as a continuation but ends with "goldEnd", and the count
    // returns to 0.
    const Case cases[] = {{0, "nomalStart", "nomalEnd", 0},
                          {1, "goldContinue", "goldContinue", 1},
                          {2, "goldContinue", "goldEnd", 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.gold);
        ItemEnv env;
        env.course->setDBgoldContinue(k.gold);
        CharaManager::startItem(*env.player, "db");
        ASSERT_EQ(env.events.size(), 1u);
        EXPECT_EQ(env.events[0].action, "startDonabe");
        EXPECT_EQ(env.events[0].type, k.start);
        env.player->deleteModelAll();
        // Asserted, not just expected, because entries 1 and 2 are read below.
        ASSERT_EQ(env.actions(), (Strings{"startDonabe", "endDonabe", "getDrop"}));
        EXPECT_EQ(env.events[1].type, k.end);
        const auto& drop = env.events[2];
        EXPECT_EQ(drop.type, "big");
        EXPECT_EQ(drop.getDropNum, 0);
        EXPECT_FALSE(drop.isMaxBigGem);
        EXPECT_FALSE(drop.isAllGet);
        EXPECT_FALSE(drop.connectBonus);
        EXPECT_FALSE(drop.color);
        EXPECT_EQ(env.course->getDBgoldContinue(), k.goldAfter);
    }
}

TEST(PotMode, ACrashEndsThePotBeforeTheGameover) {
    ItemEnv env;
    auto& p = *env.player;
    CharaManager::startItem(p, "db2");
    // Drops the start event, so the indexes below count from the crash.
    env.events.clear();
    p.gameover();
    EXPECT_EQ(env.actions(), (Strings{"endDonabe", "getDrop", "gameover"}));
    EXPECT_EQ(env.events[1].type, "big");
    EXPECT_EQ(env.events[2].charaType, "player");
    EXPECT_FALSE(CharaManager::module().inPotMode);
}

TEST(PotMode, TheBodyGivenBackAfterACrashStaysASensor) {
    for (bool grown : {false, true}) {
        SCOPED_TRACE(grown);
        ItemEnv env;
        auto& p = *env.player;
        CharaManager::setGrowStatus(grown);
        CharaManager::startItem(p, "db");
        p.gameover();
        // The end of the pot restores the rider's body and the crash makes it a sensor. Both have
        // to hold together after a frame: the radius by grow status, and the sensor flag.
        env.frames(1);
        EXPECT_DOUBLE_EQ(radius(p), grown ? 40 : 10);
        EXPECT_TRUE(p.body().isSensor()) << "a crashed rider falls through everything";
    }
}

TEST(PotMode, ThePotRollsWithTheBody) {
    ItemEnv env;
    auto& p = *env.player;
    CharaManager::startItem(p, "db");
    // 360 degrees a second over 30 frames of 1/60 s is about 180 degrees, well above the 100 asked
    // for below.
    p.body().setAngularVelocity(360);
    env.frames(30);
    // Each frame's step takes the rotation the body had before that frame's physics step.
    const double deg = p.object()->rotation;
    EXPECT_GT(std::abs(deg), 100);
    // One frame turns the body 360 / 60 = 6 degrees, which is the most the sprites may lag behind
    // it.
    EXPECT_NEAR(p.spriteGroup()->rotation, deg, 360.0 / 60 + 1e-3);
    EXPECT_NEAR(p.models().at("db").group->rotation, deg, 360.0 / 60 + 1e-3);
}

} // namespace
