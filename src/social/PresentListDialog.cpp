/*
 * Opens a hearts dialog whose varying parts come from a Kind, down to a member pointer that
 * selects which of the client's lists is read. The frame's builder does everything in one pass:
 * the fixed pictures, the rows through the caller's function, the OK button, then the claim.
 * sender is the lookup by id that ties an entry to a friend.
 */
#include "social/PresentListDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "services/GameService.hpp"

#include <algorithm>

namespace PresentListDialog {

namespace {

using namespace platform;

// The second title line lands at -365 + 45 = -320, the heart between the two at -342.5.
constexpr double kTitleX = 50, kTitleY = -365, kTitleGap = 45;

} // namespace

void open(DialogFrame& frame, Group& parent, const Kind& kind, DialogListener listener, const Rows& rows) {
    if (DialogKit::isShowing(frame)) return;
    GoogleAnalytics::sendScreenEasyTracker(kind.screen);
    DialogStyle style;
    style.sendsWillClose = false;
    style.inertWhileAnimating = false;
    style.withTimers = true;
    // The builder holds kind and rows by reference, so both must live until it has run.
    frame.open(parent, style, std::move(listener), [&kind, &rows](DialogFrame& f) {
        Group& g = *f.group();
        g.name = kind.name;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.95, 1.3);
        f.addButton(DrawUtility::newCircleButton(g, "close", 245, -390, 0.6, 0.6, [&f](DrawUtility::Button&) {
             f.close();
         }))->name = "close";
        DrawUtility::newImage(g, "button_heart.png", -190, kTitleY + kTitleGap / 2, 0.5, 0.5);
        for (int i = 0; i < 2; ++i)
            DrawUtility::newTextWithShadow(g, kind.title[i], kTitleX, kTitleY + i * kTitleGap, 35)
                ->setFillColor(0, 0, 0);
        // Narrowed to lie inside the frame.
        DrawUtility::newImage(g, "ranking_line.png", 0, ROWS_TOP - 15, 0.9, 1);

        auto& c = JovalinService::client();
        // Copies: the claim's answer empties the client's list while the rows still show it.
        const auto entries = c.state().*kind.list;
        // Both copies end with the builder, so handlers made by rows must copy what they use
        // later.
        const auto friends = c.state().JOVALIN_FRIEND_LIST;
        if (!entries.empty() && !friends.empty()) rows(f, entries, friends);
        f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 340, 1, 1, 0, 0, 45,
                                               [&f](DrawUtility::Button&) { f.close(); }))
            ->name = "ok";
        // Sent even when the friend list is empty and no rows were drawn. It carries the first
        // entry's id and the category.
        if (!entries.empty()) c.asyncReceivePresent(entries.front().presentId, kind.category);
    });
}

const services::JovalinFriend* sender(const std::vector<services::JovalinFriend>& friends,
                                      const services::JovalinPresent& entry) {
    auto it = std::find_if(friends.begin(), friends.end(),
                           [&](const services::JovalinFriend& f) { return f.jovalinId == entry.friendId; });
    // Points into friends, so it is valid only while that vector lives unchanged.
    return it == friends.end() ? nullptr : &*it;
}

} // namespace PresentListDialog
