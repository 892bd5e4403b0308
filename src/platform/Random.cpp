#include "platform/Random.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    if (!m_script.empty()) {
        double v = m_script.front();
        m_script.pop_front();
        return std::clamp(static_cast<int>(std::lround(v)), a, b);
    }
    std::uniform_int_distribution<int> d(a, b);
    return d(m_engine);
}

double Random::unit() {
    if (!m_script.empty()) {
        double v = m_script.front();
        m_script.pop_front();
        return std::clamp(v, 0.0, std::nextafter(1.0, 0.0));
    }
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(m_engine);
}

} // namespace platform
