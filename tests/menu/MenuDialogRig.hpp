#pragma once
#include "core/Toast.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/Social.hpp"

#include <string>

namespace menutest {

using namespace chaintest;

// The named object under root, depth first; null when none.
inline DisplayObject* findNamed(DisplayObject& root, const std::string& name) {
    if (root.name == name) return &root;
    if (root.type() == NodeType::Group)
        for (const auto& c : static_cast<Group&>(root).children())
            if (auto* f = findNamed(*c, name)) return f;
    return nullptr;
}

// How many objects under root carry that name.
inline int countNamed(const DisplayObject& root, const std::string& name) {
    int n = root.name == name;
    if (root.type() == NodeType::Group)
        for (const auto& c : static_cast<const Group&>(root).children()) n += countNamed(*c, name);
    return n;
}

inline int countImages(const DisplayObject& root, const std::string& file) {
    Strings all;
    collectImages(root, all);
    return static_cast<int>(std::count(all.begin(), all.end(), file));
}

// The access pages reported, in order.
struct PageSpy final : services::Social {
    explicit PageSpy(Strings& p) : pages(p) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    Strings& pages;
};

// The menu's dialogs in the chain dialogs' rig, with the toasts shown.
class MenuDialogTest : public ChainDialogTest {
protected:
    using ChainDialogTest::ChainDialogTest;
    // The toasts' texts, once each (a toast's text is shadowed).
    Strings toasts() const {
        std::vector<const Text*> all;
        collectTexts(*Toast::layer(), all);
        Strings out;
        for (const auto* t : all)
            if (out.empty() || out.back() != t->text()) out.push_back(t->text());
        return out;
    }
};

} // namespace menutest
