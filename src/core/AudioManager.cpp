/*
 * Plays music and sound effects through the platform mixer, remembering which channel carries
 * which name so that later pause and stop calls can find it. init loads the sounds and stores the
 * state in the game context; the playback calls fetch it through live and do nothing without it.
 * An effect name is first turned into that of its variant, then looked up, played and noted with
 * its channel. The mixer's end reports come back through channelEnded, which drops finished
 * effects but has to tell late reports from current ones.
 */
#include "core/AudioManager.hpp"

#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Audio.hpp"
#include "platform/Runtime.hpp"

#include <map>
#include <memory>

namespace AudioManager {

using platform::Channel;
using platform::SoundId;

namespace {

constexpr Kind W = Kind::wav;
constexpr Kind M = Kind::mp3;

// The longer or looping sounds are "mp3": crow, propeller, motor, rock, donabe, break,
// splash, getit, getit_lunbo and every variant of cannon, propeller and motor.
constexpr Effect kEffects[] = {
    {"jump1", W},
    {"jump2", W},
    {"jump3", W},
    {"hit", W},
    {"stepon", W},
    {"start", W},
    {"lot", W},
    {"result", W},
    {"jumpramp", W},
    {"cannon", W},
    {"crow", M},
    {"propeller", M},
    {"motor", M},
    {"rock", M},
    {"donabe", M},
    {"break", M},
    {"splash", M},
    {"growup", W},
    {"jump1_pelbrix", W},
    {"jump2_pelbrix", W},
    {"jump3_pelbrix", W},
    {"cannon_pelbrix", M},
    {"propeller_pelbrix", M},
    {"motor_pelbrix", M},
    {"itemget_pelbrix", W},
    {"growup_pelbrix", W},
    {"hit_pelbrix", W},
    {"jumpramp_pelbrix", W},
    {"jump1_vostrel", W},
    {"jump2_vostrel", W},
    {"jump3_vostrel", W},
    {"jump4_vostrel", W},
    {"jump5_vostrel", W},
    {"jump6_vostrel", W},
    {"jump7_vostrel", W},
    {"jump8_vostrel", W},
    {"jump9_vostrel", W},
    {"jump10_vostrel", W},
    {"jump11_vostrel", W},
    {"jump12_vostrel", W},
    {"cannon_vostrel", M},
    {"propeller_vostrel", M},
    {"motor_vostrel", M},
    {"itemget_vostrel", W},
    {"growup_vostrel", W},
    {"hit_vostrel", W},
    {"jumpramp_vostrel", W},
    {"jump1_solvick", W},
    {"jump2_solvick", W},
    {"jump3_solvick", W},
    {"cannon_solvick", M},
    {"propeller_solvick", M},
    {"motor_solvick", M},
    {"growup_solvick", W},
    {"hit_solvick", W},
    {"stepon_solvick", W},
    {"jumpramp_solvick", W},
    {"jump1_wumbel", W},
    {"jump2_wumbel", W},
    {"jump3_wumbel", W},
    {"cannon_wumbel", M},
    {"propeller_wumbel", M},
    {"motor_wumbel", M},
    {"hit_wumbel", W},
    {"jumpramp_wumbel", W},
    {"jump1_lunbo", W},
    {"jump2_lunbo", W},
    {"jump3_lunbo", W},
    {"cannon_lunbo", M},
    {"propeller_lunbo", M},
    {"motor_lunbo", M},
    {"growup_lunbo", W},
    {"hit_lunbo", W},
    {"jumpramp_lunbo", W},
    {"getit_lunbo", M},
    {"getit", M},
};

constexpr std::string_view kTen[] = {"jump1",  "jump2",     "jump3", "hit",      "growup",
                                     "cannon", "propeller", "motor", "jumpramp", "itemget"};
constexpr std::string_view kSolvick[] = {"jump1",     "jump2", "jump3",    "hit",     "growup", "cannon",
                                         "propeller", "motor", "jumpramp", "itemget", "stepon"};
constexpr std::string_view kWumbel[] = {"jump1",  "jump2",     "jump3", "hit",
                                        "cannon", "propeller", "motor", "jumpramp"};
constexpr std::string_view kLunbo[] = {"jump1",     "jump2", "jump3",    "hit",    "cannon",
                                       "propeller", "motor", "jumpramp", "growup", "getit"};

// Order matters, because the first matching row decides. Bike 6 on stage type "pelbrix" meets the
// first row through the stage, so "hit" becomes "hit_pelbrix" and the Vostrel row is not reached;
// on another stage it becomes "hit_vostrel".
constexpr VariantRow kVariants[] = {
    {5, "pelbrix", kTen, "_pelbrix", false}, {6, "", kTen, "_vostrel", true},
    {7, "", kSolvick, "_solvick", false},    {8, "", kWumbel, "_wumbel", false},
    {9, "", kLunbo, "_lunbo", false},
};

constexpr double kAndroidVolume = 0.3;
constexpr double kEventVolume = 0.7;

// The flag picks the play call in playSE, so it must match the loader used in init.
struct Loaded {
    SoundId sound = 0;
    bool event = false;
};

struct State {
    // Expired once the runtime the sounds were loaded for is gone: a fresh runtime starts
    // from nothing, as a fresh process does.
    std::weak_ptr<platform::DisplayObject> runtimeToken;
    // Not owned; live compares it with the current audio object before handing out the state, so a
    // stale pointer is not followed.
    platform::Audio* audio = nullptr;
    std::map<std::string, SoundId, std::less<>> music;
    std::map<std::string, Loaded, std::less<>> effects;
    std::array<Channel, 3> track{}; // index 1 and 2
    int currentTrack = 0;
    // Keyed by the variant name and holding the newest channel it was played on; event sounds do
    // not appear here.
    std::map<std::string, Channel, std::less<>> effectChannel;
    // Channels this module stopped whose end has not come back yet: their names are
    // forgotten at the stop, so a late end must not forget a newer sound on that channel.
    std::map<Channel, int> stopsInFlight;
};

// Made by init, in the current game context.
struct Slot {
    std::unique_ptr<State> state;
};

std::unique_ptr<State>& stateSlot() { return core::GameContext::current().moduleState<Slot>().state; }

// The live state, or null before init (or after the runtime it was made for has gone).
State* live() {
    auto& s = stateSlot();
    if (!s) return nullptr;
    if (s->runtimeToken.expired() || platform::currentAudio() != s->audio || !s->audio) {
        s.reset();
        return nullptr;
    }
    return s.get();
}

// Only a stored boolean false switches off; a value of another type counts as on.
bool switchOn(const SaveValue& v) { return !(v.isBool() && !v.asBool()); }

// Only an active channel is stopped and counted. Counting one that will report no end would leave
// the count above zero, and a later natural end on that channel would be swallowed as if it
// belonged to the stop.
void stopChannel(State& s, Channel ch) {
    if (!ch || !s.audio->isActive(ch)) return;
    ++s.stopsInFlight[ch];
    s.audio->stop(ch);
}

void forgetChannel(State& s, Channel ch) {
    for (auto it = s.effectChannel.begin(); it != s.effectChannel.end();)
        it = it->second == ch ? s.effectChannel.erase(it) : std::next(it);
}

// A channel just handed out by the platform: whatever this module still remembered on it has
// ended, even if that end has not been reported yet.
void handOut(State& s, Channel ch) {
    forgetChannel(s, ch);
    for (auto& t : s.track)
        if (t == ch) t = 0;
}

// With channel 3 stopped once and then given to a new effect, the late end lowers the count from 1
// to 0 and returns, so the new effect stays known. Music tracks are left alone here; stopBGM or
// handOut clears them.
void channelEnded(Channel ch) {
    State* s = live();
    if (!s) return;
    if (auto it = s->stopsInFlight.find(ch); it != s->stopsInFlight.end()) {
        if (--it->second == 0) s->stopsInFlight.erase(it);
        return;
    }
    // The end of a sound played out before a newer one took its channel: it came late (the
    // mixer reports from its audio thread) and concerns nothing remembered now.
    if (s->audio->isActive(ch)) return;
    forgetChannel(*s, ch);
}

// Keeps other track numbers from indexing the array; they read as no channel.
Channel trackChannel(State& s, int track) { return track == 1 || track == 2 ? s.track[track] : 0; }

} // namespace

std::span<const Effect> effectTable() { return kEffects; }
std::span<const VariantRow> variantRule() { return kVariants; }

// The name comes back unchanged when no row matches or the deciding row does not list it: away
// from the Pelbrix stage, bike 8 turns "hit" into "hit_wumbel" but leaves "growup" alone.
std::string variantName(std::string_view name) {
    int bike = static_cast<int>(SaveData::getZenriCurrentNo().toInt(1));
    const std::string& stage = GameData::stageType();
    for (const auto& row : kVariants) {
        if (bike != row.bike && (row.stageType.empty() || stage != row.stageType)) continue;
        for (auto n : row.names) {
            if (n != name) continue;
            if (row.numberedJumps && (name == "jump1" || name == "jump2" || name == "jump3")) {
                // The last digit picks which of the run's three numbers applies: for "jump2" with
                // vostrelJump2 at 7 the result is "jump7_vostrel".
                int which = name.back() - '0';
                int number = which == 1   ? GameData::vostrelJump1()
                             : which == 2 ? GameData::vostrelJump2()
                                          : GameData::vostrelJump3();
                return "jump" + std::to_string(number) + std::string(row.suffix);
            }
            return std::string(name) + std::string(row.suffix);
        }
        return std::string(name);
    }
    return std::string(name);
}

std::string musicFile(std::string_view name) { return "audios/" + std::string(name) + ".mp3"; }

std::string effectFile(const Effect& effect, bool android) {
    if (!android) return "audios/ios/" + std::string(effect.name) + ".mp3";
    return "audios/android/" + std::string(effect.name) + (effect.kind == Kind::wav ? ".wav" : ".mp3");
}

void init() {
    auto& slot = stateSlot();
    // The old state goes first, so an init without audio or runtime leaves the module silent
    // instead of holding on to earlier sounds.
    slot.reset();
    platform::Audio* audio = platform::currentAudio();
    if (!audio || !platform::Runtime::hasCurrent()) return;
    auto s = std::make_unique<State>();
    // Watches the stage without keeping it alive; once it expires, live gives up the state.
    s->runtimeToken = platform::Runtime::current().stage().weak_from_this();
    s->audio = audio;
    bool android = SystemUtility::isAndroid();
    for (auto name : BGM_NAMES) s->music.emplace(std::string(name), audio->loadSound(musicFile(name)));
    for (const auto& e : kEffects) {
        bool event = android && e.kind == Kind::wav;
        std::string file = effectFile(e, android);
        s->effects.emplace(std::string(e.name),
                           Loaded{event ? audio->loadEventSound(file) : audio->loadSound(file), event});
    }
    if (android) audio->setVolume(kAndroidVolume);
    audio->setChannelEndListener([](Channel ch) { channelEnded(ch); });
    // Stored only when complete, so until here live returns null and end reports are ignored.
    slot = std::move(s);
}

// The number stays through a pause and falls to 0 when stopBGM stops a remembered track.
int getCurentBGMTrack() {
    State* s = live();
    return s ? s->currentTrack : 0;
}

// An unknown name, a track other than 1 or 2, or music switched off changes nothing. A known name
// loops until it is stopped.
void playBGM(const std::string& name, int track) {
    State* s = live();
    if (!s || !switchOn(SaveData::isBGMOn())) return;
    auto it = s->music.find(name);
    if (it == s->music.end() || (track != 1 && track != 2)) return;
    s->currentTrack = track;
    if (SystemUtility::isAndroid()) s->audio->setVolume(kAndroidVolume);
    Channel ch = s->audio->play(it->second, -1);
    // handOut must come before the assignment: the mixer may reuse a channel that a track still
    // remembers, and clearing afterwards would wipe the new entry.
    if (ch) handOut(*s, ch);
    s->track[track] = ch;
}

void pauseBGM(int track) {
    State* s = live();
    if (!s) return;
    if (Channel ch = trackChannel(*s, track)) s->audio->pause(ch);
}

void resumeBGM(int track) {
    State* s = live();
    if (!s) return;
    if (Channel ch = trackChannel(*s, track)) {
        s->currentTrack = track;
        s->audio->resume(ch);
    }
}

void stopBGM(int track) {
    State* s = live();
    if (!s) return;
    if (Channel ch = trackChannel(*s, track)) {
        stopChannel(*s, ch);
        s->track[track] = 0;
        s->currentTrack = 0;
    }
}

void playSE(const std::string& name, int loops) {
    State* s = live();
    if (!s || !switchOn(SaveData::isSEOn())) return;
    // The sound is remembered under the mapped name, and stopSE maps again; it finds a running
    // effect only while bike, stage type and jump numbers still give the same name.
    std::string mapped = variantName(name);
    auto it = s->effects.find(mapped);
    if (it == s->effects.end()) return;
    if (it->second.event) {
        // An event sound has no channel and no loop count: it plays once, and nothing can
        // pause or stop it.
        s->audio->setEventVolume(kEventVolume);
        s->audio->playEvent(it->second.sound);
        return;
    }
    if (Channel ch = s->audio->play(it->second.sound, loops)) {
        handOut(*s, ch);
        s->effectChannel[mapped] = ch;
    }
}

void stopSE(const std::string& name) {
    State* s = live();
    if (!s) return;
    auto it = s->effectChannel.find(variantName(name));
    if (it == s->effectChannel.end()) return;
    Channel ch = it->second;
    if (!s->audio->isActive(ch)) return;
    stopChannel(*s, ch);
    forgetChannel(*s, ch);
}

// Event sounds have no entry in the map, so they play on.
void puaseAllSE() {
    State* s = live();
    if (!s) return;
    for (auto& [name, ch] : s->effectChannel)
        if (s->audio->isPlaying(ch)) s->audio->pause(ch);
}

void resumeAllSE() {
    State* s = live();
    if (!s) return;
    for (auto& [name, ch] : s->effectChannel)
        if (s->audio->isPaused(ch)) s->audio->resume(ch);
}

void stopAllSE() {
    State* s = live();
    if (!s) return;
    // Collected first, since forgetChannel erases from the map that the loop above it walks.
    std::vector<Channel> playing;
    for (auto& [name, ch] : s->effectChannel)
        if (s->audio->isPlaying(ch)) playing.push_back(ch);
    for (Channel ch : playing) {
        stopChannel(*s, ch);
        forgetChannel(*s, ch);
    }
}

} // namespace AudioManager
