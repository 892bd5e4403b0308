/*
 * Runs AudioManager's static calls against a SilentAudio backend and reads back what reached it:
 * files, channels, loop counts and volumes. The fixture sets the platform name, builds the backend
 * on the test runtime, makes it the current audio and then calls init, because the file paths and
 * the starting volume depend on the platform. After that, a test plays, pauses or stops by sound
 * name and checks the recorded calls or a channel's state. Time moves when a test runs frames,
 * which is how played-out sounds and late end reports are brought about.
 */
#include "CoreEnv.hpp"

#include "core/AudioManager.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "platform/SilentAudio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

using coretest::CoreEnv;
using platform::Channel;
using platform::SilentAudio;

class AudioManagerTest : public ::testing::Test {
protected:
    // Each case picks its platform before the first sound is loaded.
    void start(bool android) {
        SaveData::init();
        env.rt->device().platformName = android ? "Android" : "iPhone OS";
        audio = std::make_unique<SilentAudio>(*env.rt);
        // Every sound is a second long unless a case says otherwise.
        for (auto name : AudioManager::BGM_NAMES) audio->setDuration(AudioManager::musicFile(name), 1000);
        for (const auto& e : AudioManager::effectTable()) {
            // The path depends on the platform: "growup" is audios/android/growup.wav on one and
            // audios/ios/growup.mp3 on the other. The length must therefore be set for the same
            // platform that was named above.
            audio->setDuration(AudioManager::effectFile(e, android), 1000);
        }
        // The backend has to be current before init, because init sends its loads to the current
        // audio.
        platform::setCurrentAudio(audio.get());
        AudioManager::init();
        // Drops the loads that init recorded, so index 0 of a later ops() result is the test's own
        // first call.
        audio->clearCalls();
    }
    // The global pointer is cleared before the backend it points to is destroyed, so it never
    // dangles. The backend then goes before the runtime it was built on.
    void TearDown() override {
        platform::setCurrentAudio(nullptr);
        audio.reset();
    }
    // Returns copies in the order the calls were made, so a result stays usable after
    // clearCalls().
    std::vector<SilentAudio::Call> ops(const std::string& op) const {
        std::vector<SilentAudio::Call> out;
        for (const auto& c : audio->calls())
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The channel of the last "play" of a file.
    Channel channelOf(const std::string& file) const {
        // Stays 0 when the log holds no such play, also after clearCalls(). Tests that compare
        // channels check for 0 first, so that a sound that never started isn't taken for a real
        // channel.
        Channel ch = 0;
        for (const auto& c : audio->calls())
            if (c.op == "play" && c.file == file) ch = c.channel;
        return ch;
    }

    // Declared before audio, so it is destroyed after it.
    CoreEnv env;
    std::unique_ptr<SilentAudio> audio;
};

// The 19 music names and 76 effects add up to the 95 loads that the init test expects. Comparing
// the set's size with the table's size proves that no effect name occurs twice.
TEST_F(AudioManagerTest, TablesHoldTheNinetyFiveSounds) {
    EXPECT_EQ(AudioManager::BGM_NAMES.size(), 19u);
    auto effects = AudioManager::effectTable();
    EXPECT_EQ(effects.size(), 76u);
    std::set<std::string_view> names;
    int mp3 = 0;
    for (const auto& e : effects) {
        names.insert(e.name);
        mp3 += e.kind == AudioManager::Kind::mp3;
    }
    EXPECT_EQ(names.size(), 76u);
    EXPECT_EQ(mp3, 24);
    // Every name the variant rule can make has its sound, except "itemget" on bike 7, which
    // no caller plays.
    std::set<std::string> missing;
    for (const auto& row : AudioManager::variantRule())
        for (auto n : row.names) {
            // On such a row the three jumps don't get the suffix directly. A number drawn for the
            // run is put in place of theirs, so "jump1" with a draw of 4 plays "jump4_vostrel".
            // They are skipped here, and the numbered names 1 to 12 are checked below.
            bool numbered = row.numberedJumps && (n == "jump1" || n == "jump2" || n == "jump3");
            std::string made = std::string(n) + std::string(row.suffix);
            if (!numbered && !names.count(made)) missing.insert(made);
        }
    // The whole set is compared, not its size: a new gap fails and shows its name, and adding the
    // sound for this one fails too until the expectation is updated.
    EXPECT_EQ(missing, std::set<std::string>{"itemget_solvick"});
    for (int j = 1; j <= 12; ++j) EXPECT_TRUE(names.count("jump" + std::to_string(j) + "_vostrel")) << j;
}

// Doesn't use start(), because that clears the recorded loads which are checked here.
TEST_F(AudioManagerTest, InitLoadsEverySoundByPlatform) {
    struct Case {
        bool android;
        int events;
        double volume;
        const char* growup;
        const char* crow;
    } cases[] = {
        {true, 52, 0.3, "audios/android/growup.wav", "audios/android/crow.mp3"},
        {false, 0, 1, "audios/ios/growup.mp3", "audios/ios/crow.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.android);
        // AudioManager's state goes with the runtime, so a restart keeps the first platform's
        // sounds out of the second pass.
        env.restart();
        audio.reset();
        env.rt->device().platformName = c.android ? "Android" : "iPhone OS";
        audio = std::make_unique<SilentAudio>(*env.rt);
        platform::setCurrentAudio(audio.get());
        AudioManager::init();
        auto loads = ops("load");
        EXPECT_EQ(loads.size(), 95u);
        auto has = [&](const std::string& f) {
            return std::any_of(loads.begin(), loads.end(), [&](const auto& l) { return l.file == f; });
        };
        EXPECT_TRUE(has("audios/title.mp3"));
        EXPECT_TRUE(has("audios/lunbo_bgm.mp3"));
        EXPECT_TRUE(has(c.growup));
        EXPECT_TRUE(has(c.crow));
        EXPECT_DOUBLE_EQ(audio->volume(), c.volume);
        // Which of them are event sounds shows when they play.
        audio->clearCalls();
        // "growup" is a wav on Android and goes out as an event there, while "crow" is an mp3 on
        // both platforms and takes a channel. That gives one event and one play on Android, and
        // two plays on iOS.
        AudioManager::playSE("growup", 1);
        AudioManager::playSE("crow");
        EXPECT_EQ(ops("event").size(), c.android ? 1u : 0u);
        EXPECT_EQ(ops("play").size(), c.android ? 1u : 2u);
    }
}

// A suffix is added just to the names its row lists, so other sounds keep their plain name. Bike 9
// on stage "pelbrix" turns "jump1" into "jump1_pelbrix" but leaves "getit" alone, while on stage
// "lunbo" the same "getit" becomes "getit_lunbo".
TEST_F(AudioManagerTest, SoundVariantRule) {
    struct Case {
        int bike;
        const char* stage;
        const char* name;
        const char* plays; // empty: nothing plays
        std::array<int, 3> jumps = {0, 0, 0};
    } cases[] = {
        {1, "normal", "jump1", "jump1"},
        {1, "normal", "start", "start"},
        {5, "normal", "jump2", "jump2_pelbrix"},
        {5, "normal", "stepon", "stepon"},
        {9, "pelbrix", "jump1", "jump1_pelbrix"}, // the stage row comes first
        {9, "pelbrix", "getit", "getit"},
        {3, "pelbrix", "cannon", "cannon_pelbrix"},
        {6, "vostrel", "jump1", "jump4_vostrel", {4, 9, 12}},
        {6, "vostrel", "jump2", "jump9_vostrel", {4, 9, 12}},
        {6, "vostrel", "jump3", "jump12_vostrel", {4, 9, 12}},
        {6, "vostrel", "jump1", "", {0, 0, 0}}, // before the run draws them
        {6, "normal", "jumpramp", "jumpramp_vostrel"},
        {6, "normal", "hit", "hit_vostrel"},
        {7, "normal", "stepon", "stepon_solvick"},
        {8, "normal", "stepon", "stepon"},
        {8, "normal", "growup", "growup"},
        {8, "normal", "propeller", "propeller_wumbel"},
        {9, "lunbo", "getit", "getit_lunbo"},
        {9, "lunbo", "growup", "growup_lunbo"},
        {2, "normal", "getit", "getit"},
        {7, "normal", "itemget", ""}, // a variant with no sound
        {1, "normal", "crow", "crow"},
        {1, "normal", "nosuchsound", ""},
    };
    // On iOS these effects are recorded as "play". On Android the wav ones would be recorded as
    // "event" and missed below.
    start(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on bike " + std::to_string(c.bike) + " " + c.stage);
        SaveData::setZenriCurrentNo(c.bike);
        GameData::stageType() = c.stage;
        // Written for each case, zeros included. Otherwise the 4, 9 and 12 of the rows before
        // would remain, and the case without a draw would play "jump4_vostrel".
        GameData::vostrelJump1() = c.jumps[0];
        GameData::vostrelJump2() = c.jumps[1];
        GameData::vostrelJump3() = c.jumps[2];
        audio->clearCalls();
        AudioManager::playSE(c.name);
        auto played = ops("play");
        if (std::string(c.plays).empty()) {
            EXPECT_TRUE(played.empty());
        } else {
            // Has to be an ASSERT, since played[0] doesn't exist when nothing was played.
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].file, "audios/ios/" + std::string(c.plays) + ".mp3");
        }
    }
}

