#pragma once
#include "platform/FileReader.hpp"

#include <cstdint>
#include <string>

// The frame rate of this process and the one chosen for the next start, kept in a small file
// of the documents folder; and a frame-rate meter that keeps the slowest second seen.
namespace FPSManager {

inline constexpr const char* FILE_NAME = "fps.txt";

// The rate the file stands for: exactly "30" is 30; anything else, or no file to read, 60.
int rateOf(const platform::FileData& file);

// Once per process, before the other calls. On Android and in the simulator the file is read,
// or made with "60" when missing; elsewhere the rate is 60 and the file is left alone.
void init();
bool canChangeFPS();
int getCurrentFPS();
// Writes the other rate for the next start; this process keeps its rate.
void changeFPS();

void initFPSCounter();
void pauseFPSCounter();
void resumeFPSCounter();
// Once per frame.
void updateFPSCounter();
int getMinFPS();

} // namespace FPSManager

namespace core {
struct FPSManagerState {
    bool switchable = false;
    int currentFPS = 60;
    struct Meter {
        bool started = false;
        int64_t lastSecond = 0;
        int count = 0;
        int minFPS = 60;
        bool paused = false;
    } meter;
};
} // namespace core
