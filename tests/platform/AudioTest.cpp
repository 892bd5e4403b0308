#include "platform/Runtime.hpp"
#include "platform/SilentAudio.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace platform;

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("velkaro-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        RuntimeConfig cfg;
        cfg.fps = 60;
        cfg.documents = dir.string();
        cfg.resources = dir.string();
        cfg.temporary = dir.string();
        cfg.seed = 1;
        rt = std::make_unique<Runtime>(cfg, std::make_unique<VirtualClock>());
        audio = std::make_unique<SilentAudio>(*rt);
        audio->setChannelEndListener([this](Channel c) { ended.push_back(c); });
    }
    void TearDown() override {
        audio.reset();
        rt.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt->virtualClock()->advanceMs(rt->frameMs());
            rt->stepFrame();
        }
    }
    // A mono 16-bit WAV of `ms` milliseconds at 1000 Hz sampling.
    void writeWav(const std::string& name, int ms) {
        uint32_t n = static_cast<uint32_t>(ms) * 2; // 1000 samples/s × 2 bytes
        std::ofstream o(dir / name, std::ios::binary);
        auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
        o.write("RIFF", 4);
        u32(36 + n);
        o.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(1000);
        u32(2000);
        u16(2);
        u16(16);
        o.write("data", 4);
        u32(n);
        std::string zeros(n, '\0');
        o.write(zeros.data(), n);
    }

    std::filesystem::path dir;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<SilentAudio> audio;
    std::vector<Channel> ended;
};

TEST_F(SilentAudioTest, ChannelEndsAfterTheFileLengthTimesItsPlays) {
    writeWav("beep.wav", 500);
    SoundId s = audio->loadSound("beep.wav");
    Channel ch = audio->play(s, 1); // twice: 1000 ms
    ASSERT_NE(ch, 0);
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
    frames(120);
    EXPECT_TRUE(audio->isPaused(ch));
    EXPECT_TRUE(ended.empty());
    audio->resume(ch);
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
    EXPECT_TRUE(ended.empty());
    frames(1);
    EXPECT_EQ(ended, std::vector<Channel>{ch});
}

TEST_F(SilentAudioTest, MissingFileIsSilenceThatEndsAtOnce) {
    Channel ch = audio->play(audio->loadSound("nothing.wav"), 0);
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
    ASSERT_FALSE(audio->calls().empty());
    const auto& c = audio->calls().back();
    EXPECT_EQ(c.op, "event");
    EXPECT_EQ(c.channel, 0);
    EXPECT_DOUBLE_EQ(c.volume, 0.7);
}

} // namespace
