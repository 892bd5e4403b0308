/*
 * Checks two audio backends through the same calls: a silent one that works out sound ends from
 * file lengths and counted frames, and one on SDL_mixer. Tests write small WAV files into the
 * fixture's directory, play them, step the runtime with frames() and compare the channels that the
 * end listener collected in `ended`. An end never reaches the listener from inside play or stop,
 * so a test has to run a frame before it looks for one. The SDL_mixer tests skip themselves when
 * no device can be opened, and check state and volume instead of waiting for a sound to finish.
 */
#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace platform;
using namespace testsupport;

class SilentAudioTest : public testsupport::HeadlessTest {
protected:
    // The base fixture is built first, so `audio` already exists here. The listener captures this
    // and only appends, which lets tests compare both the order and the number of ends.
    explicit SilentAudioTest(Options o = {.audio = true}) : HeadlessTest(std::move(o)) {
        audio->setChannelEndListener([this](Channel c) { ended.push_back(c); });
    }
    // A mono 16-bit WAV of `ms` milliseconds at `rate` samples a second.
    void writeWav(const std::string& name, int ms, uint32_t rate = 1000) {
        // Bytes of sample data: 500 ms at rate 1000 gives 500 samples of 2 bytes, 1000 in all. The
        // product of ms and rate is taken in 32 bits before the division, so it must stay below
        // 2^32; 10000 ms at 8000 gives 80,000,000 and fits.
        uint32_t n = static_cast<uint32_t>(ms) * rate / 1000 * 2;
        std::ofstream o(dir / name, std::ios::binary);
        // Writes the value in the host's own byte order, which matches the WAV format on a
        // little-endian machine.
        auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
        o.write("RIFF", 4);
        // The RIFF size leaves out its own 8 bytes: 44 bytes of header less 8 is 36, plus the
        // samples.
        u32(36 + n);
        o.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        o.write("data", 4);
        u32(n);
        std::string zeros(n, '\0');
        o.write(zeros.data(), n);
    }

    std::vector<Channel> ended;
};

TEST_F(SilentAudioTest, ChannelEndsAfterTheFileLengthTimesItsPlays) {
    writeWav("beep.wav", 500);
    SoundId s = audio->loadSound("beep.wav");
    // The second argument counts repeats after the first play: 0 plays once, 1 twice, and -1 loops
    // until stopped.
    Channel ch = audio->play(s, 1); // twice: 1000 ms
    ASSERT_NE(ch, 0);
    // At 60 frames a second, 59 frames are about 983 ms and 61 about 1017 ms, so the checks sit on
    // either side of the 1000 ms end without depending on rounding at frame 60.
    frames(59);
    EXPECT_TRUE(audio->isPlaying(ch));
    EXPECT_TRUE(ended.empty());
    frames(2);
    EXPECT_FALSE(audio->isActive(ch));
    EXPECT_EQ(ended, std::vector<Channel>{ch});
}

TEST_F(SilentAudioTest, PauseKeepsTheRemainingTime) {
    writeWav("beep.wav", 500);
    Channel ch = audio->play(audio->loadSound("beep.wav"), 0);
    frames(15); // 250 ms
    audio->pause(ch);
    // Two seconds of pause, far more than the 250 ms left, so a pause that let time run on would
    // end the sound here.
    frames(120);
    EXPECT_TRUE(audio->isPaused(ch));
    EXPECT_TRUE(ended.empty());
    audio->resume(ch);
    // With the 15 frames before the pause this makes 29, about 483 of the 500 ms; the next two
    // carry it past the end.
    frames(14);
    EXPECT_TRUE(audio->isPlaying(ch));
    frames(2);
    EXPECT_EQ(ended, std::vector<Channel>{ch});
}

TEST_F(SilentAudioTest, StopReportsTheEndFromTheFrameLoopAndLoopsForeverUntilThen) {
    writeWav("loop.wav", 100);
    Channel ch = audio->play(audio->loadSound("loop.wav"), -1);
    frames(600);
    EXPECT_TRUE(audio->isPlaying(ch));
    audio->stop(ch);
    // stop() must not call the listener itself. The end is held back until the next frame.
    EXPECT_TRUE(ended.empty());
    frames(1);
    EXPECT_EQ(ended, std::vector<Channel>{ch});
}

