#pragma once
#include "platform/Runtime.hpp"

namespace app {

// Development scene "dev_dialog": a sample dialog opened over a plain backdrop, with a toast
// popping up above it; the back key and the dialog's buttons close it.
void registerDevDialogScene(platform::Runtime& rt);

} // namespace app
