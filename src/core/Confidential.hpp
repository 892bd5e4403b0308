#pragma once
#include <string>

// Credentials of outside services, from the settings file (empty unless configured).
// Their values must never reach a log line.
namespace Confidential {

std::string TWITTER_CONSUMER_KEY();
std::string TWITTER_CONSUMER_SECRET();
std::string FACEBOOK_APP_ID();

} // namespace Confidential
