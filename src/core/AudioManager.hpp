#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

// Music by name on two tracks (1: scenes and runs, 2: the clay-pot fever) and effects by
// name, with the variants of the ridden bike and of the Pelbrix stage. Obeys the music and
// effect switches of the player record. Nothing plays before init.
namespace AudioManager {

inline constexpr std::array<std::string_view, 19> BGM_NAMES = {
    "title",         "title_yov",   "yov_theme",     "hobrax",          "hobrax2",          "hobrax3",
    "fever",         "mervane",     "mervane_fever", "pelbrix1",        "fever_pelbrix",    "bgm_vostrel",
    "vostrel_fever", "bgm_solvick", "solvick_fever", "bgm_wumbel_play", "bgm_wumbel_fever", "fever_lunbo",
    "lunbo_bgm",
};

// Only Android tells the two apart: "wav" effects are its low-latency event sounds.
enum class Kind { wav, mp3 };
struct Effect {
    std::string_view name;
    Kind kind;
};
std::span<const Effect> effectTable();

// One row of the sound variant rule: the first row whose condition holds decides.
struct VariantRow {
    int bike;                   // the ridden bike that selects the row
    std::string_view stageType; // or this stage type (empty: bike only)
    std::span<const std::string_view> names;
    std::string_view suffix;
    bool numberedJumps; // "jumpN" becomes "jump" + the run's Vostrel jump number N
};
std::span<const VariantRow> variantRule();

// The name an effect plays under, for the ridden bike and stage type of this moment.
std::string variantName(std::string_view name);

// File of a sound in the resource folder.
std::string musicFile(std::string_view name);
std::string effectFile(const Effect& effect, bool android);

void init();
int getCurentBGMTrack();
void playBGM(const std::string& name, int track = 1);
void pauseBGM(int track = 1);
void resumeBGM(int track = 1);
void stopBGM(int track = 1);
// loops: 0 plays once, n plays n + 1 times, -1 until stopped.
void playSE(const std::string& name, int loops = 0);
void stopSE(const std::string& name);
void puaseAllSE();
void resumeAllSE();
void stopAllSE();

} // namespace AudioManager
