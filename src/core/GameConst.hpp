#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The fixed values of the game, shared by every subsystem.
namespace GameConst {

inline constexpr std::string_view IMAGE_DIR = "images/";
// Heart pictures of the menu's heart bar; entry 1 of the game's numbering is index 0.
inline constexpr std::array<std::string_view, 8> STAGE_TYPE_TABLE = {
    "normal", "normal", "normal", "tevlin", "normal", "normal", "normal", "dorvo"};
inline constexpr std::string_view VERSION = "ver 3.7.4";
inline constexpr int LOGIN_BONUS_UNIT = 10;
inline constexpr int MAX_LOGIN_BONUS = 100;
inline constexpr int MAX_PLAYER_NAME = 24;
inline constexpr int MAX_LIFE_NUM = 7;
inline constexpr int GET_LIFE_TIME = 360;
inline constexpr int DEFAULT_LOT_GEM_NUM = 100;
inline constexpr int NEED_LOT_GEM_NUM = 10;
inline constexpr int LOT_LIMIT_PER_PLAY = 99999;
inline constexpr int PLAYER_BASIC_SPEED = 350;
inline constexpr int PLAYER_MAX_SPEED = 500;
inline constexpr int CHARITY_SOCRE = 25000;
inline constexpr int SHARE_SOCRE = 500000;
inline constexpr int RATE_SOCRE = 500000;
inline constexpr int RATE_DAY = 6;
inline constexpr int RATE_LATER_TIME = 86400;
inline constexpr int MAX_BIG_GEM = 3;
inline constexpr int GEM_CONNECT_BONUS_LINE = 100;
inline constexpr int GEM_CONNECT_BONUS = 400;
inline constexpr int NOTIFICATION_REMAINDER_TIME_1 = 86400;
inline constexpr int NOTIFICATION_REMAINDER_TIME_2 = 604800;
inline constexpr std::array<std::string_view, 2> SEASON_EVENT_IMAGE_TABLE = {"item_db_event03_1.png",
                                                                            "item_db_event03_2.png"};
inline constexpr int VIDEO_INSENTIVE_GEM_NUM = 50;

inline constexpr int ACHIEVEMENT_LOT_NUM = 30;
inline constexpr int ACHIEVEMENT_FQ_DAY = 7;
inline constexpr int ACHIEVEMENT_TOTAL_SESSION_TIME = 3600;
inline constexpr int ACHIEVEMENT_SCORE_100K = 100000;
inline constexpr int ACHIEVEMENT_SCORE_500K = 500000;
inline constexpr int ACHIEVEMENT_SCORE_1M = 1000000;
inline constexpr int ACHIEVEMENT_SCORE_3M = 3000000;
inline constexpr int ACHIEVEMENT_SCORE_5M = 5000000;
inline constexpr int ACHIEVEMENT_FATTY_GEM_100 = 100;
inline constexpr int ACHIEVEMENT_FATTY_GEM_300 = 300;
inline constexpr int ACHIEVEMENT_FATTY_GEM_500 = 500;
inline constexpr int ACHIEVEMENT_LOGIN_BONUS_30 = 30;
inline constexpr int ACHIEVEMENT_LOGIN_BONUS_100 = 100;
inline constexpr int ACHIEVEMENT_TOTAL_DISTANCE_10KM = 10000;
inline constexpr int ACHIEVEMENT_TOTAL_DISTANCE_30KM = 30000;
inline constexpr int ACHIEVEMENT_LONG_RIDE_1KM = 1000;
inline constexpr int ACHIEVEMENT_LONG_RIDE_3KM = 3000;
inline constexpr int ACHIEVEMENT_LONG_RIDE_5KM = 5000;

// Base address of the game server, from the setting "server_host_url"; empty means no server.
std::string SERVER_HOSTURL();

// Picture number (1 to 11) of the Pelbrix rider, drawn when a Pelbrix run starts; absent
// until then, and kept after the run. Read and written in place.
std::optional<int>& pelbrixImg();

} // namespace GameConst

namespace core {
struct GameConstState {
    std::optional<int> pelbrixImg;
};
} // namespace core
