/*
 * Opens links and mail forms by starting desktop programs, and draws a one-button alert on the
 * stage. Both system classes go through spawnProgram(), and the child is then reaped on a detached
 * thread, or by waitForChild() when kept. Mail falls back to the address opener if its program
 * cannot start. The alert keeps its overlay, back listener and completion together, and
 * showAlert() and pressButton() both clear the old ones through dismiss().
 */
#include "platform/NativeUi.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

bool RecordingUrlOpener::openURL(const std::string& address) {
    logLine("url (not opened here): " + address);
    m_opened.push_back(address);
    return true;
}

namespace {

// The program by its name on PATH, never through a shell; its pid, or -1 with errno's reason.
int spawnProgram(std::vector<std::string> args, int& error) {
    // These pointers lead into the strings of `args`, which is taken by value and must outlive the
    // spawn call; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error code instead of setting errno, hence the separate `error` for
    // callers to print.
    error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return error == 0 ? pid : -1;
}

int waitFor(int pid) {
    int status = 0;
    // A signal can interrupt the wait before the child ends; only other errors give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// It may stay as long as the program it started; reaped off the frame so none lingers.
void reapLater(int pid) {
    std::thread([pid] { waitFor(pid); }).detach();
}

bool isPlain(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Works byte by byte: "a b" becomes "a%20b", as a space is 0x20, and a two-byte UTF-8 letter
// becomes two escapes. Characters in `alsoPlain` pass unchanged.
std::string percentEncoded(std::string_view text, std::string_view alsoPlain = {}) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isPlain(c) || alsoPlain.find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "%0D%0A";
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

} // namespace

bool SystemUrlOpener::isSafeAddress(const std::string& address) {
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0 &&
        address.rfind("mailto:", 0) != 0)
        return false;
    // Refuses spaces, control characters, DEL and non-ASCII bytes; such characters must arrive
    // percent-encoded.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool SystemUrlOpener::openURL(const std::string& address) {
    if (!isSafeAddress(address)) {
        logLine("url: refused an address that is not a plain http(s) or mailto address");
        return false;
    }
    // One argument of its own; beginning with a scheme, it cannot pass for an option.
    int error = 0;
    const int pid = spawnProgram({"xdg-open", address}, error);
    if (pid < 0) {
        logLine(std::string("url: xdg-open could not start: ") + std::strerror(error));
        return false;
    }
    reapLater(pid);
    return true;
}

bool RecordingMailComposer::showMailPopup(const MailRequest& request) {
    logLine("mail form (not opened here): to " + request.to + ", " +
            std::to_string(request.attachments.size()) + " attachment(s)");
    m_requests.push_back(request);
    return true;
}

std::vector<std::string> SystemMailComposer::arguments(const MailRequest& request) {
    std::vector<std::string> args{"xdg-email",     "--utf8", "--subject",
                                  request.subject, "--body", request.body};
    // Each path gets its own "--attach" and stays one argument even with spaces in it.
    for (const auto& a : request.attachments) {
        args.push_back("--attach");
        args.push_back(a);
    }
    args.push_back(request.to);
    return args;
}

std::string SystemMailComposer::mailtoAddress(const MailRequest& request) {
    // "@" stays readable in the recipient but is encoded in subject and body, where "&" and "?"
    // are encoded too and so cannot start a new field.
    return "mailto:" + percentEncoded(request.to, "@") + "?subject=" + percentEncoded(request.subject) +
           "&body=" + percentEncoded(request.body);
}

bool SystemMailComposer::showMailPopup(const MailRequest& request) {
    // An address that reads as an option would turn the form into something else.
    if (request.to.empty() || request.to[0] == '-') {
        logLine("mail: no usable support address; no mail form opened");
        return false;
    }
    int error = 0;
    const int pid = spawnProgram(arguments(request), error);
    if (pid >= 0) {
        if (m_keepChild)
            m_child = pid;
        else
            reapLater(pid);
        return true;
    }
    logLine(std::string("mail: xdg-email could not start (") + std::strerror(error) +
            "); a mailto: address goes to the browser, without the attachment");
    // The encoded address holds printable ASCII only, so it meets the check in SystemUrlOpener;
    // the opener's result becomes this call's result.
    return Runtime::current().urlOpener().openURL(mailtoAddress(request));
}

int SystemMailComposer::waitForChild() {
    if (m_child < 0) return -1;
    const int status = waitFor(m_child);
    // Forgotten once waited for, since the pid may be reused; a second call returns -1.
    m_child = -1;
    return status;
}

NativeAlert::NativeAlert(Runtime& rt) : m_rt(rt) {}

NativeAlert::~NativeAlert() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
}

