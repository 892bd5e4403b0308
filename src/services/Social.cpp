#include "services/Social.hpp"

#include "services/Installed.hpp"

namespace JovalinService {
void init() { services::current<services::Social>().init(); }
void AsyncUpdateUserAccessPage(const std::string& page) {
    services::current<services::Social>().AsyncUpdateUserAccessPage(page);
}
void asyncRegisterDevice(const std::string& token) {
    services::current<services::Social>().asyncRegisterDevice(token);
}
void asyncFetchPresents() { services::current<services::Social>().asyncFetchPresents(); }
} // namespace JovalinService
