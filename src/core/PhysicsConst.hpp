#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// Collision filters of physics bodies: two bodies collide when each one's category bits
// meet the other's mask bits.
namespace PhysicsConst {

struct Filter {
    uint16_t categoryBits;
    uint16_t maskBits;
};

inline constexpr Filter NONE_FILTER{1, 0};
inline constexpr Filter NORMAL_FILTER{1, 255};
inline constexpr Filter PLAYER_FILTER{2, 53};
inline constexpr Filter ENEMY_FILTER{4, 7};
inline constexpr Filter JUDGE_FILTER{8, 1};
inline constexpr Filter SCORE_ITEM_FILTER{16, 2};
inline constexpr Filter FALL_SCORE_FILTER{32, 7};

constexpr bool collides(Filter a, Filter b) {
    return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
}

} // namespace PhysicsConst
