/*
 * Forwards the MainMenu calls to the menu implementation in force in the current game context. It
 * is looked up anew on each call, so a newly installed one takes effect at the next call.
 */
#include "services/MenuRefreshers.hpp"

#include "services/Installed.hpp"

namespace MainMenu {
namespace {
// Use the reference at once and do not store it: the next install destroys the implementation it
// points to.
services::MenuRefreshers& menu() { return services::current<services::MenuRefreshers>(); }
} // namespace

void runAction(const std::optional<std::string>& stageType) { menu().runAction(stageType); }
void addLife(int n) { menu().addLife(n); }
void addLifeAndToast() { menu().addLifeAndToast(); }
void showPlusLife() { menu().showPlusLife(); }
void movieAdHide() { menu().movieAdHide(); }
void updateDekatama() { menu().updateDekatama(); }
void updateZenri() { menu().updateZenri(); }
void updateGachaAble() { menu().updateGachaAble(); }
void showRecordNewIcon() { menu().showRecordNewIcon(); }
void hideRecordNewIcon() { menu().hideRecordNewIcon(); }
std::optional<std::string> getRivalComment(int tries) { return menu().getRivalComment(tries); }
void SeenJovalinPresentAlert(bool flag) { menu().SeenJovalinPresentAlert(flag); }
void SeenJovalinRequestAlert(bool flag) { menu().SeenJovalinRequestAlert(flag); }
} // namespace MainMenu
