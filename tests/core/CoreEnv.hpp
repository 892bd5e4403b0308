#pragma once
#include "core/SaveData.hpp"
#include "support/HeadlessEnv.hpp"

#include <ostream>
#include <string>

namespace coretest {

// A fresh runtime on a virtual clock, a fresh game context and an empty documents folder.
// restart() plays a new launch of the game on the same folder.
class CoreEnv : public testsupport::HeadlessEnv {
public:
    explicit CoreEnv(int fps = 60) : HeadlessEnv({.fps = fps, .seed = 7, .context = true}) {}

    // Whole frames covering `ms` of game time.
    void runFor(double ms) {
        int n = static_cast<int>(ms / rt->frameMs() + 0.5);
        frames(n);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

} // namespace coretest

// Readable failures for stored values.
inline void PrintTo(const SaveValue& v, std::ostream* os) { *os << v.value().dump(); }
