#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The friend ranking of the high score: the current period with a countdown to its end and
// the previous one, each up to 20 rows; before any ranking the network, the service switch,
// the level and the display name, which the name page registers. Sends "closed".
namespace JovalinRankingDialog {

inline constexpr const char* NAME = "JovalinRankingDialog";
inline constexpr const char* SCREEN_PREFIX = "jovalin_ranking_dialog/";
inline constexpr const char* FETCH_FAILED = "ランキング取得できませんでした";
inline constexpr const char* NAME_DONE = "名前登録完了しました。";
inline constexpr const char* NAME_FAILED = "名前登録できませんでした。";
// Ticks of one second a ranking or name wait lasts at most.
inline constexpr int MAX_WAIT_TICKS = 30;
inline constexpr double ROW_HEIGHT = 100;

namespace Page {
inline constexpr const char* NO_NETWORK = "noNetwork";
inline constexpr const char* STOPPED = "jovalinStop";
inline constexpr const char* LEVEL = "levelFaild";
inline constexpr const char* NO_NAME = "noDisplayName";
inline constexpr const char* CURRENT = "CurrentRankings";
inline constexpr const char* PREVIOUS = "PreviousRankings";
} // namespace Page

void open(platform::Group& parent, DialogListener listener);
void close();
bool isOpen();

// The epoch seconds of a period end "YYYY-MM-DDThh:mm:ss[.f]" followed by "Z" or a zone
// "+hh:mm" / "-hhmm", read at its own offset; nothing for any other form.
std::optional<int64_t> makeTimeStamp(std::string_view text);
// The four countdown fields to `end`, never below zero: " 0日", " 0時間", "29分", "45秒".
std::array<std::string, 4> countdownTexts(int64_t end, int64_t now);
// "1st", "2nd", "3rd", "4th", "11th", "21st", "111th"; "__th" for no rank.
std::string rankLabel(std::string_view rank);
// The row's picture for a ranking entry's picture choice, under the image folder.
std::string optionPicture(std::string_view option);

} // namespace JovalinRankingDialog
