/*
 * Draws the friends' heart requests into the shared present list dialog. open hands
 * PresentListDialog this dialog's own frame, the fixed kKind and rows as the row builder, so the
 * list comes from JOVALIN_PRESENT_REQUEST_LIST and its rows from here. A tap on a row's button
 * goes through FriendRows::sendPresent.
 */
#include "social/JovalinLifePresentRequestDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "platform/Runtime.hpp"
#include "social/FriendRows.hpp"
#include "social/PresentListDialog.hpp"

#include <algorithm>

namespace JovalinLifePresentRequestDialog {

namespace {

using namespace platform;

// Picks the frame: open, close and isOpen must name the same type to reach the same dialog.
struct Tag {};

constexpr double kListWidth = 500;

const PresentListDialog::Kind kKind{NAME,
                                    "jovalin_life_present_request_dialog",
                                    {"友達からハートの", "おねだりがあります！"},
                                    &services::JovalinState::JOVALIN_PRESENT_REQUEST_LIST,
                                    services::REQUEST_LIFE};

void rows(DialogFrame& f, const std::vector<services::JovalinPresent>& requests,
          const std::vector<services::JovalinFriend>& friends) {
    auto list = FriendRows::newList(*f.group(), PresentListDialog::ROWS_TOP, kListWidth);
    FriendRows::Sets sets{*f.tweens(), *f.timers()};
    const int64_t now = Runtime::current().clock().epochSeconds();
    const double mid = FriendRows::ROW_HEIGHT / 2;
    const size_t n = std::min(requests.size(), static_cast<size_t>(services::MAX_LIST_NUM));
    for (size_t i = 0; i < n; ++i) {
        const services::JovalinFriend* from = PresentListDialog::sender(friends, requests[i]);
        // A request whose sender is not among the friends gets no row.
        if (!from) continue;
        auto row = Group::create(&list->content());
        row->name = "row";
        row->y = static_cast<double>(i) * FriendRows::ROW_HEIGHT;
        FriendRows::addPicture(*row, from->jovalinId, 50, mid);
        FriendRows::addName(*row, from->displayName, 100, mid - 18);
        FriendRows::addDate(*row, requests[i].stringDate, 100, mid + 24);
        // The button keeps its own copy of the id, because the friend vector is only borrowed for
        // this call.
        const std::string id = from->jovalinId;
        // Ready once the clock has passed the end of the cool-down that JovalinService stores in
        // sendLifeTime: with an end of 1000, second 1000 is still too early and 1001 is ready.
        FriendRows::addPresentButton(
            *row, *list, sets, "life_send.png", "life_send_gray.png", now > from->sendLifeTime, 420, mid,
            [id] { FriendRows::sendPresent(id, services::SEND_LIFE, services::SEND_LIFE_MESSAGE); })
            ->name = "send";
        DrawUtility::newImage(*row, "ranking_line.png", kListWidth / 2, FriendRows::ROW_HEIGHT);
    }
}

} // namespace

void open(Group& parent, DialogListener listener) {
    PresentListDialog::open(DialogKit::frameOf<Tag>(), parent, kKind, std::move(listener), rows);
}

void close() { DialogKit::frameOf<Tag>().close(); }

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Tag>()); }

} // namespace JovalinLifePresentRequestDialog
