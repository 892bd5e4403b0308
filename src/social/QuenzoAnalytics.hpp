#pragma once
#include <string>

// Group analytics through the maker group's plug-in; inert while it is not loaded.
namespace QuenzoAnalytics {
void init();
// Sent with the player record's group user id.
void send(const std::string& event, const std::string& value);
} // namespace QuenzoAnalytics
