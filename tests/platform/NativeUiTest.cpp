// The one-button alert drawn above everything, the address opener's refusals and the mail form.
#include "platform/NativeUi.hpp"

#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;

class NativeAlertTest : public testsupport::HeadlessTest {
protected:
    NativeAlertTest() : HeadlessTest({.log = DropLog}) {}
    // Press and release go into separate frames, so the alert handles each on its own, as with a
    // real finger.
    void tap(double x, double y) {
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
};

TEST_F(NativeAlertTest, ItSitsAboveEverythingSwallowsTouchesAndItsButtonClosesIt) {
    // One counter for touches that reach the object under the alert, one for the alert's
    // completion.
    int below = 0, done = 0;
    // Covers the whole 640 by 960 stage, so any touch the alert lets through is counted wherever
    // it lands.
    auto under = make<Rect>(&rt->stage(), 640, 960);
    under->x = 320;
    under->y = 480;
    under->onTouch = [&below](TouchEvent& e) {
        below += e.phase == TouchPhase::Ended;
        return true;
    };
    rt->nativeAlert().showAlert("", "no service", "OK", [&done] { ++done; });
    const auto& kids = rt->stage().children();
    // The last child of a group is drawn on top, so this puts the alert above the rectangle made
    // before it.
    EXPECT_EQ(kids.back()->name, "nativeAlert");
    tap(320, 100); // the shade, outside the panel
    EXPECT_EQ(below, 0);
    tap(320, 480); // the panel
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(rt->nativeAlert().isShowing());

    const DisplayObject* button = nullptr;
    for (const auto& c : static_cast<const Group&>(*kids.back()).children())
        if (c->name == "nativeAlertButton") button = c.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(below, 0);
    // The tap goes to the middle of the button's bounds on stage, so the test does not depend on
    // the panel's layout.
    const Bounds b = button->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_FALSE(rt->nativeAlert().isShowing());
    EXPECT_EQ(done, 1);
    // The same point was swallowed earlier by the panel. Now it must reach the rectangle once, and
    // the completion must not run again.
    tap(320, 480);
    EXPECT_EQ(below, 1) << "gone, it lets touches through";
    EXPECT_EQ(done, 1);
}

TEST_F(NativeAlertTest, TheBackKeyClosesItAndGoesNoFurther) {
    int passed = 0, done = 0;
    // Added before the alert is shown, yet the alert still has to get the back key ahead of it.
    rt->addKeyListener([&passed](const KeyEvent&) {
        ++passed;
        return true;
    });
    rt->nativeAlert().showAlert("t", "m", "OK", [&done] { ++done; });
    rt->queueKey("back", KeyPhase::Down);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(passed, 0);
    // The first press was used up by closing the alert. With nothing showing, the second reaches
    // the listener.
    rt->queueKey("back", KeyPhase::Down);
    frames(1);
    EXPECT_EQ(passed, 1);
}

TEST_F(NativeAlertTest, ANewAlertReplacesTheShowingOneWithoutItsCompletion) {
    int first = 0, second = 0;
    rt->nativeAlert().showAlert("", "one", "OK", [&first] { ++first; });
    rt->nativeAlert().showAlert("", "two", "OK", [&second] { ++second; });
    EXPECT_EQ(rt->nativeAlert().message(), "two");
    // Just the second completion runs: showing a new alert drops the first one's completion
    // without calling it.
    rt->nativeAlert().pressButton();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    size_t alerts = 0;
    // Adds one for each matching child. Zero shows that the replaced alert left the stage too, not
    // just the one whose button was pressed.
    for (const auto& c : rt->stage().children()) alerts += c->name == "nativeAlert";
    EXPECT_EQ(alerts, 0u);
}

TEST(UrlOpenerTest, OnlyPlainWebAddressesGoToTheSystem) {
    // Line breaks and characters beyond ASCII pass when percent-encoded and are refused raw, as
    // are spaces. The scheme must be http, https or mailto in lower case, and text that begins
    // like a command-line option is refused.
    struct Case {
        const char* address;
        bool safe;
    } cases[] = {
        {"https://line.me/R/msg/text/?a%0D%0Ab", true},
        {"http://127.0.0.1:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://a.example/ b", false},
        {"https://a.example/\nb", false},
        {"https://a.example/\xe7\x82\xb9", false},
        {"", false},
        {"HTTPS://a.example", false},
        {"mailto:help@a.example?subject=%E5%90%8D", true},
        {"mailto:a@b c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemUrlOpener::isSafeAddress(c.address), c.safe) << c.address;
    SystemUrlOpener opener;
    EXPECT_FALSE(opener.openURL("file:///etc/passwd"));
}

TEST(UrlOpenerTest, TheRuntimeRecordsAddressesUntilTheSystemsOpenerIsPutIn) {
    testsupport::HeadlessEnv env({.log = testsupport::HeadlessEnv::DropLog});
    EXPECT_TRUE(env.rt->urlOpener().openURL("https://a.example"));
    // The cast gives null if the runtime holds some other opener, so the assertion below stops the
    // test before the pointer is used.
    auto* rec = dynamic_cast<RecordingUrlOpener*>(&env.rt->urlOpener());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->opened(), std::vector<std::string>{"https://a.example"});
    EXPECT_FALSE(env.rt->shareSheet().canShowPopup("share"));
    EXPECT_FALSE(env.rt->shareSheet().canShowPopup("twitter"));
}

// PATH pointed at a folder of the test's own for one case.
class MailComposerTest : public testsupport::HeadlessTest {
protected:
    // Points PATH at an empty folder, so no mail program of the machine can be found. A test that
    // wants one has to place it in bin.
    MailComposerTest() : HeadlessTest({.log = KeepLog}) {
        const char* path = std::getenv("PATH");
        // A copy, because the storage behind getenv may change once PATH is set.
        m_oldPath = path ? path : "";
        bin = dir / "bin";
        std::filesystem::create_directories(bin);
        ::setenv("PATH", bin.c_str(), 1);
    }
    // Restoring in the destructor also covers a test that stops early at a failed assertion.
    ~MailComposerTest() override { ::setenv("PATH", m_oldPath.c_str(), 1); }

    std::filesystem::path bin;
    // Mixes spaces, line breaks, a colon and Japanese text, so wrong splitting or quoting would
    // show in either way of sending.
    const MailRequest request{"help@a.example", "件名 1", "機種 : X\n本文\n", {"/docs/save.dat"}};

private:
    std::string m_oldPath;
};

TEST_F(MailComposerTest, XdgEmailGetsEachPartAsOneArgumentWithNoShell) {
    const auto out = dir / "argv";
    {
        // The inner scope closes the file before it is run: the text must be written out, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream stub(bin / "xdg-email");
        stub << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << out.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-email", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin.string() + ":/bin:/usr/bin").c_str(), 1);
    SystemMailComposer mail;
    // Asked for before sending, so that waitForChild() has a process to wait for. Without the
    // wait, the output could be read before it is complete.
    mail.keepChild(true);
    ASSERT_TRUE(mail.showMailPopup(request));
    ASSERT_EQ(mail.waitForChild(), 0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> args;
    std::string part;
    // Each argument is closed by its zero byte, so the last one is added inside the loop too and
    // an empty argument would still count.
    for (char c : all.str()) {
        if (c == '\0') {
            args.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    EXPECT_EQ(args, (std::vector<std::string>{"--utf8", "--subject", "件名 1", "--body", "機種 : X\n本文\n",
                                              "--attach", "/docs/save.dat", "help@a.example"}));
}

TEST_F(MailComposerTest, WithoutXdgEmailAMailtoAddressGoesToTheOpenerWithoutTheFile) {
    SystemMailComposer mail;
    ASSERT_TRUE(mail.showMailPopup(request));
    auto* rec = dynamic_cast<RecordingUrlOpener*>(&rt->urlOpener());
    ASSERT_NE(rec, nullptr);
    // Without the program the request becomes one address: a space turns into %20, a colon into
    // %3A, each line break into %0D%0A, and Japanese text into its UTF-8 bytes, so 件 is %E4%BB%B6.
    const std::string expected = "mailto:help@a.example?subject=%E4%BB%B6%E5%90%8D%201"
                                 "&body=%E6%A9%9F%E7%A8%AE%20%3A%20X%0D%0A%E6%9C%AC%E6%96%87%0D%0A";
    EXPECT_EQ(rec->opened(), std::vector<std::string>{expected});
    EXPECT_TRUE(SystemUrlOpener::isSafeAddress(expected));
    EXPECT_EQ(loggedWith("without the attachment"), 1u);
    EXPECT_FALSE(mail.showMailPopup({"--help", "s", "b", {}})) << "an address that reads as an option";
    EXPECT_FALSE(mail.showMailPopup({"", "s", "b", {}}));
    // Still one address: the two refused requests above did not reach the opener.
    EXPECT_EQ(rec->opened().size(), 1u);
}

} // namespace
