/*
 * Builds a system share sheet from one set of inputs and leaves analytics and the reward to its
 * report callback, which holds copies and needs no dialog.
 */
#include "events/EventShare.hpp"

#include "core/SaveData.hpp"
#include "core/Share.hpp"
#include "core/SystemUtility.hpp"
#include "services/GameService.hpp"

namespace EventShare {

std::string sheetText(const Inputs& in) {
    return in.hashtags.empty() ? in.message : in.message + "\r\n" + in.hashtags;
}

bool share(const Inputs& in) {
    const bool android = SystemUtility::isAndroid();
    Share::SheetShare sheet;
    sheet.message = sheetText(in);
    if (!in.image.empty()) sheet.picture = in.image;
    sheet.link = in.link;
    sheet.onReport = [event = in.event, pays = in.pays && android](const platform::ShareReport& report) {
        if (!event.empty()) GoogleAnalytics::sendEventEasyTracker(event);
        if (!pays || report.action == "cancelled") return;
        // The balance is read when the report arrives, so changes made while the sheet was showing
        // are kept.
        SaveData::setLotGemNum(SaveData::getLotGemNum().toInt(0) + SHARE_REWARD);
        SaveData::save();
    };
    return Share::showSheet(sheet);
}

} // namespace EventShare
