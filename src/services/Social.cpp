/*
 * Builds picture file names from service ids, finds friends by id and forwards the JovalinService
 * calls to the client in force.
 */
#include "services/Social.hpp"

#include "services/Installed.hpp"

#include <algorithm>

namespace services {

std::optional<std::string> pictureName(std::string_view jovalinId) {
    if (jovalinId.empty() || jovalinId.size() > 64) return std::nullopt;
    // The id becomes part of a file name, so dots and slashes must not get through: "a_1" gives
    // "id_a_1.png", "a/b" gives nothing.
    for (char c : jovalinId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (!plain) return std::nullopt;
    }
    return "id_" + std::string(jovalinId) + ".png";
}

// The pointer leads into the list itself, so changes made through it stay there. It dangles once
// the list is refilled or reallocates.
JovalinFriend* friendWithId(std::vector<JovalinFriend>& list, const std::string& id) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const JovalinFriend& f) { return f.jovalinId == id; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace services

namespace JovalinService {
services::Social& client() { return services::current<services::Social>(); }
// Part of the client, so the reference ends when another client is installed.
services::JovalinState& state() { return client().state(); }
void init() { client().init(); }
int getActiveNetworkInfo() { return client().getActiveNetworkInfo(); }
void AsyncUpdateUserAccessPage(const std::string& page) { client().AsyncUpdateUserAccessPage(page); }
void asyncRegisterDevice(const std::string& token) { client().asyncRegisterDevice(token); }
void asyncFetchPresents() { client().asyncFetchPresents(); }
} // namespace JovalinService
