/*
 * Turns the calls made through the MenuRefreshers interface into lines of text, kept in call order
 * so a test can compare the whole sequence.
 */
#pragma once
#include "services/MenuRefreshers.hpp"

#include <string>
#include <vector>

namespace testsupport {

// What the menu was told about lives and the social alerts.
struct RecordingMenu final : services::MenuRefreshers {
    explicit RecordingMenu(std::vector<std::string>& heard) : heard(heard) {}
    void addLife(int n) override { heard.push_back("addLife " + std::to_string(n)); }
    void showPlusLife() override { heard.push_back("showPlusLife"); }
    void movieAdHide() override { heard.push_back("movieAdHide"); }
    void SeenJovalinPresentAlert(bool f) override { heard.push_back(f ? "present seen" : "present unseen"); }
    void SeenJovalinRequestAlert(bool f) override { heard.push_back(f ? "request seen" : "request unseen"); }
    // Held by reference: the caller's vector must outlive this object, and entries other recorders
    // append interleave with these.
    std::vector<std::string>& heard;
};

} // namespace testsupport
