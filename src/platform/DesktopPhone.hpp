#pragma once
#include <memory>

namespace platform {

class AdsService;
class GameCenter;
class NativeExtension;
class Runtime;

// What this computer offers in place of the phone's services: no social service or companion
// app, analytics into the file the settings name, the game service on the local boards, no
// ad provider.
std::unique_ptr<NativeExtension> makeDesktopExtension(Runtime& rt);
std::unique_ptr<GameCenter> makeDesktopGameCenter(Runtime& rt);
std::unique_ptr<AdsService> makeDesktopAds();

} // namespace platform
