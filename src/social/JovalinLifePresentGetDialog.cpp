/*
 * Supplies the heart-specific parts of the shared present list dialog, which does the opening:
 * kKind names the texts, the list and the category, and rows draws the senders.
 */
#include "social/JovalinLifePresentGetDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "social/FriendRows.hpp"
#include "social/PresentListDialog.hpp"

#include <algorithm>
#include <string>

namespace JovalinLifePresentGetDialog {

namespace {

using namespace platform;

struct Tag {};

constexpr double kRowGap = 70;
constexpr double kFirstRowY = PresentListDialog::ROWS_TOP + 40;

// The member pointer tells the shared dialog which list of the service's state to read.
const PresentListDialog::Kind kKind{NAME,
                                    "jovalin_life_present_get_dialog",
                                    {"友達からハートを", "もらいました。"},
                                    &services::JovalinState::JOVALIN_PRESENT_LIST,
                                    services::SEND_LIFE};

// With 7 hearts, five places are used and the last line counts the other 2. A row's height follows
// the heart's index, so one whose sender is not found leaves its place empty instead of moving the
// next row up.
void rows(DialogFrame& f, const std::vector<services::JovalinPresent>& hearts,
          const std::vector<services::JovalinFriend>& friends) {
    Group& g = *f.group();
    const size_t shown = std::min(hearts.size(), static_cast<size_t>(MAX_ROWS));
    for (size_t i = 0; i < shown; ++i) {
        const services::JovalinFriend* from = PresentListDialog::sender(friends, hearts[i]);
        if (!from) continue;
        auto row = Group::create(&g);
        row->name = "row";
        row->y = kFirstRowY + static_cast<double>(i) * kRowGap;
        FriendRows::addPicture(*row, from->jovalinId, -200, 0, 48, 0.5);
        FriendRows::addName(*row, from->displayName, -160, 0, 35);
        FriendRows::addDate(*row, hearts[i].stringDate, 90, 0);
    }
    if (hearts.size() > static_cast<size_t>(MAX_ROWS)) {
        auto others = DrawUtility::newTextWithShadow(
            g, "他" + std::to_string(hearts.size() - MAX_ROWS) + "名からもらいました。", 0,
            kFirstRowY + MAX_ROWS * kRowGap + 10, 35);
        // Black as the title: the default white is lost on the panel.
        others->setFillColor(0, 0, 0);
        others->name = "others";
    }
}

} // namespace

// open, close and isOpen reach the same frame through Tag, so they act on one popup.
void open(Group& parent, DialogListener listener) {
    PresentListDialog::open(DialogKit::frameOf<Tag>(), parent, kKind, std::move(listener), rows);
}

void close() { DialogKit::frameOf<Tag>().close(); }

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Tag>()); }

} // namespace JovalinLifePresentGetDialog
