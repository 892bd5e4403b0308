#pragma once
#include "core/Toast.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"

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

inline int countImages(const DisplayObject& root, const std::string& file) {
    Strings all;
    collectImages(root, all);
    return static_cast<int>(std::count(all.begin(), all.end(), file));
}

// The menu's dialogs in the chain dialogs' rig, with a tap on an object by its name and the
// toasts shown.
class MenuDialogTest : public ChainDialogTest {
protected:
    bool tapNamed(const std::string& name) {
        DisplayObject* o = findNamed(*layer, name);
        if (!o) return false;
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
        return true;
    }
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
