// The daily notice in WebKit under a virtual display: the page's script moves to another
// notice page, tries a page elsewhere (it goes to the browser, here a stub on PATH) and asks to
// close. Bounded in real time; without a display it is skipped, and says why.
#include "platform/web/GtkWebPopup.hpp"
#include "core/GameConst.hpp"
#include "menu/MenuDialogRig.hpp"
#include "menu/WebNoticeDialog.hpp"
#include "platform/LocalServer.hpp"
#include "platform/NativeUi.hpp"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using namespace menutest;

constexpr const char* kOutside = "https://elsewhere.example/news";

// A game window of half the content's size somewhere on the desktop.
struct PlacedWindow final : platform::Backend {
    bool isHeadless() const override { return true; }
    std::optional<WindowPlace> windowPlace() const override { return place; }
    WindowPlace place{100, 50, 320, 480};
};

class GtkWebPopupTest : public MenuDialogTest {
protected:
    void SetUp() override {
        page("/web/zev_info_renew.htm", "location.href = '/web/zev_info_second.htm';");
        page("/web/zev_info_second.htm",
             std::string("location.href = '") + kOutside +
                 "';\nsetTimeout(function () { location.href = 'harlune:close?x'; }, 200);");
        server.start();
        rt->settings().set("server_host_url", server.url(""));
        // The browser: a stub first on PATH that writes down what it was handed.
        const auto bin = dir / "bin";
        std::filesystem::create_directories(bin);
        opened = dir / "opened.txt";
        {
            std::ofstream stub(bin / "xdg-open");
            stub << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
        }
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
        rt->setUrlOpener(std::make_unique<SystemUrlOpener>());
    }
    void TearDown() override {
        platform::setCurrentWebPopup(nullptr);
        popup.reset();
        rt->setBackend(nullptr);
        ::setenv("PATH", oldPath.c_str(), 1);
        MenuDialogTest::TearDown();
    }
    void page(const std::string& path, const std::string& script) {
        server.routes().Get(path, [this, script](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(servedMutex);
                servedPaths.push_back(req.path);
            }
            res.set_content("<html><body><p>お知らせ</p><script>" + script + "</script></body></html>",
                            "text/html");
        });
    }
    Strings served() {
        std::lock_guard lock(servedMutex);
        return servedPaths;
    }
    std::string browsed() const {
        std::ifstream in(opened);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::filesystem::path opened;
    std::string oldPath;
    PlacedWindow window;
    std::unique_ptr<platform::web::GtkWebPopup> popup;
    std::mutex servedMutex;
    Strings servedPaths;
    platformtest::LocalServer server; // last, so it stops before what its handlers use goes
};

TEST_F(GtkWebPopupTest, APageMovesOnHandsAnOutsideLinkToTheBrowserAndClosesTheNotice) {
    popup = platform::web::GtkWebPopup::create(*rt);
    if (!popup) {
        std::fprintf(stderr, "GtkWebPopupTest: no display could be opened; skipped\n");
        GTEST_SKIP() << "no display could be opened";
    }
    platform::setCurrentWebPopup(popup.get());
    rt->setBackend(&window);
    NoticeDialog::open(*layer, recorder());
    ASSERT_TRUE(popup->isShown());

    // At the popup's place in the game's window, through its scale; moved with it; hidden
    // while the game is suspended.
    using Box = platform::web::GtkWebPopup::Box;
    auto expectBox = [&](Box want) {
        const Box b = popup->box();
        EXPECT_EQ(std::tie(b.x, b.y, b.width, b.height, b.visible),
                  std::tie(want.x, want.y, want.width, want.height, want.visible));
    };
    expectBox({103, 90, 315, 400, true});
    window.place = {0, 0, 640, 1280}; // taller: bands above and below
    frames(1);
    expectBox({5, 240, 630, 800, true});
    rt->queueSystem({SystemEventType::Suspend, {}});
    EXPECT_FALSE(popup->box().visible);
    rt->queueSystem({SystemEventType::Resume, {}});
    EXPECT_TRUE(popup->box().visible);

    bool outsideShown = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        // Waits for the web process's next message, or 20 ms, then runs a frame.
        bool woke = false;
        const guint wake = g_timeout_add(
            20,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &woke);
        g_main_context_iteration(nullptr, TRUE);
        if (!woke) g_source_remove(wake);
        frames(1);
        outsideShown = outsideShown || popup->address() == kOutside;
        if (!events.empty() && browsed().find(kOutside) != std::string::npos) break;
    }
    EXPECT_EQ(served(), (Strings{"/web/zev_info_renew.htm", "/web/zev_info_second.htm"}));
    EXPECT_EQ(browsed(), std::string(kOutside) + "\n");
    EXPECT_FALSE(outsideShown);
    EXPECT_EQ(events, Strings{"willClose"});
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(popup->box().visible);
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
}

} // namespace
