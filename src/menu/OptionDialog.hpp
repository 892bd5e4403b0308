#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <array>

// The panel of eight picture buttons to the secondary screens, with the "new" badge on the
// records button and the ticket badge on the gacha button. Sends only "closed"; the dialogs it
// opens stand in a layer above it and give the back key back to it when they close.
namespace OptionDialog {

inline constexpr const char* NAME = "OptionDialog";
inline constexpr const char* ACCESS_PAGE = "option";
// What the buttons "button_top1.png" to "button_top8.png" open, in that order.
inline constexpr std::array<const char*, 8> CHILDREN = {
    "NoticeDialog",      "JovalinRankingDialog", "CollectionDialog", "GachaDialog",
    "UpdateZenriDialog", "RenameDialog",         "HelpDialog",       "MailFAQDialog",
};

void open(platform::Group& parent, DialogListener listener);
// The badges of the latest opening follow the record; once it has closed, nothing shows.
void showRecordNewIcon();
void showGachaNumIcon();

} // namespace OptionDialog
