#pragma once
#include "platform/Runtime.hpp"

namespace app {

// The application's answers to the resume event and the back key: a resume calls the resume
// hook (a run in progress shows its pause screen), and the down phase of the back key calls
// the back-key handler of the owner drawn on top. The back key is consumed in both phases,
// handler or not, so that it never closes the application.
void installLifecycle(platform::Runtime& rt);

} // namespace app
