#pragma once
#include "platform/Runtime.hpp"

namespace app {

// Development scene "dev_dialog": one button for each dialog that no screen of the game opens,
// over a plain background; each opens its dialog by its registered name.
// Development scene "dev_dialog_sample": a sample dialog opened over a plain backdrop, with a
// toast popping up above it; the back key and the dialog's buttons close it. Its
// "もう一つ開く" opens a second dialog above it, which the back key closes first.
void registerDevDialogScene(platform::Runtime& rt);

} // namespace app
