/*
 * Plays sounds through SDL_mixer: loaded chunks on 48 mixer channels, and one streamed piece as
 * its music. The first 8 channels are set apart for event sounds; the other 40 are handed out
 * under numbers one higher than the mixer's, because 0 means no channel. When a channel ends, the
 * audio thread only posts the fact to the frame loop, where the paused flag is cleared and the
 * listener called. createMixerAudio hands out an object only after open() has succeeded.
 */
#include "platform/Audio.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SdlFile.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr int kChannels = 48;
constexpr int kEventChannels = 8; // channels 0..7: the event sounds' own group
constexpr int kEventGroup = 1;

// By the name's ending, as a load by path would: an MP3 without a tag has no magic SDL knows.
Mix_MusicType musicType(const std::string& file) {
    auto ends = [&](const char* e) { return file.ends_with(e); };
    if (ends(".mp3")) return MUS_MP3;
    if (ends(".wav")) return MUS_WAV;
    if (ends(".ogg")) return MUS_OGG;
    return MUS_NONE;
}

class MixerAudio;
// The mixer's callback is a plain function with no user pointer, so it finds its object here.
// Atomic, because the audio thread reads it.
std::atomic<MixerAudio*> g_mixer{nullptr};

class MixerAudio final : public Audio {
public:
    explicit MixerAudio(Runtime& rt) : m_rt(rt) {}
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logLine(std::string("audio: no audio device: ") + SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            logLine(std::string("audio: cannot open the mixer: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        // Keeps Mix_PlayChannel(-1) away from channels 0 to 7, so ordinary sounds cannot use up
        // the event sounds' places.
        Mix_ReserveChannels(kEventChannels);
        Mix_GroupChannels(0, kEventChannels - 1, kEventGroup);
        m_paused.assign(kChannels, false);
        g_mixer = this;
        // Runs on the audio thread: hand the channel to the frame loop.
        Mix_ChannelFinished([](int ch) {
            if (MixerAudio* m = g_mixer.load()) m->finishedOnAudioThread(ch);
        });
        return true;
    }
    ~MixerAudio() override {
        // Detached first: halting the channels below would otherwise report their ends to an
        // object being destroyed.
        g_mixer = nullptr;
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto* c : m_chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        *m_alive = false;
    }

    void finishedOnAudioThread(int ch) {
        // The posted task may run after the mixer is gone, so it checks this flag before it
        // touches any member.
        std::weak_ptr<bool> alive = m_alive;
        m_rt.post([this, alive, ch] {
            if (auto a = alive.lock(); !a || !*a) return;
            if (ch >= kEventChannels) {
                m_paused[ch] = false;
                channelEnded(ch + 1);
            }
        });
    }

    SoundId loadSound(const std::string& file) override {
        FileData d = m_rt.files().read(file, FileKind::Sound, Folder::Resource);
        SDL_RWops* rw = detail::streamOf(d);
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!c)
            logOnce("sound:" + file, "audio: cannot load " + file + " (" + (d ? Mix_GetError() : d.why()) +
                                         "), it stays silent");
        // A failed load is stored as null and still gets an id, which keeps each id at index + 1:
        // the first load is sound 1 at index 0.
        m_chunks.push_back(c);
        return static_cast<SoundId>(m_chunks.size());
    }
    SoundId loadEventSound(const std::string& file) override { return loadSound(file); }

    Mix_Chunk* chunk(SoundId s) const {
        return s > 0 && s <= static_cast<int>(m_chunks.size()) ? m_chunks[s - 1] : nullptr;
    }

    Channel play(SoundId s, int loops) override {
        Mix_Chunk* c = chunk(s);
        if (!c) return 0;
        int ch = Mix_PlayChannel(-1, c, loops < 0 ? -1 : loops);
        if (ch < 0) return 0;
        // The mixer picks the channel, so its volume can be set only once play has returned it. A
        // volume of 0.5 gives 64 of 128.
        Mix_Volume(ch, static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
        m_paused[ch] = false;
        return ch + 1;
    }
    void playEvent(SoundId s) override {
        Mix_Chunk* c = chunk(s);
        if (!c) return;
        int ch = Mix_GroupAvailable(kEventGroup);
        // With all eight event channels busy, a ninth sound cuts off the one that has been playing
        // longest.
        if (ch < 0) ch = Mix_GroupOldest(kEventGroup);
        if (ch < 0) return;
        Mix_Volume(ch, static_cast<int>(std::lround(m_eventVolume * MIX_MAX_VOLUME)));
        Mix_PlayChannel(ch, c, 0);
    }
    // Accepts 9 to 48, which are mixer channels 8 to 47. Zero and the event channels fail, so
    // pause, resume and stop ignore them.
    bool valid(Channel ch) const { return ch > kEventChannels && ch <= kChannels; }
    void pause(Channel ch) override {
        if (!valid(ch) || !Mix_Playing(ch - 1) || m_paused[ch - 1]) return;
        Mix_Pause(ch - 1);
        m_paused[ch - 1] = true;
    }
    void resume(Channel ch) override {
        if (!valid(ch) || !m_paused[ch - 1]) return;
        Mix_Resume(ch - 1);
        m_paused[ch - 1] = false;
    }
    void stop(Channel ch) override {
        if (valid(ch)) Mix_HaltChannel(ch - 1);
    }
    bool isPlaying(Channel ch) const override {
        // Mix_Playing counts a paused channel as playing too; the flag tells the two apart.
        return valid(ch) && Mix_Playing(ch - 1) && !m_paused[ch - 1];
    }
    bool isPaused(Channel ch) const override { return valid(ch) && Mix_Playing(ch - 1) && m_paused[ch - 1]; }
    void stopAll() override {
        // -1 means every channel, event sounds included.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    void setVolume(double v) override {
        m_volume = std::clamp(v, 0.0, 1.0);
        for (int ch = kEventChannels; ch < kChannels; ++ch)
            Mix_Volume(ch, static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
        Mix_VolumeMusic(static_cast<int>(std::lround(m_volume * MIX_MAX_VOLUME)));
    }
    double volume() const override { return m_volume; }
    // Takes effect from the next playEvent; sounds already playing keep their level.
    void setEventVolume(double v) override { m_eventVolume = std::clamp(v, 0.0, 1.0); }
    double eventVolume() const override { return m_eventVolume; }

    bool playStream(const std::string& file, int loops) override {
        // The earlier stream ends even if the new file then fails to load.
        stopStream();
        OpenFile in = m_rt.files().open(file, FileKind::Sound, Folder::Resource);
        SDL_RWops* rw = detail::streamOf(in);
        m_music = rw ? Mix_LoadMUSType_RW(rw, musicType(file), 1) : nullptr;
        if (!m_music) {
            logOnce("sound:" + file,
                    "audio: cannot stream " + file + " (" + (rw ? Mix_GetError() : in.why()) + ")");
            return false;
        }
        // Mix_PlayMusic counts total plays where Mix_PlayChannel counts repeats, hence the + 1
        // only here: loops 2 plays three times in both.
        return Mix_PlayMusic(m_music, loops < 0 ? -1 : loops + 1) == 0;
    }
    void stopStream() override {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    bool isStreamPlaying() const override { return Mix_PlayingMusic() != 0; }

private:
    Runtime& m_rt;
    std::vector<Mix_Chunk*> m_chunks;
    std::vector<bool> m_paused;
    Mix_Music* m_music = nullptr;
    double m_volume = 1, m_eventVolume = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<Audio> createMixerAudio(Runtime& rt) {
    auto a = std::make_unique<MixerAudio>(rt);
    if (!a->open()) return nullptr;
    return a;
}

} // namespace platform
