/*
 * Plays sounds as bookkeeping: a loaded file becomes a length in milliseconds worked out from its
 * bytes, and playing it keeps a channel busy until that much frame time has passed. Starting or
 * resuming a finite sound posts a poll to the runtime; the poll frees the channels that have run
 * out, reports them through channelEnded and posts itself again while an unpaused channel can
 * still end. Stopping frees the channel at once and posts the report. Posted work checks a shared
 * alive flag first, since it can outlast the object.
 */
#include "platform/SilentAudio.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {
namespace {
Audio* g_audio = nullptr;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Walks the RIFF chunks for the byte rate in "fmt " and the size of "data"; the rate has to come
// first, or the result is 0. For example, 88200 data bytes at 176400 bytes a second give 500 ms.
double wavMs(std::string_view d) {
    const auto* u = reinterpret_cast<const unsigned char*>(d.data());
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    // In 64 bits: a chunk length near 2^32 would wrap a 32-bit step to nothing and walk for ever.
    for (uint64_t pos = 12; pos + 8 <= d.size();) {
        uint32_t len = le32(u + pos + 4);
        if (d.compare(pos, 4, "fmt ") == 0 && pos + 20 <= d.size()) byteRate = le32(u + pos + 16);
        if (d.compare(pos, 4, "data") == 0) {
            // The header may claim more than the file holds, so the length is capped at the bytes
            // that follow the chunk's own 8-byte header.
            uint64_t n = std::min<uint64_t>(len, d.size() - pos - 8);
            return byteRate ? 1000.0 * static_cast<double>(n) / byteRate : 0;
        }
        // Chunks are padded to an even size: a length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + uint64_t(len) + (len & 1);
    }
    return 0;
}

// Constant bit rate is assumed: the length follows from the first frame's bit rate.
double mp3Ms(std::string_view sv) {
    const auto* d = reinterpret_cast<const unsigned char*>(sv.data());
    size_t pos = 0;
    // The tag's size has seven bits to a byte and leaves out its 10-byte header: size bytes 0, 0,
    // 2, 1 mean 257, so the search starts at 267. Without the skip, bytes inside the tag could
    // pass for a frame.
    if (sv.size() > 10 && sv.compare(0, 3, "ID3") == 0)
        pos = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    for (; pos + 4 <= sv.size(); ++pos) {
        // A frame header opens with eleven set bits. A match whose fields are unusable is passed
        // over, and the search goes on one byte later.
        if (d[pos] != 0xff || (d[pos + 1] & 0xe0) != 0xe0) continue;
        int version = (d[pos + 1] >> 3) & 3; // 3 = MPEG1, 2 = MPEG2, 0 = MPEG2.5
        int layer = (d[pos + 1] >> 1) & 3;   // 1 = layer III
        int brIndex = (d[pos + 2] >> 4) & 15;
        if (layer != 1 || brIndex == 0 || brIndex == 15 || version == 1) continue;
        static const int v1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        static const int v2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
        int kbps = version == 3 ? v1[brIndex] : v2[brIndex];
        // Bits divided by kilobits a second are milliseconds: 16000 bytes at 128 give 1000.
        return 8.0 * static_cast<double>(sv.size() - pos) / kbps;
    }
    return 0;
}
} // namespace

Audio* currentAudio() { return g_audio; }
void setCurrentAudio(Audio* audio) { g_audio = audio; }

SilentAudio::SilentAudio(Runtime& rt) : m_rt(rt) {}

SilentAudio::~SilentAudio() {
    *m_alive = false;
    // Another instance may have been made current since; that one stays.
    if (g_audio == this) g_audio = nullptr;
}

double SilentAudio::fileDurationMs(const std::string& file, std::string_view bytes) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) return wavMs(bytes);
    return mp3Ms(bytes);
}

double SilentAudio::now() const { return m_rt.frameTimeMs(); }

// Ids count from 1, and loading a file twice gives two ids. A length from setDuration is copied
// here in place of reading the file, so it has to be set before the load. An unreadable file still
// gets an id, with length 0.
SoundId SilentAudio::loadSound(const std::string& file) {
    Sound s{file, 0, false};
    auto it = m_durations.find(file);
    if (it != m_durations.end()) {
        s.ms = it->second;
    } else {
        FileData d = m_rt.files().read(file, FileKind::Sound, Folder::Resource);
        s.ms = d ? fileDurationMs(file, d.bytes) : 0;
        if (s.ms <= 0)
            logOnce("sound:" + file,
                    "audio: cannot load " + file + (d ? "" : " (" + d.why() + ")") + ", it stays silent");
    }
    m_sounds.push_back(s);
    m_calls.push_back({"load", file, 0, 0, 0});
    return static_cast<SoundId>(m_sounds.size());
}

SoundId SilentAudio::loadEventSound(const std::string& file) {
    SoundId id = loadSound(file);
    m_sounds[id - 1].event = true;
    return id;
}

