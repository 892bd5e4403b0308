/*
 * Shows picture ads as an overlay, either a strip of full-width pages to swipe through or one
 * picture that grows to size. show builds the group and hands it ownership of a Gallery, which
 * then takes the touches, runs the tweens and ends in finish, where the group is removed and
 * "closed" is sent. A tap goes to openRow, which asks the plug-in to show the row's app. Callers
 * number rows from 1, the table from 0. The close button appears, and the back key works, only
 * once the intro tween has ended.
 */
#include "social/QuenzoAd.hpp"

#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/Runtime.hpp"
#include "platform/Tweens.hpp"
#include "social/QuenzoPlugin.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace QuenzoAd {
namespace {

using namespace platform;

// The store ids stay empty: nothing can be opened while the plug-in is off.
constexpr std::array<Row, 4> kRows = {{
    {"quenzo_ad1.png", "", "", "quenzo_ad1"},
    {"quenzo_ad2.png", "", "", "quenzo_ad2"},
    {"quenzo_ad3.png", "", "", "quenzo_ad3"},
    {"quenzo_ad4.png", "", "", "quenzo_ad4"},
}};

constexpr double W = CONTENT_WIDTH;
constexpr double H = CONTENT_HEIGHT;
constexpr double kIntroMs = 1000;
constexpr double kGrowMs = 500;
constexpr double kFlipDelta = 30;
constexpr double kCloseSize = 70, kCloseMargin = 50;

// Holds a view, not a copy: a table given to setRowsForTest must outlive its use here.
struct State {
    std::span<const Row> rows = kRows;
};
State& st() { return core::GameContext::current().moduleState<State>(); }

void openRow(int row) {
    if (row < 1 || row > getAdNum()) return;
    auto* plugin = QuenzoPlugin::loaded();
    if (!plugin) return;
    const Row& r = rows()[static_cast<size_t>(row - 1)];
    plugin->showQuenzoApp(SystemUtility::isAndroid() ? r.androidPackageId : r.iosStoreId);
}

// Handlers and tween callbacks reach the gallery by weak pointer, since a strong one stored inside
// the group that owns it would form a cycle and keep both alive.
struct Gallery : std::enable_shared_from_this<Gallery> {
    bool list = false;
    int index = 1;
    DialogListener listener;
    std::weak_ptr<Group> root;
    GroupPtr content;
    std::shared_ptr<Image> picture, blocker, close;
    std::vector<TweenPtr> tweens;
    // The drag under way: the finger's recorded x positions and where the content stood.
    std::vector<double> positions;
    double dragFromX = 0;
    bool moved = false;
    bool closed = false;

    // Records the tween so that finish can cancel it. Finished ones are dropped here, so the
    // vector does not grow with every swipe.
    TweenPtr tween(const ObjectPtr& target, TweenParams p) {
        auto t = Runtime::current().tweens().to(target, std::move(p));
        std::erase_if(tweens, [](const TweenPtr& old) { return old->isDone(); });
        tweens.push_back(t);
        return t;
    }

    // Wraps a completion step so that it is skipped once the gallery is gone or closed. The
    // gallery must already be owned by a shared_ptr, as it is in show.
    std::function<void(DisplayObject&)> after(void (*fn)(Gallery&)) {
        return [w = weak_from_this(), fn](DisplayObject&) {
            if (auto g = w.lock(); g && !g->closed) fn(*g);
        };
    }

    static void showClose(Gallery& g) {
        g.close->isVisible = true;
        g.blocker->isVisible = false;
    }
    static void dropBlocker(Gallery& g) { g.blocker->isVisible = false; }

    int pages() const { return getAdNum(); }

    bool touch(TouchEvent& e) {
        switch (e.phase) {
        case TouchPhase::Began:
            Runtime::current().setFocus(e.target);
            positions = {e.x};
            moved = false;
            if (list) dragFromX = content->x;
            break;
        case TouchPhase::Moved:
            if (!moved && (e.x != e.xStart || e.y != e.yStart)) {
                moved = true;
                // Holds off further touches until settle's tween ends and dropBlocker hides it
                // again.
                if (list) blocker->isVisible = true;
            }
            positions.push_back(e.x);
            if (list) content->x = dragFromX + (e.x - e.xStart);
            break;
        case TouchPhase::Ended:
            if (!moved) {
                // Content at -2W gives floor(2) + 1 = row 3. A single picture opens its own index.
                openRow(list ? static_cast<int>(std::floor(-content->x / W)) + 1 : index);
                break;
            }
            // An ended drag settles just like a cancelled one, while a cancelled tap opens
            // nothing.
            [[fallthrough]];
        case TouchPhase::Cancelled:
            if (moved && list) settle();
            moved = false;
            break;
        }
        return true;
    }

