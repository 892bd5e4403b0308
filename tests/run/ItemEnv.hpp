#pragma once
#include "run/RiderEnv.hpp"

#include "core/AudioManager.hpp"
#include "core/SystemUtility.hpp"
#include "platform/SilentAudio.hpp"
#include "run/PlayerItems.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace itemtest {

using namespace ridertest;

inline double radius(const PlayerRider& p) {
    return static_cast<const platform::Circle&>(*p.object()).radius;
}

// The player's rider in empty space, with silent sound: nothing to fall on and no crash by
// falling, so only the items change it.
struct ItemEnv : RiderEnv {
    explicit ItemEnv(int fps = 60, double cap = 350) : RiderEnv(fps, cap) {
        physics->setGravity(0, 0);
        course->state().cameraLimitY = 1e9;
        audio = std::make_unique<platform::SilentAudio>(*rt);
        // Reading every sound file's length is slow; a second each will do.
        const bool android = SystemUtility::isAndroid();
        for (auto name : AudioManager::BGM_NAMES) audio->setDuration(AudioManager::musicFile(name), 1000);
        for (const auto& e : AudioManager::effectTable())
            audio->setDuration(AudioManager::effectFile(e, android), 1000);
        platform::setCurrentAudio(audio.get());
        AudioManager::init();
    }
    ~ItemEnv() {
        factory.reset();
        player.reset();
        platform::setCurrentAudio(nullptr);
    }

    // Runs to the first frame at or past `ms` after `mark()`.
    void at(double ms) {
        const int target = static_cast<int>(std::ceil(ms / rt->frameMs() - 1e-9));
        frames(target - done);
        done = std::max(done, target);
    }
    void mark() { done = 0; }

    // Whether the looped effect `name` is sounding now.
    bool sounding(const std::string& name) const {
        const std::string file =
            AudioManager::effectFile({name, AudioManager::Kind::mp3}, SystemUtility::isAndroid());
        platform::Channel ch = 0;
        for (const auto& c : audio->calls())
            if (c.op == "play" && c.file == file) ch = c.channel;
        return ch != 0 && audio->isPlaying(ch);
    }
    // The music files played since the calls were last cleared.
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> out;
        for (const auto& c : audio->calls())
            if (c.op == "play" && c.file.rfind("audios/", 0) == 0 && c.file.find('/', 7) == std::string::npos)
                out.push_back(c.file);
        return out;
    }

    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.action);
        return out;
    }

    std::set<std::string> partNames(const std::string& kind) const {
        std::set<std::string> out;
        auto it = player->models().find(kind);
        if (it == player->models().end()) return out;
        for (const auto& [name, obj] : it->second.parts) out.insert(name);
        return out;
    }

    std::unique_ptr<platform::SilentAudio> audio;
    int done = 0;
};

} // namespace itemtest
