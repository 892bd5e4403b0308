#pragma once
#include "platform/Display.hpp"
#include "run/CharaManager.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CourseManager {
class Course;
}

// The run scene's answers to the riders' pot events and to the crash of a computer rider.
namespace Game {

// How the run adds a computer rider again after its crash.
class RiderReturns {
public:
    virtual ~RiderReturns() = default;
    // Another rider of kind "enemy" or "solvick", or the companion "friend1" to "friend3".
    virtual void addAgain(const std::string& kind) = 0;
};

// How long after its crash a computer rider of `charaType` comes back (the companions after a
// drawn time); none for the riders that stay gone.
std::optional<double> returnDelay(const std::string& charaType);

// The fever background's part of a pot event; false for any other event.
bool feverBackground(CourseManager::Course& course, platform::Group& background,
                     const CharaManager::RiderEvent& ev);

} // namespace Game
