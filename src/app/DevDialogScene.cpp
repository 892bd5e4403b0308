/*
 * Builds two screens for trying out dialogs by hand. The list scene draws a button for each
 * registered name in a fixed table, and a press goes through the screen registry into one shared
 * layer, with the dialog's events written to the status line. The sample scene builds its dialogs
 * itself on two DialogFrame members, the second living in a layer of the first. Both start from
 * the same backdrop, title and status line, and both make the toast layer only when there is none
 * yet.
 */
#include "app/DevDialogScene.hpp"

#include "app/StartUp.hpp"
#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/Toast.hpp"
#include "events/pelbrix/PelbrixLevelupDialog.hpp"
#include "events/vostrel/VostrelZenriUsableDialog.hpp"
#include "events/wumbel/WumbelDebugDialog.hpp"
#include "events/wumbel/WumbelLimitDialog.hpp"
#include "menu/DailySNSBonusDialog.hpp"
#include "menu/LotDialog1.hpp"
#include "platform/Runtime.hpp"
#include "progression/dialogs/ChallengerListDialog.hpp"
#include "progression/dialogs/DonabeExplainDialog.hpp"
#include "social/JovalinRankingHelpDialog.hpp"
#include "social/QuenzoAd.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace app {
namespace {

using namespace platform;

// A plain backdrop, a title and a status line at the given height.
std::shared_ptr<Text> frameScene(Group& view, Color fill, const std::string& title, double titleY,
                                 const std::string& status, double statusY, double statusSize) {
    // Made first so that the title and the status line lie over it. Its position is its centre, so
    // half the content size each way covers the whole screen.
    auto bg = make<Rect>(&view, CONTENT_WIDTH, CONTENT_HEIGHT);
    bg->x = CONTENT_WIDTH / 2;
    bg->y = CONTENT_HEIGHT / 2;
    bg->fill = fill;
    DrawUtility::newTextWithShadow(view, title, CONTENT_WIDTH / 2, titleY, 44);
    // Returned to the caller, which changes its text as dialogs report events; the title stays as
    // drawn.
    auto line = DrawUtility::newText(view, status, CONTENT_WIDTH / 2, statusY, statusSize);
    line->fill = {0, 0, 0, 1};
    return line;
}

// The dialogs that no screen of the game opens, so this list is the one way to look at them.
constexpr std::array kUnopenedDialogs = {
    DonabeExplainDialog::NAME,      LotDialog1::NAME,        DailySNSBonusDialog::NAME,
    ChallengerListDialog::NAME,     QuenzoAd::NAME,          PelbrixLevelupDialog::NAME,
    JovalinRankingHelpDialog::NAME, VostrelZenriUsableDialog::NAME, WumbelLimitDialog::NAME,
    WumbelDebugDialog::NAME};

// What a dialog that needs numbers opens with here.
ScreenRegistry::Args argsOf(const std::string& name) {
    // Every other dialog in the list opens with no arguments.
    if (name != PelbrixLevelupDialog::NAME) return {};
    const std::string tickets = Runtime::current().settings().get("dev_pelbrix_tickets");
    // An unset setting gives 7 and "12" gives 12; text without a leading number gives 0, as
    // strtoll does.
    const int64_t g = tickets.empty() ? 7 : std::strtoll(tickets.c_str(), nullptr, 10);
    return {{"g", g}, {"shown1", int64_t{3}}, {"shown2", int64_t{4}}};
}

// The registry knows the dialogs by name, so this scene needs only their NAME constants and one
// layer to open them in.
class DevDialogListScene : public Scene {
public:
    // The lottery draws here: a run started afterwards keeps the course its seed gives.
    DevDialogListScene() { drawAside(); }

    void create() override {
        m_status = frameScene(view(), {0.85, 0.85, 0.8, 1}, "ダイアログ一覧", 100, " ", 880, 28);
        // Spread between the title and the status line, however many there are.
        constexpr double top = 200, bottom = 820;
        // Divided by the gaps, not the names, so the last button lands on `bottom`: ten names give
        // 620 / 9, about 68.9. A short list is held to 90, as three names would otherwise stand
        // 310 apart.
        const double step = std::min(90.0, (bottom - top) / static_cast<double>(kUnopenedDialogs.size() - 1));
        double y = top;
        for (const char* name : kUnopenedDialogs) {
            // The press handler runs long after this loop, so it captures its own copy of the
            // name.
            const std::string n = name;
            // The developer build's own panels are registered only there.
            if (!ScreenRegistry::has(n)) continue;
            auto b =
                DrawUtility::newTextButton(view(), "mydialog_button_black.png", n, CONTENT_WIDTH / 2, y, 1, 1,
                                           0, 0, 26, [this, n](DrawUtility::Button&) { openDialog(n); });
            b->image->xScale = 2.2;
            // Reached only for a button that was drawn, so a skipped name leaves no gap in the
            // column.
            y += step;
        }
        // Made after the buttons so that an opened dialog covers them.
        m_dialogLayer = Group::create(&view());
        // What the loading scene would have set up: the lottery's items and its toasts.
        initTables();
        if (!Toast::layer()) Toast::createLayer();
    }

private:
    // Shows the bare name at once, then "name: event" for each event the dialog sends, so the last
    // event stays readable after it has gone.
    void openDialog(const std::string& name) {
        m_status->setText(name);
        ScreenRegistry::open(name, *m_dialogLayer, argsOf(name),
                             [this, name](const DialogEvent& e) { m_status->setText(name + ": " + e.name); });
    }

