#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// The process's single generator. Seeded once; tests seed it or script its draws.
class Random {
public:
    explicit Random(uint64_t seed = 1) : m_engine(seed) {}
    void seed(uint64_t s) { m_engine.seed(s); }
    // Whole number in a..b inclusive (a > b swaps them).
    int range(int a, int b);
    // Like math.random(n): 1..n.
    int upTo(int n) { return range(1, n); }
    // Real in [0, 1).
    double unit();
    // Scripted draws are returned first, in order (whole draws are clamped into a..b).
    void script(std::initializer_list<double> values) { m_script.insert(m_script.end(), values); }
    void clearScript() { m_script.clear(); }
    // Scripted draws not yet taken.
    size_t scriptedLeft() const { return m_script.size(); }

private:
    std::mt19937_64 m_engine;
    std::deque<double> m_script;
};

} // namespace platform
