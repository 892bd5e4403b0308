/*
 * Builds the parts of a friend or present list (scroll view, picture, name, date, button) and
 * sends hearts to friends. A button works once: its tap runs the caller's action, then the button
 * dips and gives way to a grey picture. A vertical drag that starts on a button is passed to the
 * list instead. The cool-down between sends is kept in the friend's entry in the client's state.
 */
#include "social/FriendRows.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameContext.hpp"
#include "platform/Runtime.hpp"
#include "services/Social.hpp"

#include <algorithm>
#include <cmath>

namespace FriendRows {

namespace {

using namespace platform;

constexpr double kDipScale = 0.55;
constexpr double kDipMs = 100;
// Starts just after the 100 ms dip has ended, so the two tweens do not work on the scale at the
// same time.
constexpr double kBackAtMs = 102;
// Falls before the tween back would end, at 102 + 100 = 202 ms; the grey picture is placed at full
// button scale at once.
constexpr double kGreyAtMs = 190;

void dip(const std::shared_ptr<Image>& button, Sets sets, const std::string& grey) {
    TweenParams down;
    down.time = kDipMs;
    down.xScale = down.yScale = kDipScale;
    sets.tweens.to(button, down);
    TweenParams back;
    back.time = kDipMs;
    back.delay = kBackAtMs;
    back.xScale = back.yScale = BUTTON_SCALE;
    sets.tweens.to(button, back);
    // The row may be gone before the timer fires, so the timer must not keep the button alive.
    std::weak_ptr<Image> weak = button;
    sets.timers.set(
        kGreyAtMs,
        [weak, grey](const TimerEvent&) {
            auto b = weak.lock();
            if (!b || b->isRemoved()) return;
            Group* parent = b->parent();
            if (!parent) return;
            auto inert = DrawUtility::newImage(*parent, grey, b->x, b->y, BUTTON_SCALE, BUTTON_SCALE);
            // The replacement keeps the name, so a lookup by name still finds a picture here. It
            // gets no touch handler.
            inert->name = b->name;
            b->removeSelf();
        },
        1);
}

} // namespace

ScrollViewPtr newList(Group& g, double top, double width) {
    ScrollViewOptions o;
    // Centres the list on the group's origin: a width of 500 runs from -250 to 250.
    o.left = -width / 2;
    o.top = top;
    o.width = width;
    o.height = LIST_HEIGHT;
    o.horizontalScrollDisabled = true;
    auto list = ScrollView::create(g, o);
    list->name = "friendList";
    return list;
}

std::shared_ptr<Image> friendPicture(Group& row, const std::string& jovalinId, double x, double y,
                                     double size) {
    const auto name = services::pictureName(jovalinId);
    if (!name || !Runtime::current().files().exists(*name)) return nullptr;
    auto picture = make<Image>(&row, *name, Folder::Documents, size, size);
    picture->x = x;
    picture->y = y;
    return picture;
}

std::shared_ptr<Image> addPicture(Group& row, const std::string& jovalinId, double x, double y, double size,
                                  double standInScale) {
    if (auto picture = friendPicture(row, jovalinId, x, y, size)) return picture;
    return DrawUtility::newImage(row, "player1.png", x, y, standInScale, standInScale);
}

std::shared_ptr<Text> addName(Group& row, const std::string& name, double x, double y, double size) {
    auto t = DrawUtility::newText(row, name, x, y, size, 0);
    t->fill = Color{0.1, 0.2, 0.9, 1};
    return t;
}

std::shared_ptr<Text> addDate(Group& row, const std::string& stringDate, double x, double y) {
    std::string date = stringDate;
    std::replace(date.begin(), date.end(), '-', '/');
    return DialogKit::addText(row, date, x, y, 25, DialogKit::kBlack, 0);
}

// Returns silently for an unknown friend, without network or during the cool-down; done is then
// not called.
void sendPresent(const std::string& jovalinId, const std::string& category, const std::string& message,
                 std::function<void()> done) {
    auto& c = JovalinService::client();
    services::JovalinFriend* f = services::friendWithId(c.state().JOVALIN_FRIEND_LIST, jovalinId);
    if (!f) return;
    // A reference into the friend's entry, so the assignment at the end is kept there. Requests
    // cool down apart from gifts, and any category but REQUEST_LIFE counts as a gift.
    int64_t& time = category == services::REQUEST_LIFE ? f->requestLifeTime : f->sendLifeTime;
    const int64_t now = Runtime::current().clock().epochSeconds();
    // The last second still blocks: a heart sent at 1000 sets 4600, and the next can go at 4601.
    if (c.getActiveNetworkInfo() != 1 || now <= time) return;
    c.asyncSendPresent(jovalinId, category, "Life", message, std::move(done));
    // The wait starts with the sending, not with its success, which only done reports.
    time = now + services::PRESENT_COOL_DOWN;
}

// The ready flag picks only the picture; touches are handled the same either way, so whether
// anything is sent is left to onTap.
std::shared_ptr<Image> addPresentButton(Group& row, ScrollView& list, Sets sets, const std::string& live,
                                        const std::string& grey, bool ready, double x, double y,
                                        std::function<void()> onTap) {
    auto button = DrawUtility::newImage(row, ready ? live : grey, x, y, BUTTON_SCALE, BUTTON_SCALE);
    // The button owns the handler, so a strong pointer in it would keep the button alive for good.
    std::weak_ptr<Image> weak = button;
    std::weak_ptr<DisplayObject> weakList = list.shared_from_this();
    // Shared, so that copies of the handler see the same flag.
    auto used = std::make_shared<bool>(false);
    button->onTouch = [weak, weakList, sets, grey, used, onTap = std::move(onTap)](TouchEvent& e) {
        auto self = weak.lock();
        // After the first tap further touches are swallowed, which prevents a second onTap during
        // the dip.
        if (!self || *used) return true;
        switch (e.phase) {
        case TouchPhase::Began: Runtime::current().setFocus(self.get()); break;
        case TouchPhase::Moved:
            // Only vertical travel counts, since the list does not scroll sideways.
            if (std::fabs(e.y - e.yStart) > HAND_OVER)
                if (auto l = std::static_pointer_cast<ScrollView>(weakList.lock())) l->takeFocus(e);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            *used = true;
            // Focus is released before onTap, so that whatever it opens can receive touches.
            Runtime::current().setFocus(nullptr);
            if (onTap) onTap();
            dip(self, sets, grey);
            break;
        }
        return true;
    };
    return button;
}

} // namespace FriendRows
