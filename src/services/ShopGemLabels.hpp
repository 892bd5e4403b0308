#pragma once
#include <functional>
#include <string>

// The gem counters of the item shops, by the `from` with which a rewarded video names the shop
// it was opened from, so that a paid reward shows while that shop stays open.
namespace ShopGemLabels {

using Setter = std::function<void(const std::string& text)>;

// A later setter for the same `from` replaces the earlier one.
void add(const std::string& from, Setter setter);
// Hands text to the setter of `from`; false when no shop goes by that name.
bool set(const std::string& from, const std::string& text);

} // namespace ShopGemLabels
