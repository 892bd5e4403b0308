#include "platform/Runtime.hpp"

// Touch dispatch: one touch at a time, topmost object first, with focus.
namespace platform {
namespace {
// Touch dispatch walks the tree topmost first.
bool visibleForTouch(const DisplayObject& o) { return (o.isVisible && o.alpha > 0) || o.isHitTestable; }

void collectHits(DisplayObject& obj, double x, double y, std::vector<DisplayObject*>& out) {
    if (!visibleForTouch(obj)) return;
    if (obj.type() == NodeType::Group) {
        auto& g = static_cast<Group&>(obj);
        if (g.clip && !g.clipBounds().contains(x, y)) return;
        // Only looked at: nothing runs while the hits are gathered, so no copy of the list.
        const auto& kids = g.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(**it, x, y, out);
    }
    if (obj.onTouch && hitTest(obj, x, y)) out.push_back(&obj);
}
} // namespace

bool hitTest(const DisplayObject& obj, double x, double y) { return obj.contentBounds().contains(x, y); }

void Runtime::setFocus(DisplayObject* obj, const DisplayObject* handingOver) {
    auto cur = m_focus.lock();
    if (obj == cur.get()) return;
    if (obj && m_touchActive) {
        // Everyone else who was following this touch hears it cancelled. A listener may
        // end the touch or take the focus itself, so the list is taken out first.
        auto chain = std::move(m_touchChain);
        m_touchChain.clear();
        for (auto& w : chain) {
            auto o = w.lock();
            if (!o || o.get() == obj || o.get() == handingOver || o->isRemoved() || !o->onTouch) continue;
            TouchEvent ev{TouchPhase::Cancelled, m_touchStartX, m_touchStartY,
                          m_touchStartX,         m_touchStartY, o.get()};
            auto fn = o->onTouch;
            fn(ev);
        }
    }
    m_focus = obj ? obj->weak_from_this() : WeakObject();
    if (obj) m_touchChain = {m_focus};
}

DisplayObject* Runtime::focus() const {
    auto f = m_focus.lock();
    return f && !f->isRemoved() ? f.get() : nullptr;
}

void Runtime::cancelTouch() {
    if (!m_touchActive) return;
    m_touchActive = false;
    auto chain = std::move(m_touchChain);
    m_touchChain.clear();
    m_focus.reset();
    for (auto& w : chain) {
        auto o = w.lock();
        if (!o || o->isRemoved() || !o->onTouch) continue;
        TouchEvent ev{TouchPhase::Cancelled, m_touchStartX, m_touchStartY,
                      m_touchStartX,         m_touchStartY, o.get()};
        auto fn = o->onTouch;
        fn(ev);
    }
}

void Runtime::dispatchTouch(TouchPhase phase, double x, double y) {
    if (phase == TouchPhase::Began) {
        if (m_touchActive) cancelTouch();
        m_touchActive = true;
        m_touchStartX = x;
        m_touchStartY = y;
        m_touchChain.clear();
        m_focus.reset();
    } else if (!m_touchActive) {
        return;
    }
    TouchEvent ev{phase, x, y, m_touchStartX, m_touchStartY, nullptr};
    if (auto f = m_focus.lock(); f && !f->isRemoved() && f->onTouch) {
        ev.target = f.get();
        auto fn = f->onTouch;
        fn(ev);
    } else {
        std::vector<DisplayObject*> hits;
        collectHits(*m_stage, x, y, hits);
        std::vector<ObjectPtr> keep;
        for (auto* h : hits) keep.push_back(h->shared_from_this());
        for (auto& h : keep) {
            if (h->isRemoved() || !h->onTouch) continue;
            ev.target = h.get();
            if (phase == TouchPhase::Began) m_touchChain.push_back(h);
            auto fn = h->onTouch;
            if (fn(ev)) break;
            if (m_focus.lock()) break; // took the focus while passing
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m_touchActive = false;
        m_focus.reset();
        m_touchChain.clear();
    }
}

} // namespace platform