TEST_F(SilentAudioTest, MissingFileIsSilenceThatEndsAtOnce) {
    Channel ch = audio->play(audio->loadSound("nothing.wav"), 0);
    // The silent backend hands out a real channel even for a missing file, so a caller waiting for
    // the end still gets one. The SDL_mixer backend returns 0 instead.
    ASSERT_NE(ch, 0);
    frames(1);
    EXPECT_FALSE(audio->isActive(ch));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SilentAudioTest, EventSoundsHaveTheirOwnVolumeAndNoChannel) {
    writeWav("tap.wav", 50);
    audio->setVolume(0.3);
    audio->setEventVolume(0.7);
    audio->playEvent(audio->loadEventSound("tap.wav"));
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(audio->calls().empty());
    const auto& c = audio->calls().back();
    EXPECT_EQ(c.op, "event");
    EXPECT_EQ(c.channel, 0);
    EXPECT_DOUBLE_EQ(c.volume, 0.7);
}

TEST_F(SilentAudioTest, LateEndsArriveAFrameAfterTheChannelIsFree) {
    writeWav("beep.wav", 500);
    audio->setLateEnds(true);
    SoundId s = audio->loadSound("beep.wav");
    Channel ch = audio->play(s, 0);
    frames(30); // played out
    EXPECT_FALSE(audio->isActive(ch));
    EXPECT_TRUE(ended.empty());
    // The new play loops forever, so the late end arriving on the next frame can only belong to
    // the first one. It must be reported without stopping the new sound that now holds the same
    // channel number.
    EXPECT_EQ(audio->play(s, -1), ch); // the free channel is taken again at once
    frames(1);
    EXPECT_EQ(ended, std::vector<Channel>{ch});
    EXPECT_TRUE(audio->isPlaying(ch));
}

// A WAV of 36 bytes whose first chunk claims nearly 4 GB: a 32-bit walk steps by 2^32, that is
// by nothing, and never ends.
std::string wavWithAHugeChunk() {
    std::string w = "RIFF";
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    u32(28);
    w += "WAVEfmt ";
    // With the 8 bytes of chunk header added, this size comes to exactly 2^32, which is 0 in 32
    // bits.
    u32(0xFFFFFFF8u);
    w.append(16, '\0');
    return w;
}

// Whatever sits at a sound's name, loading it comes back at once: silence and one line, or the
// sound where a link in the game's own resources leads to one.
class HostileSoundTest : public SilentAudioTest {
protected:
    HostileSoundTest() : SilentAudioTest({.audio = true, .log = KeepLog, .resources = "res"}) {}
};

TEST_F(HostileSoundTest, EveryHostileFileIsSilenceAndOneLine) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = createMixerAudio(*rt);
    writeWav("good.wav", 500);
    for (Hostile h : kAllHostile) {
        SCOPED_TRACE(hostileName(h));
        // Each kind gets a file name of its own, so the log lines counted below cannot come from
        // another kind.
        const std::string name = std::string("hostile-") + std::to_string(int(h)) + ".wav";
        placeHostile(h, dir / "res" / name, dir / "good.wav", sizeCap(FileKind::Sound), wavWithAHugeChunk());
        log.clear();
        Channel ch = 0, mixed = 0;
        bool streams = false;
        // Turns a loader that hangs into a failure after 20 seconds. Being an ASSERT, it also ends
        // the loop over the remaining kinds.
        ASSERT_TRUE(finishesWithin(
            std::chrono::seconds(20),
            [&] {
                ch = audio->play(audio->loadSound(name), 0);
                if (!mixer) return;
                mixed = mixer->play(mixer->loadSound(name), 0);
                streams = mixer->playStream(name, 0);
                // Keeps a sound or stream that did start from running on into the next kind.
                mixer->stopAll();
            },
            dir / "res" / name));
        frames(1);
        // Only the link to good.wav may give sound; its 500 ms are still running after the single
        // frame above.
        const bool plays = h == Hostile::LinkOut;
        EXPECT_EQ(audio->isPlaying(ch), plays);
        if (mixer) {
            EXPECT_EQ(mixed != 0, plays);
            EXPECT_EQ(streams, plays);
        }
        // The name is loaded up to three times, by the silent backend and as sound and stream by
        // the mixer, yet just one line may mention it.
        size_t lines = 0;
        for (const auto& l : log) lines += l.find(name) != std::string::npos;
        EXPECT_EQ(lines, plays ? 0u : 1u) << ::testing::PrintToString(log);
    }
}

