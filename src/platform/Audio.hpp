#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Runtime;

using SoundId = int; // 0: no sound
using Channel = int; // 0: no channel

// Sounds loaded fully into memory and played on channels that the platform chooses.
class Audio {
public:
    virtual ~Audio() = default;
    // Loads a file of the resource folder. A missing file gives a silent sound (logged once).
    virtual SoundId loadSound(const std::string& file) = 0;
    // A short low-latency sound played outside the channels: no loops, pause or stop.
    virtual SoundId loadEventSound(const std::string& file) = 0;
    // Plays `loops` + 1 times (-1: until stopped) on a free channel; 0 when none is free.
    virtual Channel play(SoundId sound, int loops) = 0;
    virtual void playEvent(SoundId sound) = 0;
    virtual void pause(Channel ch) = 0;
    virtual void resume(Channel ch) = 0;
    virtual void stop(Channel ch) = 0;
    virtual bool isPlaying(Channel ch) const = 0;
    virtual bool isPaused(Channel ch) const = 0;
    bool isActive(Channel ch) const { return isPlaying(ch) || isPaused(ch); }
    virtual void stopAll() = 0;
    // Overall volume of the channels; event sounds keep their own.
    virtual void setVolume(double v) = 0;
    virtual double volume() const = 0;
    virtual void setEventVolume(double v) = 0;
    virtual double eventVolume() const = 0;

    // The one streamed sound.
    virtual bool playStream(const std::string& file, int loops) = 0;
    virtual void stopStream() = 0;
    virtual bool isStreamPlaying() const = 0;

    // Phone-only behaviour; the desktop mixes with nothing and hears no other application.
    virtual void setAmbientMixing(bool) {}
    virtual bool isOtherAudioPlaying() const { return false; }

    // Called in the frame loop when a channel has ended (played out or stopped).
    void setChannelEndListener(std::function<void(Channel)> fn) { m_onEnd = std::move(fn); }

protected:
    void channelEnded(Channel ch) {
        if (m_onEnd) m_onEnd(ch);
    }

private:
    std::function<void(Channel)> m_onEnd;
};

// The process's audio; tests install a SilentAudio.
Audio* currentAudio();
void setCurrentAudio(Audio* audio);

// SDL_mixer backend; null when no audio device can be opened.
std::unique_ptr<Audio> createMixerAudio(Runtime& rt);

} // namespace platform
