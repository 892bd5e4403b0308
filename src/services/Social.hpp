#pragma once
#include <string>

// The social service client as the core and the run call it. With no social service nothing
// is sent and nothing comes back.
namespace services {

class Social {
public:
    virtual ~Social() = default;
    virtual void init() {}
    virtual void AsyncUpdateUserAccessPage(const std::string& /*page*/) {}
    virtual void asyncRegisterDevice(const std::string& /*token*/) {}
    virtual void asyncFetchPresents() {}
};

} // namespace services

namespace JovalinService {
void init();
void AsyncUpdateUserAccessPage(const std::string& page);
void asyncRegisterDevice(const std::string& token);
void asyncFetchPresents();
} // namespace JovalinService
