#pragma once
#include <optional>
#include <string>

// What the main menu layer offers the modules that change what it shows, and its run starter.
// The layer installs its own at every build, for its newest layer; before the first build each
// does nothing (and `getRivalComment` has no taunt).
namespace services {

class MenuRefreshers {
public:
    virtual ~MenuRefreshers() = default;
    // The only way into a run.
    virtual void runAction(const std::optional<std::string>& /*stageType*/) {}
    // `n` lives already added to the record.
    virtual void addLife(int /*n*/) {}
    virtual void addLifeAndToast() {}
    virtual void showPlusLife() {}
    virtual void movieAdHide() {}
    virtual void updateDekatama() {}
    virtual void updateZenri() {}
    virtual void updateGachaAble() {}
    virtual void showRecordNewIcon() {}
    virtual void hideRecordNewIcon() {}
    virtual std::optional<std::string> getRivalComment(int /*tries*/) { return std::nullopt; }
    virtual void SeenJovalinPresentAlert(bool /*flag*/) {}
    virtual void SeenJovalinRequestAlert(bool /*flag*/) {}
};

} // namespace services

namespace MainMenu {
void runAction(const std::optional<std::string>& stageType = std::nullopt);
void addLife(int n);
void addLifeAndToast();
void showPlusLife();
void movieAdHide();
void updateDekatama();
void updateZenri();
void updateGachaAble();
void showRecordNewIcon();
void hideRecordNewIcon();
std::optional<std::string> getRivalComment(int tries);
void SeenJovalinPresentAlert(bool flag);
void SeenJovalinRequestAlert(bool flag);
} // namespace MainMenu
