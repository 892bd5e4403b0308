#include "platform/Random.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    if (!m_script.empty()) {
        double v = m_script.front();
        m_script.pop_front();
        // Clamped as a real first: a scripted value far outside int must not overflow.
        if (std::isnan(v)) v = a;
        v = std::clamp(std::round(v), static_cast<double>(a), static_cast<double>(b));
        return static_cast<int>(v);
    }
    std::uniform_int_distribution<int> d(a, b);
    return d(m_engine);
}

double Random::unit() {
    if (!m_script.empty()) {
        double v = m_script.front();
        m_script.pop_front();
        if (std::isnan(v)) v = 0;
        return std::clamp(v, 0.0, std::nextafter(1.0, 0.0));
    }
    // The top 53 bits as a fraction: never 1, which a library's real distribution may give.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

} // namespace platform
