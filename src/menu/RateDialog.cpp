/*
 * Passes the rate question in the player's language to the plug-in, or answers "later" itself when
 * the plug-in is off or no function was given.
 */
#include "menu/RateDialog.hpp"

#include "core/MultiLanguage.hpp"
#include "core/SystemUtility.hpp"

RateDialogService::RateDialogService(Plugin plugin, bool pluginOn)
    : m_plugin(std::move(plugin)), m_pluginOn(pluginOn) {}

RateDialogService::RateDialogService(Plugin plugin)
    : RateDialogService(std::move(plugin), SystemUtility::USE_LIBRARY && !SystemUtility::isSimulator()) {}

RateDialogService::Texts RateDialogService::texts() {
    return {MultiLanguage::get("sys_title_rate"), MultiLanguage::get("sys_message_rate"),
            MultiLanguage::get("sys_button_rate_yes"), MultiLanguage::get("sys_button_rate_no"),
            MultiLanguage::get("sys_button_rate_later")};
}

// The fallback answer arrives before show returns, so a caller must be ready for it by then. An
// empty listener is accepted on that path.
void RateDialogService::show(Answer listener) {
    if (!m_pluginOn || !m_plugin) {
        if (listener) listener("later");
        return;
    }
    m_plugin(texts(), std::move(listener));
}
