/*
 * Feeds the presents dialog from two sides, the recording extension's prepared answers and the
 * client's own state and friend list, then reads the result back from the extension's calls and
 * the display tree. A test sets network, flags and friends, opens the dialog and lets frames pass,
 * since ticks and tweens advance with the frames. Client and state come from static accessors, so
 * they outlive a dialog and carry into its next opening unless they are set again.
 */
#pragma once
#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "platform/ScrollView.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"
#include "support/FakePhone.hpp"
#include "support/RecordingMenu.hpp"

#include <array>
#include <memory>
#include <string>

namespace socialtest {

using namespace chaintest;
using testsupport::FakeNativeExtension;
using testsupport::findNamed;
using Flags = std::array<int, 3>; // bound, fetched, shown

constexpr int kSecondFrames = 60;

// The dialogs over a layer at the screen's origin, with the client the app installs, online
// on an Android phone, and the recording extension under it.
class SocialDialogsTest : public ChainDialogTest {
protected:
    explicit SocialDialogsTest(LogLines lines = DropLog) : ChainDialogTest(lines) {
        rt->device().platformName = "Android";
        rt->device().simulator = false;
        app::installServices();
        online(true);
        const auto today = clock->localNow();
        SaveData::setInstallYear(today.year);
        SaveData::setInstallDay(today.yearDay);
    }
    // The member initialiser runs before the constructor's body, so the extension is in place when
    // the services are installed and the first network answer is set.
    FakeNativeExtension& ext = FakeNativeExtension::install(*rt);

    services::Social& client() { return JovalinService::client(); }
    services::JovalinState& st() { return JovalinService::state(); }
    void online(bool yes) { ext.answerWith("getActiveNetworkInfo", yes ? 1.0 : 0.0); }
    // The first two values are answers the extension gives when asked; the third is stored in the
    // client at once. In the tests 1 stands for done, 2 for not yet and 0 for failed.
    void flags(Flags f) {
        ext.answerWith("getIsBindedTwitter", double(f[0]));
        ext.answerWith("getIsFetchFriends", double(f[1]));
        client().setIsDispFriends(f[2]);
    }
    void friends(int n) {
        st().JOVALIN_FRIEND_LIST.clear();
        for (int i = 0; i < n; ++i)
            st().JOVALIN_FRIEND_LIST.push_back({"f" + std::to_string(i), "友達" + std::to_string(i), "1"});
    }
    // What went to the service, without the reads of flags and network.
    Strings sent() const {
        Strings out;
        for (const auto& op : ext.operations())
            if (op != "getActiveNetworkInfo" && op.rfind("getIs", 0) != 0 && op != "eventeasytracker")
                out.push_back(op);
        return out;
    }
    Strings analytics() const {
        Strings out;
        for (const auto& c : ext.callsOf("eventeasytracker")) out.push_back(platform::textOf(c.args.at(0)));
        return out;
    }
    void openPresents() {
        JovalinLifePresentDialog::open(*layer, recorder());
        frames(kTweenFrames);
    }
    bool has(const std::string& name) { return findNamed(layer.get(), name) != nullptr; }
    // Rows are the children of the list's content, in order. Null comes back for no list, a row
    // past the end or a name the row lacks.
    DisplayObject* named(const std::string& name, int row = 0) {
        auto* list = findNamed(layer.get(), "friendList");
        if (!list) return nullptr;
        auto& content = static_cast<ScrollView*>(list)->content();
        if (row >= static_cast<int>(content.numChildren())) return nullptr;
        return findNamed(content.child(row).get(), name);
    }
    std::string picture(const std::string& name, int row = 0) {
        auto* o = named(name, row);
        return o ? imageName(*o) : "";
    }
    int64_t now() const { return clock->epochSeconds(); }
    void second() { frames(kSecondFrames); }
};

} // namespace socialtest