    GroupPtr m_dialogLayer;
    std::shared_ptr<Text> m_status;
};

// Needs no registry: it fills its frames through the builder callbacks given to open().
class DevDialogScene : public Scene {
public:
    void create() override {
        m_status =
            frameScene(view(), {0.55, 0.78, 0.95, 1}, "ダイアログの見本", 120, "ダイアログを表示中", 860, 32);
        m_dialogLayer = Group::create(&view());
    }

    void show(ScenePhase phase) override {
        // The dialog opens once the scene is fully shown; the earlier phase is ignored, or it
        // would open twice.
        if (phase != ScenePhase::Did) return;
        if (!Toast::layer()) Toast::createLayer();
        openDialog();
        Toast::show("トーストのテスト\nダイアログの上に表示");
    }

    void destroy() override {
        // The second dialog goes first because its layer belongs to the first one.
        m_second.removeNow();
        m_dialog.removeNow();
    }

private:
    // open() takes the parent layer, options, an event handler and a builder that fills the
    // frame's group.
    void openDialog() {
        m_dialog.open(
            *m_dialogLayer, {},
            [this](const DialogEvent& e) {
                if (e.name == "closed") m_status->setText("ダイアログを閉じました");
            },
            [this](DialogFrame& f) {
                // Positions are relative to the dialog's group, with y growing downwards: the
                // title at -160 stands above the body at -60, and the buttons follow at 50 and
                // 150.
                Group& g = *f.group();
                DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.9, 0.7);
                auto title = DrawUtility::newTextWithShadow(g, "お知らせ", 0, -160, 44);
                title->setFillColor(1, 0, 0);
                auto body = DrawUtility::newTextLine(g, "これは見本のダイアログです。\n戻るキーで閉じます。",
                                                     0, -60, 28, 40);
                body->setFillColor(0, 0, 0);
                f.addButton(DrawUtility::newCircleButton(g, "close", 230, -200, 0.5, 0.5,
                                                         [&f](DrawUtility::Button&) { f.close(); }));
                f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 150, 1, 1, 0,
                                                       0, 40, [&f](DrawUtility::Button&) { f.close(); }));
                f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "もう一つ開く", 0, 50,
                                                       1, 1, 0, 0, 30,
                                                       [this](DrawUtility::Button&) { openSecond(); }));
            });
    }

    // Opened from the first into its own layer above it, so the back key closes it first.
    void openSecond() {
        // Without a sublayer there is nowhere to put the second dialog, so the press does nothing.
        Group* layer = m_dialog.subLayer();
        if (!layer) return;
        m_second.open(
            *layer, {},
            [this](const DialogEvent& e) {
                // A different text from the first dialog's, so the status line tells which of the
                // two closed last.
                if (e.name == "closed") m_status->setText("二つ目を閉じました");
            },
            [](DialogFrame& f) {
                Group& g = *f.group();
                DrawUtility::newImage(g, "dialog_back.png", 0, 0, 0.7, 0.5);
                auto title = DrawUtility::newTextWithShadow(g, "確認", 0, -100, 40);
                title->setFillColor(1, 0, 0);
                auto body = DrawUtility::newTextLine(
                    g, "上に重なったダイアログです。\n戻るキーで先に閉じます。", 0, 0, 26, 36);
                body->setFillColor(0, 0, 0);
                f.addButton(DrawUtility::newCircleButton(g, "close", 166, -130, 0.5, 0.5,
                                                         [&f](DrawUtility::Button&) { f.close(); }));
                f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 100, 0.8, 0.8,
                                                       0, 0, 36, [&f](DrawUtility::Button&) { f.close(); }));
            });
    }

    DialogFrame m_dialog;
    DialogFrame m_second;
    GroupPtr m_dialogLayer;
    std::shared_ptr<Text> m_status;
};

} // namespace

// Only the factories are stored here; a scene object is made when its name is asked for.
void registerDevDialogScene(Runtime& rt) {
    rt.scenes().registerScene("dev_dialog", [] { return std::make_unique<DevDialogListScene>(); });
    rt.scenes().registerScene("dev_dialog_sample", [] { return std::make_unique<DevDialogScene>(); });
}

} // namespace app