// Takes the lowest free channel; returns 0 for an unknown id or when every channel is taken. A
// paused channel still counts as taken.
Channel SilentAudio::play(SoundId sound, int loops) {
    if (sound <= 0 || sound > static_cast<int>(m_sounds.size())) return 0;
    const Sound& s = m_sounds[sound - 1];
    Channel ch = 0;
    for (int c = 1; c <= kChannels; ++c)
        if (!m_playing.count(c)) {
            ch = c;
            break;
        }
    if (!ch) return 0;
    // The loop count is the repeats after the first run: 500 ms with 2 loops lasts 1500 ms. A
    // negative count gives -1, an end that never comes.
    double ms = loops < 0 ? -1 : s.ms * (loops + 1);
    m_playing[ch] = {sound, ms < 0 ? -1 : now() + ms};
    m_calls.push_back({"play", s.file, ch, loops, m_volume});
    if (ms >= 0) schedulePoll();
    return ch;
}

// Takes no channel, so an event sound is not held back by busy ones and no end is reported for it.
void SilentAudio::playEvent(SoundId sound) {
    if (sound <= 0 || sound > static_cast<int>(m_sounds.size())) return;
    m_calls.push_back({"event", m_sounds[sound - 1].file, 0, 0, m_eventVolume});
}

void SilentAudio::pause(Channel ch) {
    auto it = m_playing.find(ch);
    if (it == m_playing.end() || it->second.paused) return;
    it->second.paused = true;
    // Keeps the time left, as the clock runs on: paused at 1200 with the end at 1500, 300 remain,
    // and a resume at 5000 moves the end to 5300.
    it->second.remaining = it->second.endsAt < 0 ? -1 : it->second.endsAt - now();
    m_calls.push_back({"pause", m_sounds[it->second.sound - 1].file, ch, 0, 0});
}

void SilentAudio::resume(Channel ch) {
    auto it = m_playing.find(ch);
    if (it == m_playing.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.endsAt = it->second.remaining < 0 ? -1 : now() + it->second.remaining;
    m_calls.push_back({"resume", m_sounds[it->second.sound - 1].file, ch, 0, 0});
    // Polling may have ceased while the channel stood paused, so it is started again here.
    if (it->second.endsAt >= 0) schedulePoll();
}

void SilentAudio::stop(Channel ch) {
    auto it = m_playing.find(ch);
    if (it == m_playing.end()) return;
    m_calls.push_back({"stop", m_sounds[it->second.sound - 1].file, ch, 0, 0});
    m_playing.erase(it);
    // Like the mixer, the end is reported from the frame loop, not from inside stop.
    std::weak_ptr<bool> alive = m_alive;
    m_rt.post([this, alive, ch] {
        if (auto a = alive.lock(); a && *a) channelEnded(ch);
    });
}

bool SilentAudio::isPlaying(Channel ch) const {
    auto it = m_playing.find(ch);
    return it != m_playing.end() && !it->second.paused;
}

bool SilentAudio::isPaused(Channel ch) const {
    auto it = m_playing.find(ch);
    return it != m_playing.end() && it->second.paused;
}

void SilentAudio::stopAll() {
    m_calls.push_back({"stopAll", "", 0, 0, 0});
    // stop erases from m_playing, so the channels are copied out before the loop that calls it.
    std::vector<Channel> chs;
    for (auto& [c, p] : m_playing) chs.push_back(c);
    for (Channel c : chs) stop(c);
    m_stream = false;
}

// Opens no file and keeps no length: the stream counts as playing until stopStream or stopAll.
bool SilentAudio::playStream(const std::string& file, int loops) {
    m_calls.push_back({"stream", file, 0, loops, m_volume});
    m_stream = true;
    return true;
}

void SilentAudio::stopStream() {
    m_calls.push_back({"stopStream", "", 0, 0, 0});
    m_stream = false;
}

void SilentAudio::schedulePoll() {
    if (m_polling) return;
    m_polling = true;
    std::weak_ptr<bool> alive = m_alive;
    m_rt.post([this, alive] {
        if (auto a = alive.lock(); a && *a) poll();
    });
}

void SilentAudio::poll() {
    // Cleared before the reports go out, so that a sound started from channelEnded can post the
    // next poll.
    m_polling = false;
    double t = now();
    std::vector<Channel> ended;
    for (auto& [c, p] : m_playing)
        if (!p.paused && p.endsAt >= 0 && p.endsAt <= t + 1e-6) ended.push_back(c);
    // All ended channels are freed before the first report, so a listener can already play on
    // them.
    for (Channel c : ended) m_playing.erase(c);
    if (m_lateEnds && !ended.empty()) {
        std::weak_ptr<bool> alive = m_alive;
        m_rt.post([this, alive, ended] {
            if (auto a = alive.lock(); a && *a)
                for (Channel c : ended) channelEnded(c);
        });
    } else {
        for (Channel c : ended) channelEnded(c);
    }
    // Only a channel that can end needs looking at again: one that loops for ever or stands
    // paused would keep work posted every frame, and with it a still screen drawn every frame.
    if (std::any_of(m_playing.begin(), m_playing.end(),
                    [](const auto& c) { return !c.second.paused && c.second.endsAt >= 0; }))
        schedulePoll();
}

} // namespace platform
