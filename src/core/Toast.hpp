#pragma once
#include "platform/Display.hpp"

#include <optional>
#include <string>

// A short framed message that pops up above every scene and leaves by itself.
namespace Toast {

// Builds the toast layer on top of the stage, with its own tween set. Called once at start;
// calling it again (a fresh runtime in a test) starts over.
void createLayer();
// Pops the text up centred at y (200 when absent); it lasts 1800 ms.
void show(const std::string& text, std::optional<double> y = std::nullopt);
// The layer, or null before createLayer.
platform::Group* layer();

} // namespace Toast