    // Rests on the nearest page, unless the last recorded step was at least 30 units: that turns
    // one page from where the drag began. From page 0, content at -0.2W rounds back to page 0, but
    // a last step of -40 gives page 1.
    void settle() {
        const double x = content->x;
        const double fromPage = std::round(-dragFromX / W);
        double target = std::round(-x / W);
        if (positions.size() >= 3) {
            const double d = positions.back() - positions[positions.size() - 2];
            if (std::abs(d) >= kFlipDelta) target = fromPage + (d < 0 ? 1 : -1);
        }
        // Past the last page lies no row to open.
        target = std::clamp(target, 0.0, static_cast<double>(pages() - 1));
        const double toX = -target * W;
        // Half a page or more takes the full 200 ms, a quarter page or less 100 ms.
        const double ms = std::clamp(200 * std::abs(toX - x) / (W / 2), 100.0, 200.0);
        TweenParams p;
        p.time = ms;
        p.x = toX;
        p.onComplete = after(dropBlocker);
        tween(content, p);
    }

    void finish() {
        if (closed) return;
        // Set first, so that touches and completions arriving during the teardown are ignored.
        closed = true;
        auto self = shared_from_this(); // removing the group lets go of the gallery
        for (auto& t : tweens) t->cancel();
        tweens.clear();
        auto l = listener;
        if (auto r = root.lock()) {
            SystemUtility::removeBackKeyListener(*r);
            r->removeSelf();
        }
        // Called last, when the back key handler and the group are already gone.
        if (l) l({"closed"});
    }
};

} // namespace

std::span<const Row> rows() { return st().rows; }
int getAdNum() { return static_cast<int>(rows().size()); }
// An empty table brings back the built-in rows, so at least one row exists, which settle's clamp
// to pages() - 1 needs.
void setRowsForTest(std::span<const Row> table) {
    st().rows = table.empty() ? std::span<const Row>(kRows) : table;
}

bool show(Group& parent, const Options& options) {
    const bool list = options.type == "list";
    // A list ignores the index; a single picture is refused before anything is built.
    if (!list && (options.index < 1 || options.index > getAdNum())) return false;
    auto g = std::make_shared<Gallery>();
    g->list = list;
    g->index = options.index;
    g->listener = options.listener;
    auto root = Group::create(&parent);
    // The gallery lives as long as its group.
    root->user = g;
    g->root = root;
    std::weak_ptr<Gallery> weak = g;
    auto onTouch = [weak](TouchEvent& e) {
        auto held = weak.lock();
        return held && !held->closed && held->touch(e);
    };

    // The backdrop carries the touch handler for the whole strip, so the pages have none; a single
    // picture carries its own.
    if (list) {
        auto backdrop = make<Rect>(root.get(), W, H);
        backdrop->x = W / 2;
        backdrop->y = H / 2;
        backdrop->fill = {0, 0, 0, 0.5};
        backdrop->onTouch = onTouch;
    }
    g->content = Group::create(root.get());
    g->content->name = "content";
    if (list) {
        for (int i = 0; i < getAdNum(); ++i)
            DrawUtility::newImage(*g->content, rows()[static_cast<size_t>(i)].image, W * i + W / 2, H / 2);
    } else {
        g->picture = DrawUtility::newImage(*g->content, rows()[static_cast<size_t>(options.index - 1)].image,
                                           W / 2, H / 2, 0.5, 0.5);
        g->picture->onTouch = onTouch;
    }

    g->blocker = DrawUtility::newImage(*root, "scroll_blocker.png", W / 2, H / 2);
    g->blocker->name = "blocker";
    g->blocker->onTouch = [](TouchEvent&) { return true; };
    // The list stays blocked until its intro ends, while a single picture can be tapped as it
    // grows.
    g->blocker->isVisible = list;
    g->close = DrawUtility::newImage(*root, "quenzo_ad_close.png", W - kCloseMargin - kCloseSize / 2,
                                     kCloseMargin + kCloseSize / 2);
    g->close->name = "close";
    g->close->isVisible = false;
    g->close->onTouch = [weak](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) Runtime::current().setFocus(e.target);
        if (e.phase == TouchPhase::Ended)
            if (auto held = weak.lock()) held->finish();
        return true;
    };
    SystemUtility::backKeyListener(*root, [weak] {
        if (auto held = weak.lock(); held && held->close->isVisible) held->finish();
    });

    TweenParams p;
    if (list) {
        // The strip starts on its last page and runs back to the first: with four rows, from -3W
        // to 0.
        g->content->x = -W * (getAdNum() - 1);
        p.time = kIntroMs;
        p.x = 0;
    } else {
        p.time = kGrowMs;
        p.xScale = 1;
        p.yScale = 1;
        p.easing = easing::outExpo;
    }
    p.onComplete = g->after(Gallery::showClose);
    g->tween(list ? ObjectPtr(g->content) : ObjectPtr(g->picture), p);
    return true;
}

void registerScreen() {
    // Without arguments this opens the list. The result of show is dropped, so for a refused index
    // nothing opens and the listener is not called.
    ScreenRegistry::addDialog(NAME,
                              {[](Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
                                   show(parent, {ScreenRegistry::textArg(args, "type", "list"),
                                                 static_cast<int>(ScreenRegistry::intArg(args, "index", 1)),
                                                 std::move(listener)});
                               },
                               {}});
}

} // namespace QuenzoAd
