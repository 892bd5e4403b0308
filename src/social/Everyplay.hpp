#pragma once
#include <functional>
#include <string>

// Gameplay recording through the maker group's plug-in; supported on iOS only.
namespace Everyplay {
void init();
void startRecoding();
void resumeRecoding();
void stopRecoding();
void pauseRecoding();
void showView(const std::string& view, std::function<void(const std::string&)> listener);
bool isSupported();
bool isRecording();
} // namespace Everyplay