// The steps share one state and run in order, so moving or removing one changes what the later
// ones start from. The number in each step is the current track expected after it. Pausing keeps
// that number; stopping the fever on track 2 gives 0, not 1, although the stage music is still
// paused there, and resumeBGM(1) makes track 1 current again.
TEST_F(AudioManagerTest, TrackStateMachine) {
    start(false);
    using Op = std::function<void()>;
    struct Step {
        const char* what;
        Op op;
        int track;
    };
    // Filled in by the lambdas below through references, when their steps run.
    Channel stage = 0, fever = 0;
    Step steps[] = {
        {"start", [] {}, 0},
        {"pause before any music", [] { AudioManager::pauseBGM(); }, 0},
        {"resume before any music", [] { AudioManager::resumeBGM(2); }, 0},
        {"stage music",
         [&] {
             AudioManager::playBGM("hobrax");
             stage = channelOf("audios/hobrax.mp3");
         },
         1},
        {"pause track 1", [] { AudioManager::pauseBGM(1); }, 1},
        {"fever on track 2",
         [&] {
             AudioManager::playBGM("fever", 2);
             fever = channelOf("audios/fever.mp3");
         },
         2},
        {"run paused", [] { AudioManager::pauseBGM(AudioManager::getCurentBGMTrack()); }, 2},
        {"run resumed", [] { AudioManager::resumeBGM(AudioManager::getCurentBGMTrack()); }, 2},
        {"fever ends", [] { AudioManager::stopBGM(2); }, 0},
        {"stop track 2 again", [] { AudioManager::stopBGM(2); }, 0},
        {"back to the stage music", [] { AudioManager::resumeBGM(1); }, 1},
        {"stop of track 0", [] { AudioManager::stopBGM(0); }, 1},
        {"stop of track 3", [] { AudioManager::stopBGM(3); }, 1},
        {"stop with no track", [] { AudioManager::stopBGM(); }, 0},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.op();
        EXPECT_EQ(AudioManager::getCurentBGMTrack(), s.track);
    }
    ASSERT_NE(stage, 0);
    ASSERT_NE(fever, 0);
    EXPECT_NE(stage, fever); // both live at once
    EXPECT_FALSE(audio->isActive(stage));
    EXPECT_FALSE(audio->isActive(fever));
    std::vector<std::string> seq;
    for (const auto& c : audio->calls()) seq.push_back(c.op + " " + c.file);
    // Eight calls for the whole table: pausing or resuming before any music, stopping track 2 a
    // second time and stopping tracks 0 and 3 must not reach the backend at all.
    EXPECT_EQ(seq, (std::vector<std::string>{"play audios/hobrax.mp3", "pause audios/hobrax.mp3",
                                             "play audios/fever.mp3", "pause audios/fever.mp3",
                                             "resume audios/fever.mp3", "stop audios/fever.mp3",
                                             "resume audios/hobrax.mp3", "stop audios/hobrax.mp3"}));
    // The caller gave no loop count; playBGM itself asks for endless looping.
    EXPECT_EQ(ops("play")[0].loops, -1);
}

