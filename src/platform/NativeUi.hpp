#pragma once
#include "platform/Display.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Runtime;

// What the system share sheet tells its listener; "cancelled" when the player backed out.
struct ShareReport {
    std::string action;
};

// One request to the system share sheet, with the fields as the phone takes them: Android
// wants a list of links and may go without the picture list; iOS takes the link as one text.
struct ShareRequest {
    std::string service; // "share" (Android) or "twitter" (iOS)
    std::string message;
    std::function<void(const ShareReport&)> listener;
    std::optional<std::vector<std::string>> image; // resource pictures; absent: no such field
    std::optional<std::vector<std::string>> urlList;
    std::optional<std::string> url;
};

// The system share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool canShowPopup(const std::string& service) = 0;
    // False when the service is not there.
    virtual bool showPopup(ShareRequest request) = 0;
};

// This computer's: no share service at all.
class NoShareSheet final : public ShareSheet {
public:
    bool canShowPopup(const std::string&) override { return false; }
    bool showPopup(ShareRequest) override { return false; }
};

// Hands an address to whatever opens it: the browser, the messaging app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or nothing could take it.
    virtual bool openURL(const std::string& address) = 0;
};

// Keeps the addresses asked for and opens nothing: the headless runs and the tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& address) override;
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

// The desktop's own opener (xdg-open), started without a shell and handed the address as one
// argument. Only http, https and mailto addresses of printable ASCII go out.
class SystemUrlOpener final : public UrlOpener {
public:
    bool openURL(const std::string& address) override;
    static bool isSafeAddress(const std::string& address);
};

// One request to the system mail form. Attachments are full paths of text files.
struct MailRequest {
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
};

// The system mail form; nothing comes back from it.
class MailComposer {
public:
    virtual ~MailComposer() = default;
    // False when no form could be opened.
    virtual bool showMailPopup(const MailRequest& request) = 0;
};

// Keeps the requests and opens nothing: the headless runs and the tests.
class RecordingMailComposer final : public MailComposer {
public:
    bool showMailPopup(const MailRequest& request) override;
    const std::vector<MailRequest>& requests() const { return m_requests; }

private:
    std::vector<MailRequest> m_requests;
};

// The desktop's mail form (xdg-email), started without a shell. Where xdg-email is missing the
// mail goes as a mailto: address to the runtime's address opener, without its attachments.
class SystemMailComposer final : public MailComposer {
public:
    bool showMailPopup(const MailRequest& request) override;
    // The arguments xdg-email gets, the program's name first.
    static std::vector<std::string> arguments(const MailRequest& request);
    // The request as a mailto: address, every byte outside the plain ones percent-encoded and
    // line breaks as CR LF.
    static std::string mailtoAddress(const MailRequest& request);
    // Tests wait for the child themselves instead of leaving it to be reaped.
    void keepChild(bool keep) { m_keepChild = keep; }
    // Waits for the last child kept; its exit status, or -1 when none was kept.
    int waitForChild();

private:
    bool m_keepChild = false;
    int m_child = -1;
};

// A native alert with one button: drawn above everything here, closed by its button (or the
// back key, as a phone's alert is), then `onComplete` runs. One at a time: a new one replaces
// the one showing, whose completion does not run.
class NativeAlert {
public:
    explicit NativeAlert(Runtime& rt);
    ~NativeAlert();
    NativeAlert(const NativeAlert&) = delete;
    NativeAlert& operator=(const NativeAlert&) = delete;

    void showAlert(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> onComplete = {});
    bool isShowing() const { return m_overlay != nullptr; }
    // What the showing alert says, for tests; empty when none shows.
    std::string message() const { return isShowing() ? m_message : std::string(); }
    std::string title() const { return isShowing() ? m_title : std::string(); }
    // Closes it as its button does.
    void pressButton();

private:
    void dismiss();

    Runtime& m_rt;
    GroupPtr m_overlay;
    uint64_t m_backKey = 0;
    std::string m_title, m_message;
    std::function<void()> m_onComplete;
};

} // namespace platform
