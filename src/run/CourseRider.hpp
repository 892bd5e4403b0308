#pragma once
#include "platform/Display.hpp"

#include <map>
#include <string>

namespace CourseManager {

// One active item of a rider: its group and its named images (the cave model's lamp and
// masks sit in the course's top layer).
struct RiderModel {
    platform::GroupPtr group;
    std::map<std::string, platform::ObjectPtr> parts;
};

// What the course reads of a rider: the camera target and the player. The course holds
// riders by weak handle; a rider that is gone is simply not followed.
class Rider {
public:
    virtual ~Rider() = default;
    // Position in world-group coordinates (y downward).
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual bool isGameover() const = 0;
    // True while an item is active.
    virtual bool isModel() const = 0;
    // Active item models by kind ("cave", "motor", ...).
    virtual const std::map<std::string, RiderModel>& models() const = 0;
    // Ends every active item.
    virtual void deleteModelAll() = 0;
};

} // namespace CourseManager
