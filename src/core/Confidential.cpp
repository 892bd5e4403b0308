/*
 * Reads each credential from the runtime's settings at every call, keeping no copy here, and gives
 * an empty text while no runtime exists.
 */
#include "core/Confidential.hpp"

#include "platform/Runtime.hpp"

namespace Confidential {
namespace {
std::string setting(const char* key) {
    if (!platform::Runtime::hasCurrent()) return {};
    return platform::Runtime::current().settings().get(key);
}
} // namespace

std::string TWITTER_CONSUMER_KEY() { return setting("twitter_consumer_key"); }
std::string TWITTER_CONSUMER_SECRET() { return setting("twitter_consumer_secret"); }
std::string FACEBOOK_APP_ID() { return setting("facebook_app_id"); }

} // namespace Confidential
