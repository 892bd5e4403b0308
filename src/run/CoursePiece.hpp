#pragma once
#include "core/LoopManager.hpp"
#include "platform/Display.hpp"
#include "platform/Physics.hpp"

#include <optional>
#include <string>
#include <vector>

namespace CourseManager {

// Start and end point of a road, ceiling or sea-surface segment.
struct PiecePos {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The game fields of a course piece, kept in the display object's `user` slot. The riders
// tell pieces apart only by these.
struct CoursePiece {
    std::string attr;  // "ground", "cliff", "wall", "walldown", "item", "jumpramp", "cannon", "item_score"...
    std::string attr2; // "normal", "last", "first", "drop", "big", ...
    int id = -1;       // road, ceiling and sea pieces only
    PiecePos pos;
    std::weak_ptr<platform::Group> wholeLayer;
    std::weak_ptr<platform::Group> grasses;
    platform::WeakObject ground_color;
    platform::WeakObject ground_color0;
    bool continueGround = false;
    platform::Color color;
    bool already = false;
    std::string type;   // "pbGrow", "fish"
    std::string pbType; // "pbGrow"
    int dropColor = 0;
    std::vector<platform::WeakObject> scoreObjs;
    // A chain end keeps its gems alive once the frame loop has dropped them, so that their
    // `already` marks can still be read.
    std::vector<platform::ObjectPtr> scoreObjsKept;
    bool isTrap = false;
    std::string item;
    std::weak_ptr<platform::Group> itemGroup;
    // A breaking plank's pivots; the rider that lands on it removes them.
    platform::Joint joint1, joint2, joint3, joint4;
    // The per-frame mover of a bird or a fish, held in the course's frame-listener set.
    LoopManager::Listener loop;
};

// The fields of an object, made empty on first use.
inline CoursePiece& piece(platform::DisplayObject& obj) { return obj.userOr<CoursePiece>(); }
// The fields when the object carries them, else null.
inline const CoursePiece* pieceOf(const platform::DisplayObject& obj) {
    return std::any_cast<CoursePiece>(&obj.user);
}

// The world group's own fields: its two layers and, in a run, the zoom target and rest zoom.
struct WorldFields {
    platform::GroupPtr courseLayer;
    platform::GroupPtr charaLayer;
    double scale = 1;
    double defaultScale = 1;
};

inline WorldFields& worldFields(platform::Group& world) { return world.userOr<WorldFields>(); }

// A world group in `parent` with `courseLayer` and then `charaLayer`.
inline platform::GroupPtr newWorld(platform::Group& parent) {
    auto world = platform::Group::create(&parent);
    auto& f = worldFields(*world);
    f.courseLayer = platform::Group::create(world.get());
    f.charaLayer = platform::Group::create(world.get());
    return world;
}

} // namespace CourseManager