void NativeAlert::dismiss() {
    if (m_backKey) m_rt.removeKeyListener(m_backKey);
    m_backKey = 0;
    if (m_overlay) m_overlay->removeSelf();
    m_overlay.reset();
}

void NativeAlert::pressButton() {
    if (!isShowing()) return;
    // The alert is closed and the completion moved out before it runs, so the completion may show
    // another alert without its new state being wiped.
    dismiss();
    auto done = std::move(m_onComplete);
    m_onComplete = {};
    if (done) done();
}

void NativeAlert::showAlert(const std::string& title, const std::string& message, const std::string& button,
                            std::function<void()> onComplete) {
    // Takes down a showing alert without running its completion, which is overwritten below.
    dismiss();
    m_title = title;
    m_message = message;
    m_onComplete = std::move(onComplete);

    m_overlay = Group::create(&m_rt.stage());
    m_overlay->name = "nativeAlert";
    auto& g = *m_overlay;
    const double cx = CONTENT_WIDTH / 2, cy = CONTENT_HEIGHT / 2;
    // Everything under the alert is out of reach until it goes, the margins too.
    auto shade = make<Rect>(&g, CONTENT_WIDTH * 4, CONTENT_HEIGHT * 4);
    shade->x = cx;
    shade->y = cy;
    shade->fill = {0, 0, 0, 0.4};
    // Returning true consumes the touch; unlike the button, shade and panel do not close the
    // alert.
    shade->onTouch = [](TouchEvent&) { return true; };

    // Sized to the message, which is measured before anything is placed.
    Text measure(message, 26, 460);
    const double titleHeight = title.empty() ? 0 : 50;
    // Top margin, title, message, gap and button: a titled message 60 high gives 40 + 50 + 60 + 40
    // + 70 = 260, or 210 without a title.
    const double panelH = 40 + titleHeight + measure.height() + 40 + 70;
    auto panel = make<Rect>(&g, 520, panelH);
    panel->x = cx;
    panel->y = cy;
    panel->fill = {0.97, 0.97, 0.97, 1};
    panel->onTouch = [](TouchEvent&) { return true; };
    double y = cy - panelH / 2 + 40;
    if (!title.empty()) {
        auto t = make<Text>(&g, title, 30);
        t->bold = true;
        t->x = cx;
        t->y = y + 10;
        t->fill = {0.1, 0.1, 0.1, 1};
        y += titleHeight;
    }
    auto messageText = make<Text>(&g, message, 26, 460);
    messageText->fill = {0.1, 0.1, 0.1, 1};
    messageText->x = cx;
    // Makes y the top edge, so the text fills exactly the height measured above.
    messageText->anchorY = 0;
    messageText->y = y;

    auto buttonGroup = Group::create(&g);
    buttonGroup->name = "nativeAlertButton";
    auto box = make<Rect>(buttonGroup.get(), 520, 70);
    box->x = cx;
    // Half the button's height of 70 above the panel's bottom edge, so the two edges meet.
    box->y = cy + panelH / 2 - 35;
    box->fill = {0.9, 0.92, 0.96, 1};
    auto label = make<Text>(buttonGroup.get(), button, 30);
    label->x = cx;
    label->y = box->y;
    label->fill = {0.1, 0.35, 0.85, 1};
    buttonGroup->onTouch = [this](TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) pressButton();
        return true;
    };

    m_backKey = m_rt.addKeyListener([this](const KeyEvent& ev) {
        // Other keys pass on to other listeners. Back is consumed in every phase but acts on Down
        // only, so one press closes one alert.
        if (ev.keyName != "back") return false;
        if (ev.phase == KeyPhase::Down) pressButton();
        return true;
    });
}

} // namespace platform
