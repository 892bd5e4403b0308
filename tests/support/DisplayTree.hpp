#pragma once
#include "platform/Display.hpp"

#include <string>
#include <vector>

namespace testsupport {

// The first object of that name at or under root, drawn or not.
inline platform::DisplayObject* findNamed(platform::DisplayObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    if (root->type() != platform::NodeType::Group) return nullptr;
    for (const auto& c : static_cast<platform::Group*>(root)->children())
        if (auto* hit = findNamed(c.get(), name)) return hit;
    return nullptr;
}

// Every text drawn at or under root: hidden and fully transparent branches left out.
inline void shownTexts(const platform::DisplayObject* root, std::vector<std::string>& out) {
    if (!root || !root->isVisible || root->alpha <= 0) return;
    if (root->type() == platform::NodeType::Text)
        out.push_back(static_cast<const platform::Text*>(root)->text());
    if (root->type() != platform::NodeType::Group) return;
    for (const auto& c : static_cast<const platform::Group*>(root)->children()) shownTexts(c.get(), out);
}

// The image files drawn at or under root, without the image folder, top to bottom.
inline void shownImages(const platform::DisplayObject* root, std::vector<std::string>& out) {
    if (!root || !root->isVisible || root->alpha <= 0) return;
    if (root->type() == platform::NodeType::Image) {
        const std::string& f = static_cast<const platform::Image*>(root)->file();
        out.push_back(f.rfind("images/", 0) == 0 ? f.substr(7) : f);
    }
    if (root->type() != platform::NodeType::Group) return;
    for (const auto& c : static_cast<const platform::Group*>(root)->children()) shownImages(c.get(), out);
}

inline bool showsText(const platform::DisplayObject* root, const std::string& part) {
    std::vector<std::string> texts;
    shownTexts(root, texts);
    for (const auto& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

} // namespace testsupport
