#pragma once
#include "platform/Runtime.hpp"

namespace CourseManager {

// Development scenes: "dev_course_title" scrolls the demonstration road, "dev_course_run"
// follows a stand-in rider that rolls along a run's road.
void registerDevCourseScenes(platform::Runtime& rt);

} // namespace CourseManager
