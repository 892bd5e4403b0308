#pragma once
#include "platform/FileReader.hpp"

#include <string>
#include <string_view>

namespace platform {

// Far above any image the game draws (its screen is 640 × 960), and small enough that a
// decoded image costs at most 64 MB.
inline constexpr int MAX_IMAGE_SIDE = 4096;

// Width and height as a PNG, JPEG, GIF or BMP header gives them; false for any other bytes or
// a header cut short.
bool imageHeaderSize(std::string_view bytes, int& w, int& h);

// An image file read whole, once its header says it fits MAX_IMAGE_SIDE on both sides: no
// decoder ever sees a larger one. On failure the bytes are empty and `why` says what was wrong.
struct ImageFile {
    FileData file;
    int w = 0, h = 0;
    std::string why;
    explicit operator bool() const { return why.empty(); }
};
ImageFile readImageFile(const std::string& path, Links links);

} // namespace platform