// The SDL_mixer backend on SDL's dummy audio driver, which plays into nothing in real time:
// only what does not wait for a sound to play out is checked here.
class MixerAudioTest : public SilentAudioTest {
protected:
    void SetUp() override {
        SilentAudioTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = createMixerAudio(*rt);
        if (mixer) mixer->setChannelEndListener([this](Channel c) { ended.push_back(c); });
    }
    void TearDown() override {
        // The mixer was made from *rt, so it goes before the base fixture is torn down.
        mixer.reset();
        SilentAudioTest::TearDown();
    }
    // Null when no audio device could be opened, so each test checks it before use.
    std::unique_ptr<Audio> mixer;
};

TEST_F(MixerAudioTest, ChannelsPauseResumeStopAndReportFromTheFrameLoop) {
    if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
    writeWav("long.wav", 10000, 8000);
    SoundId s = mixer->loadSound("long.wav");
    Channel a = mixer->play(s, -1), b = mixer->play(s, 0); // two music tracks live at once
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->isPlaying(a));
    mixer->pause(a);
    EXPECT_TRUE(mixer->isPaused(a));
    EXPECT_FALSE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isActive(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    mixer->resume(a);
    EXPECT_TRUE(mixer->isPlaying(a));
    mixer->stop(a);
    EXPECT_FALSE(mixer->isActive(a));
    EXPECT_TRUE(ended.empty()); // from the audio side, handed to the next frame
    frames(1);
    EXPECT_EQ(ended, std::vector<Channel>{a});

    mixer->stopAll();
    frames(1);
    // Only b is added: a was stopped and reported earlier and must not be reported again.
    EXPECT_EQ(ended, (std::vector<Channel>{a, b}));
    EXPECT_FALSE(mixer->isOtherAudioPlaying());
}

TEST_F(MixerAudioTest, EventSoundsKeepTheirOwnVolumeAndReportNothing) {
    if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
    writeWav("long.wav", 10000, 8000);
    mixer->setVolume(0.3);
    mixer->setEventVolume(0.7);
    Channel ch = mixer->play(mixer->loadSound("long.wav"), -1);
    ASSERT_NE(ch, 0);
    // Channel numbers are SDL_mixer's index plus one, which leaves 0 free to mean no channel. A
    // volume of -1 only queries: 0.3 of 128 is 38.4, rounded to 38.
    EXPECT_EQ(Mix_Volume(ch - 1, -1), std::lround(0.3 * MIX_MAX_VOLUME));
    mixer->playEvent(mixer->loadEventSound("long.wav"));
    int events = 0;
    // Passing -1 returns the number of channels without changing it. The event sound has no
    // channel number to ask for, so it is found as the one playing channel that is not ch.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (c != ch - 1 && Mix_Playing(c)) {
            ++events;
            EXPECT_EQ(Mix_Volume(c, -1), std::lround(0.7 * MIX_MAX_VOLUME));
        }
    EXPECT_EQ(events, 1);
    // A volume change must also reach a channel that is already playing.
    mixer->setVolume(1);
    EXPECT_EQ(Mix_Volume(ch - 1, -1), MIX_MAX_VOLUME);
    mixer->stopAll();
    frames(1);
    EXPECT_EQ(ended, std::vector<Channel>{ch}); // the event channel is not one of the game's
}

TEST_F(MixerAudioTest, MissingFileIsSilence) {
    if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_EQ(mixer->play(mixer->loadSound("absent.wav"), 0), 0);
    EXPECT_FALSE(mixer->playStream("absent.wav", -1));
}

} // namespace