// Both starts use track 1, and the second overwrites the channel remembered for it. From then on
// stopBGM can't reach the first music, so a caller has to stop a track before starting new music
// on it.
TEST_F(AudioManagerTest, MusicOnATrackIsNotStoppedByTheNextStart) {
    start(false);
    AudioManager::playBGM("title");
    Channel first = channelOf("audios/title.mp3");
    AudioManager::playBGM("title_yov");
    EXPECT_TRUE(audio->isPlaying(first)); // callers stop it first
    AudioManager::stopBGM();
    EXPECT_TRUE(audio->isPlaying(first)); // only the last one is remembered
    EXPECT_FALSE(audio->isActive(channelOf("audios/title_yov.mp3")));
}

TEST_F(AudioManagerTest, SwitchesSilenceMusicAndEffects) {
    start(false);
    AudioManager::playBGM("title");
    ASSERT_EQ(AudioManager::getCurentBGMTrack(), 1);
    SaveData::setBGMFlg(false);
    SaveData::setSEFlg(false);
    audio->clearCalls();
    AudioManager::playBGM("fever", 2);
    AudioManager::playSE("start");
    AudioManager::playSE("propeller", -1);
    EXPECT_TRUE(ops("play").empty());
    EXPECT_TRUE(ops("event").empty());
    // A refused start must not move the current track to 2, or later calls made with that number
    // would miss the music on track 1.
    EXPECT_EQ(AudioManager::getCurentBGMTrack(), 1);
    // Read at every start: switching on again plays at once.
    SaveData::setBGMFlg(true);
    SaveData::setSEFlg(true);
    AudioManager::playBGM("fever", 2);
    AudioManager::playSE("start");
    EXPECT_EQ(ops("play").size(), 2u);
    EXPECT_EQ(AudioManager::getCurentBGMTrack(), 2);
}

