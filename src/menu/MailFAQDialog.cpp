/*
 * Explains how to report a problem and hands a prepared mail to the device's mail form. The record
 * file is read once while the dialog is built; its text travels with the button and decides, when
 * pressed, whether the file is attached. Without a readable record the dialog still opens, but
 * with no mail button.
 */
#include "menu/MailFAQDialog.hpp"

#include "core/DrawUtility.hpp"
#include "core/SaveData.hpp"
#include "menu/MenuDialogKit.hpp"
#include "platform/Runtime.hpp"
#include "services/GameService.hpp"

namespace MailFAQDialog {

namespace {

using namespace platform;

// Tells the player to press the button, pick a mail app, describe the problem and send. It says
// that game data will be attached, that an answer may take time, and to try another mail app if
// the data is missing.
constexpr const char* kLines = "ゲーム内容で気になる箇所や\n"
                               "不具合がありましたら\n"
                               "下記のボタンを押して頂き、\n"
                               "普段お使いのメーラーを選択、\n"
                               "詳細を記載の上送信お願い致します。\n"
                               "\n"
                               "メールにゲームデータも添付されますので\n"
                               "こちらでご確認させていただきます。\n"
                               "\n"
                               "お時間多少頂く可能性がございますが\n"
                               "よろしくお願い致します。\n"
                               "\n"
                               "※データが添付されていない場合、\n"
                               "他のメーラーで送信お願い致します。";

// The locally named struct serves purely as a tag that gives this dialog its own frame.
DialogFrame& frame() { return MenuDialogKit::frameOf<struct MailFAQ>(); }

} // namespace

// recordText is tested and not sent: the attachment is the path of the record file. The recipient
// comes from the settings.
MailRequest mailRequest(const std::string& recordText) {
    Runtime& rt = Runtime::current();
    MailRequest m;
    m.to = rt.settings().get("support_mail");
    m.subject = SUBJECT;
    m.body = "機種 : " + rt.device().model + "\nお問い合わせ内容を記入してください。\n";
    // A half-written record would only mislead: the mail goes without it.
    if (SaveData::passesEndTest(recordText)) m.attachments.push_back(rt.files().path(SaveData::CURRENT_FILE));
    return m;
}

void open(Group& parent, DialogListener listener) {
    const bool opened = frame().open(parent, DialogStyle{}, std::move(listener), [](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0, 1, 1.2);
        auto close = f.addButton(DrawUtility::newCircleButton(g, "close", 240, -345, 0.6, 0.6,
                                                              [&f](DrawUtility::Button&) { f.close(); }));
        close->name = "close";
        DrawUtility::newTextLine(g, kLines, 0, -70, 25, 36, DrawUtility::TextLineOptions{true})
            ->setFillColor(0, 0, 0);
        const FileData record = Runtime::current().files().read(SaveData::CURRENT_FILE, FileKind::Record);
        // Leaves the build callback early, not the dialog: explanation and close button are
        // already in place.
        if (!record) return;
        // Read once: what the mail carries is the record as it stood when the dialog opened.
        auto button =
            DrawUtility::newTextButton(g, "mydialog_button_black.png", "お問い合わせ", 0, 300, 1, 1, 0, 0, 36,
                                       [text = record.bytes](DrawUtility::Button&) {
                                           // The mail is put together at the press, so address and
                                           // device model are read then, while the text is the
                                           // copy captured by the button.
                                           Runtime::current().mailComposer().showMailPopup(mailRequest(text));
                                       });
        button->name = "mail";
    });
    if (opened) GoogleAnalytics::sendScreenEasyTracker(SCREEN);
}

bool isOpen() { return MenuDialogKit::isShowing(frame()); }

} // namespace MailFAQDialog
