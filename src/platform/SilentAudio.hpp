#pragma once
#include "platform/Audio.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// No sound at all: records every call and gives each sound its real length on the game
// clock, so channel completions arrive as they would with a speaker.
class SilentAudio final : public Audio {
public:
    explicit SilentAudio(Runtime& rt);
    ~SilentAudio() override;

    struct Call {
        std::string op;   // "play", "event", "pause", "resume", "stop", "stopAll", "stream"...
        std::string file; // the sound's file, when there is one
        Channel channel = 0;
        int loops = 0;
        double volume = 0;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Overrides the length a file plays for (ms); otherwise read from the file's header.
    void setDuration(const std::string& file, double ms) { m_durations[file] = ms; }
    // Reports a played-out channel's end one frame after the channel is free again, as the
    // mixer does from its audio thread: a new sound may take the channel in between.
    void setLateEnds(bool late) { m_lateEnds = late; }
    // Another application's sound, as a phone would report it.
    void setOtherAudioPlaying(bool playing) { m_otherAudio = playing; }
    bool ambientMixing() const { return m_ambient; }

    SoundId loadSound(const std::string& file) override;
    SoundId loadEventSound(const std::string& file) override;
    Channel play(SoundId sound, int loops) override;
    void playEvent(SoundId sound) override;
    void pause(Channel ch) override;
    void resume(Channel ch) override;
    void stop(Channel ch) override;
    bool isPlaying(Channel ch) const override;
    bool isPaused(Channel ch) const override;
    void stopAll() override;
    void setVolume(double v) override { m_volume = v; }
    double volume() const override { return m_volume; }
    void setEventVolume(double v) override { m_eventVolume = v; }
    double eventVolume() const override { return m_eventVolume; }
    bool playStream(const std::string& file, int loops) override;
    void stopStream() override;
    bool isStreamPlaying() const override { return m_stream; }
    void setAmbientMixing(bool on) override { m_ambient = on; }
    bool isOtherAudioPlaying() const override { return m_otherAudio; }

    // Length in ms of a WAV or MP3 file (by its name's ending) from its bytes; 0 when unreadable.
    static double fileDurationMs(const std::string& file, std::string_view bytes);

private:
    struct Sound {
        std::string file;
        double ms = 0;
        bool event = false;
    };
    struct Playing {
        SoundId sound;
        double endsAt; // game time; < 0 for ever
        double remaining = 0;
        bool paused = false;
    };
    void schedulePoll();
    void poll();
    double now() const;

    Runtime& m_rt;
    std::vector<Sound> m_sounds;
    std::map<Channel, Playing> m_playing;
    std::map<std::string, double> m_durations;
    std::vector<Call> m_calls;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_polling = false;
    double m_volume = 1, m_eventVolume = 1;
    bool m_stream = false;
    bool m_lateEnds = false;
    bool m_otherAudio = false;
    bool m_ambient = false;
    static constexpr int kChannels = 32;
};

} // namespace platform