TEST_F(AudioManagerTest, AndroidWavEffectPlaysOnceAtEventVolumeOutsideTheChannels) {
    start(true);
    // Moved away from the 0.3 that init sets on Android, so the return to 0.3 after playBGM below
    // can be seen.
    audio->setVolume(1);
    AudioManager::playSE("growup", 1);
    AudioManager::playSE("jump1", -1);
    auto events = ops("event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].file, "audios/android/growup.wav");
    EXPECT_DOUBLE_EQ(events[0].volume, 0.7);
    EXPECT_TRUE(ops("play").empty());
    // An event sound has no channel to act on, so pausing and stopping send nothing to the
    // backend.
    AudioManager::puaseAllSE();
    AudioManager::stopSE("growup");
    AudioManager::stopAllSE();
    EXPECT_TRUE(ops("pause").empty());
    EXPECT_TRUE(ops("stop").empty());
    // Music brings the overall volume back to 0.3.
    AudioManager::playBGM("title");
    EXPECT_DOUBLE_EQ(audio->volume(), 0.3);
    // An "mp3" effect still uses a channel with its loop count.
    AudioManager::playSE("motor", -1);
    // Index 0 is the title music, so the effect is at index 1.
    ASSERT_EQ(ops("play").size(), 2u);
    EXPECT_EQ(ops("play")[1].file, "audios/android/motor.mp3");
    EXPECT_EQ(ops("play")[1].loops, -1);
}

TEST_F(AudioManagerTest, OnIOSTheLoopCountPlaysTwice) {
    start(false);
    AudioManager::playSE("growup", 1);
    auto plays = ops("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].loops, 1);
    Channel ch = plays[0].channel;
    // A loop count of 1 means one repeat: 2 x 1000 ms is 2000 ms, or 120 frames at 60 a second.
    // The sound still plays after 119 frames and is gone after 121.
    env.frames(119);
    EXPECT_TRUE(audio->isPlaying(ch));
    env.frames(2);
    EXPECT_FALSE(audio->isActive(ch));
}

TEST_F(AudioManagerTest, PauseStopAndResumeOfEffects) {
    start(false);
    // Endless loops, so a channel that goes inactive below was stopped by a call and did not run
    // out.
    AudioManager::playSE("crow", -1);
    AudioManager::playSE("rock", -1);
    Channel crow = channelOf("audios/ios/crow.mp3"), rock = channelOf("audios/ios/rock.mp3");
    AudioManager::puaseAllSE();
    EXPECT_TRUE(audio->isPaused(crow));
    EXPECT_TRUE(audio->isPaused(rock));
    AudioManager::playSE("donabe", -1); // started during the pause
    Channel donabe = channelOf("audios/ios/donabe.mp3");
    AudioManager::stopAllSE();
    EXPECT_TRUE(audio->isPaused(crow)); // paused ones stay paused
    EXPECT_TRUE(audio->isPaused(rock));
    EXPECT_FALSE(audio->isActive(donabe));
    env.frames(1);
    AudioManager::resumeAllSE();
    EXPECT_TRUE(audio->isPlaying(crow));
    EXPECT_TRUE(audio->isPlaying(rock));
    AudioManager::stopSE("crow");
    EXPECT_FALSE(audio->isActive(crow));
    EXPECT_TRUE(audio->isPlaying(rock));
}

// The caller passes the plain name and stopSE applies the same variant rule as playSE. On bike 8
// "propeller" has to lead to "propeller_wumbel", or the loop would go on.
TEST_F(AudioManagerTest, StopSEFindsTheBikesLoop) {
    start(false);
    SaveData::setZenriCurrentNo(8);
    AudioManager::playSE("propeller", -1);
    Channel ch = channelOf("audios/ios/propeller_wumbel.mp3");
    ASSERT_NE(ch, 0);
    AudioManager::stopSE("propeller");
    EXPECT_FALSE(audio->isActive(ch));
}

TEST_F(AudioManagerTest, ChannelCompletionForgetsTheName) {
    start(false);
    AudioManager::playSE("start");
    Channel first = channelOf("audios/ios/start.mp3");
    // Just over the sound's 1000 ms, which is 60 frames.
    env.frames(61); // played out
    ASSERT_FALSE(audio->isActive(first));
    // Another sound now holds that channel; the finished name no longer points at it.
    AudioManager::playSE("lot", -1);
    // The rest of the test means something only if the new sound got the same channel.
    ASSERT_EQ(channelOf("audios/ios/lot.mp3"), first);
    audio->clearCalls();
    AudioManager::stopSE("start");
    AudioManager::puaseAllSE();
    auto paused = ops("pause");
    // One pause, for "lot". Had "start" kept its channel, stopSE("start") would have stopped the
    // new loop.
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_EQ(paused[0].file, "audios/ios/lot.mp3");
    EXPECT_TRUE(ops("stop").empty());
}

TEST_F(AudioManagerTest, ALateEndOfAStoppedLoopDoesNotForgetItsRestart) {
    start(false);
    AudioManager::playSE("propeller", -1);
    Channel ch = channelOf("audios/ios/propeller.mp3");
    AudioManager::stopSE("propeller");
    AudioManager::playSE("propeller", -1); // the same channel, before the end comes back
    ASSERT_EQ(channelOf("audios/ios/propeller.mp3"), ch);
    // If this old end erased the name, the stopSE below would find nothing and the restarted loop
    // would run on.
    env.frames(2); // the stop's end arrives
    AudioManager::stopSE("propeller");
    EXPECT_FALSE(audio->isActive(ch));
}

// The mixer reports a played-out channel from its audio thread, so the end can arrive after
// a new sound has taken that channel. It must not make the new sound unstoppable, and a
// finished sound must not stop what plays on its old channel now.
TEST_F(AudioManagerTest, ALateEndOfAPlayedOutSoundLeavesTheChannelsNewSoundAlone) {
    start(false);
    audio->setLateEnds(true);
    AudioManager::playBGM("title");
    Channel music = channelOf("audios/title.mp3");
    AudioManager::playSE("start");
    Channel ch = channelOf("audios/ios/start.mp3");
    // Exactly 1000 ms and not a frame more, to land between the channel becoming free and its end
    // being reported.
    env.frames(60); // played out: the channel is free, its end not reported yet
    ASSERT_FALSE(audio->isActive(ch));
    AudioManager::playSE("propeller", -1);
    ASSERT_EQ(channelOf("audios/ios/propeller.mp3"), ch);
    env.frames(2);                 // the late end arrives
    AudioManager::stopSE("start"); // finished long ago: stops nothing
    EXPECT_TRUE(audio->isPlaying(ch));
    // "propeller" must still be known after the late end, otherwise this pause would pass it by.
    AudioManager::puaseAllSE();
    EXPECT_TRUE(audio->isPaused(ch));
    AudioManager::resumeAllSE();
    AudioManager::stopSE("propeller");
    EXPECT_FALSE(audio->isActive(ch));
    EXPECT_TRUE(audio->isPlaying(music));

    // Music stopped behind the module's back (the whole game's audio stopped at once) leaves
    // no stale track: an effect on its old channel is not the music any more.
    audio->stopAll();
    // Gives the backend time to report the end of the music's channel, on which track 1 forgets
    // it.
    env.frames(2);
    AudioManager::playSE("motor", -1);
    Channel motor = channelOf("audios/ios/motor.mp3");
    // The effect must sit on the music's old channel, so that a stale track would make the
    // pauseBGM and stopBGM below hit it.
    ASSERT_EQ(motor, music);
    AudioManager::pauseBGM();
    AudioManager::stopBGM();
    EXPECT_TRUE(audio->isPlaying(motor));
    EXPECT_EQ(AudioManager::getCurentBGMTrack(), 1); // nothing remembered on track 1 to stop
    AudioManager::stopSE("motor");
    EXPECT_FALSE(audio->isActive(motor));
}

// Leaves out start(), and with it init, so AudioManager has no sounds to play. The calls must
// return without touching the backend.
TEST_F(AudioManagerTest, NothingPlaysBeforeInit) {
    env.rt->device().platformName = "iPhone OS";
    audio = std::make_unique<SilentAudio>(*env.rt);
    platform::setCurrentAudio(audio.get());
    AudioManager::playBGM("title");
    AudioManager::playSE("start");
    AudioManager::stopBGM();
    AudioManager::puaseAllSE();
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_EQ(AudioManager::getCurentBGMTrack(), 0);
}

TEST_F(AudioManagerTest, AFreshRuntimeStartsFromNothing) {
    start(false);
    AudioManager::playBGM("title");
    ASSERT_EQ(AudioManager::getCurentBGMTrack(), 1);
    platform::setCurrentAudio(nullptr);
    // The backend was built on the old runtime, so it goes before the restart.
    audio.reset();
    env.restart();
    audio = std::make_unique<SilentAudio>(*env.rt);
    platform::setCurrentAudio(audio.get());
    EXPECT_EQ(AudioManager::getCurentBGMTrack(), 0);
    // init isn't called again after the restart: sounds loaded under the old runtime must not
    // count as loaded in the new one.
    AudioManager::playSE("start");
    EXPECT_TRUE(audio->calls().empty());
}

} // namespace
