/*
 * Binds the program's service interfaces to their implementations and its screen names to the
 * functions that open them. Other code reaches a screen only by its text name through
 * ScreenRegistry, and passes values as named arguments that the lambdas here unpack into typed
 * parameters. A name or an argument key therefore has to match on both sides, and the compiler
 * checks neither. Two small adapters cover dialogs that take no argument or a single number; the
 * others have their own lambda or register themselves.
 */
#include "app/Registrations.hpp"

#include "app/Loading.hpp"
#include "app/LoadingSplash.hpp"
#include "app/ReTitle.hpp"
#include "app/RunEntry.hpp"
#include "app/Title.hpp"
#include "core/Notification.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "events/lunbo/LunboExplainDialog.hpp"
#include "events/lunbo/LunboLevelList.hpp"
#include "events/lunbo/LunboZenriUsableDialog.hpp"
#include "events/pelbrix/PelbrixEntryPopups.hpp"
#include "events/lunbo/LunboStageClearDialog.hpp"
#include "events/pelbrix/PelbrixLevelList.hpp"
#include "events/pelbrix/PelbrixLevelupDialog.hpp"
#include "events/pelbrix/PelbrixPopups.hpp"
#include "events/solvick/SolvickLevelList.hpp"
#include "events/solvick/SolvickStageClearDialog.hpp"
#include "events/vostrel/VostrelFriendGetDialog.hpp"
#include "events/vostrel/VostrelLevelList.hpp"
#include "events/vostrel/VostrelStageClearDialog.hpp"
#include "events/wumbel/WumbelItemGetDialog.hpp"
#include "events/solvick/SolvickItemDialog.hpp"
#include "events/vostrel/VostrelItemDialog.hpp"
#include "events/wumbel/WumbelItemDialog.hpp"
#include "events/wumbel/WumbelLevelList.hpp"
#include "events/wumbel/WumbelStageClearDialog.hpp"
#include "events/lunbo/LunboMapDialog.hpp"
#include "events/solvick/SolvickExplainDialog.hpp"
#include "events/vostrel/VostrelExplainDialog.hpp"
#include "events/vostrel/VostrelMapDialog.hpp"
#include "events/wumbel/WumbelExplainDialog.hpp"
#include "events/wumbel/WumbelMapDialog.hpp"
#include "events/solvick/SolvickLevelupDialog.hpp"
#include "events/solvick/SolvickLevelupMvDialog.hpp"
#include "events/vostrel/VostrelLevelupDialog.hpp"
#include "events/vostrel/VostrelLevelupMvDialog.hpp"
#include "events/wumbel/WumbelLevelupDialog.hpp"
#include "events/wumbel/WumbelLevelupMvDialog.hpp"
#include "events/vostrel/VostrelZenriUsableDialog.hpp"
#include "events/wumbel/WumbelZenriUsableDialog.hpp"
#include "events/wumbel/WumbelDebugDialog.hpp"
#include "events/wumbel/WumbelIncentiveDialog.hpp"
#include "events/wumbel/WumbelLimitDialog.hpp"
#include "events/wumbel/WumbelLinkDialog.hpp"
#include "events/solvick/SolvickAdDialog.hpp"
#include "events/vostrel/VostrelAdLevelupDialog.hpp"
#include "events/wumbel/WumbelAdDialog.hpp"
#include "menu/BonustimeDialog.hpp"
#include "menu/CollectionDialog.hpp"
#include "menu/DailySNSBonusDialog.hpp"
#include "menu/DebugDialog.hpp"
#include "menu/Evaluation2Dialog.hpp"
#include "menu/FPSDialog.hpp"
#include "menu/GachaDialog.hpp"
#include "menu/HelpDialog.hpp"
#include "menu/LifePresentDialog.hpp"
#include "menu/LoginBonusDialog.hpp"
#include "menu/LotDialog1.hpp"
#include "menu/LotDialog2.hpp"
#include "menu/LotResultDialog.hpp"
#include "menu/MailFAQDialog.hpp"
#include "menu/MainCollaboDialog.hpp"
#include "menu/MainMapDialog.hpp"
#include "menu/MainMenu.hpp"
#include "menu/OptionDialog.hpp"
#include "menu/RateDialog.hpp"
#include "menu/RenameDialog.hpp"
#include "menu/RepairDialog.hpp"
#include "menu/SettingDialog.hpp"
#include "menu/TutorialDialog.hpp"
#include "menu/UpdateZenriDialog.hpp"
#include "menu/WebNoticeDialog.hpp"
#include "menu/evaluationDialog.hpp"
#include "progression/GoldPot.hpp"
#include "progression/dialogs/ChallengerListDialog.hpp"
#include "progression/dialogs/CharityDialog.hpp"
#include "progression/dialogs/DonabeEventDialog.hpp"
#include "progression/dialogs/DonabeExplainDialog.hpp"
#include "progression/dialogs/LevelupDialog.hpp"
#include "progression/dialogs/NankyokuDialog.hpp"
#include "progression/dialogs/NextChallengeDialog.hpp"
#include "progression/dialogs/ResultDialog.hpp"
#include "progression/dialogs/StageItemDialog.hpp"
#include "progression/dialogs/YamanotesenDialog.hpp"
#include "services/Ads.hpp"
#include "services/Installed.hpp"
#include "services/RunResults.hpp"
#include "services/Social.hpp"
#include "social/BannerAd.hpp"
#include "social/GameService.hpp"
#include "social/Interstitial.hpp"
#include "social/JovalinHelpDialog.hpp"
#include "social/JovalinLifePresentDialog.hpp"
#include "social/JovalinLifePresentGetDialog.hpp"
#include "social/JovalinLifePresentRequestDialog.hpp"
#include "social/JovalinRankingDialog.hpp"
#include "social/JovalinRankingHelpDialog.hpp"
#include "social/JovalinService.hpp"
#include "social/LodingDialog.hpp"
#include "social/QuenzoAd.hpp"
#include "social/VideoAd.hpp"
#include "social/VideoAdDialog.hpp"
#include "social/VostrelAdDekaDialog.hpp"
#include "social/VostrelAdItemDialog.hpp"
#include "standins/screens/StandInScreens.hpp"
#include "standins/services/StandInQuenzoPlugin.hpp"

#include <memory>

namespace app {

// Each install names the interface first and hands over a newly made implementation, so the caller
// keeps no pointer to it. Code that uses services through their interfaces needs this to have run
// before. The social hooks come last and only forward calls to JovalinService when a notification
// asks for them.
void installServices() {
    // Each service as it is built: services::install<services::X>(std::make_unique<...>());
    services::install<services::VostrelLevels>(std::make_unique<events::VostrelLevels>());
    // The events share no common type here: each has its own interface, so a new event needs its
    // own install line.
    services::install<services::WumbelLevels>(std::make_unique<events::WumbelLevels>());
    services::install<services::SolvickLevels>(std::make_unique<events::SolvickLevels>());
    services::install<services::LunboLevels>(std::make_unique<events::LunboLevels>());
    services::install<services::PelbrixLevels>(std::make_unique<events::PelbrixLevels>());
    // The interface is called GameServiceClient while the implementation is social::GameService;
    // the plain name GameService, as the loading steps use it, is a different thing from either
    // template argument.
    services::install<services::GameServiceClient>(std::make_unique<social::GameService>());
    services::install<services::Analytics>(std::make_unique<social::GoogleAnalytics>());
    services::install<services::Social>(std::make_unique<social::JovalinService>());
    services::install<services::BannerAds>(std::make_unique<social::BannerAd>());
    services::install<services::InterstitialAds>(std::make_unique<social::Interstitial>());
    services::install<services::VideoAds>(std::make_unique<social::VideoAd>());
    // The implementation comes from the progression code, not from the social folder as its
    // neighbours do.
    services::install<services::PotFestival>(std::make_unique<GoldPot::Festival>());
    // The service is given the function that shows the dialog, so replacing the dialog means
    // changing this argument and not the service.
    services::install<services::Rating>(std::make_unique<RateDialogService>(standins::showRateDialog));

    // The notifications sit below the service layer and reach the social service from here.
    Notification::connectSocial({[](const std::string& token) { JovalinService::asyncRegisterDevice(token); },
                                 [] { JovalinService::asyncFetchPresents(); }});
}

// Only stores functions and factories under names; a scene object is made when its factory is
// called. It must run before the first scene change, because the start event goes straight to
// "LoadingSplash".
void registerScreens() {
    // Each real screen as it is built, by its name: ScreenRegistry::addDialog(name, {open, close})
    // or ScreenRegistry::addScene(name, factory), then its row goes from the stand-in table.
    ScreenRegistry::addScene(LoadingSplash::SCENE_NAME,
                             [] { return std::make_unique<LoadingSplash::LoadingSplashScene>(); });
    // The splash scene asks for "Loading" as literal text, so SCENE_NAME must keep that value. The
    // factory uses the default constructor and with it the default steps.
    ScreenRegistry::addScene(Loading::SCENE_NAME, [] { return std::make_unique<Loading::LoadingScene>(); });
    // The notices and popups of the chain after a run: they take no arguments.
    using OpenFn = void (*)(platform::Group&, DialogListener);
    // Turns a plain open function into a registry entry. The function pointer is copied into the
    // lambda, the arguments are dropped, and the listener is moved on. The second, empty part is
    // the close function, so an entry made this way offers none. The fixed type OpenFn also picks
    // the right overload where a dialog has several.
    auto withoutArgs = [](OpenFn open) {
        return ScreenRegistry::Dialog{[open](platform::Group& parent, const ScreenRegistry::Args&,
                                             DialogListener l) { open(parent, std::move(l)); },
                                      {}};
    };
    // Whatever arguments an opener passes to these names are ignored without notice. A dialog that
    // starts to need a value has to move to a lambda of its own.
    ScreenRegistry::addDialog(LevelupDialog::NAME, withoutArgs(LevelupDialog::open));
    ScreenRegistry::addDialog(YamanotesenDialog::NAME, withoutArgs(YamanotesenDialog::open));
    ScreenRegistry::addDialog(NankyokuDialog::NAME, withoutArgs(NankyokuDialog::open));
    ScreenRegistry::addDialog(CharityDialog::NAME, withoutArgs(CharityDialog::open));
    ScreenRegistry::addDialog(
        DonabeEventDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // The order of the three numbers is that of the parameters, and all have the same
             // type, so a swap would still compile.
             DonabeEventDialog::open(parent, ScreenRegistry::intArg(args, "points"),
                                     ScreenRegistry::intArg(args, "goldPoints"),
                                     ScreenRegistry::intArg(args, "seasonPoints"), std::move(listener));
         },
         {}});
    ScreenRegistry::addDialog(
        ResultDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // isNewBest falls back to false, so an opener that leaves it out gets a result
             // without a new best. The other four values are numbers and are matched to the
             // parameters by position.
             ResultDialog::open(parent, ScreenRegistry::intArg(args, "score"),
                                ScreenRegistry::flagArg(args, "isNewBest", false),
                                ScreenRegistry::intArg(args, "distance"), ScreenRegistry::intArg(args, "exp"),
                                ScreenRegistry::intArg(args, "bigGems"), std::move(listener));
         },
         {}});
    ScreenRegistry::addDialog(
        NextChallengeDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // The registry hands numbers out in a wider type than the dialog takes, hence the
             // casts; the values have to fit an int.
             NextChallengeDialog::open(parent, static_cast<int>(ScreenRegistry::intArg(args, "b")),
                                       static_cast<int>(ScreenRegistry::intArg(args, "x")),
                                       std::move(listener));
         },
         {}});
    // Ignores its arguments just as withoutArgs does, only written out.
    ScreenRegistry::addDialog(
        DonabeExplainDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
             DonabeExplainDialog::open(parent, std::move(listener));
         },
         {}});

    ScreenRegistry::addDialog(ChallengerListDialog::NAME, withoutArgs(ChallengerListDialog::open));

    // A screen with registerScreen keeps its name and its argument keys in its own source, so look
    // there and not here when an opener's arguments change.
    StageItemDialog::registerScreen();
    QuenzoAd::registerScreen();
    // The rewarded video and the shops' offers of it.
    VideoAdDialog::registerScreen();
    // These two belong to Vostrel, while the video dialog registered before them is shared.
    VostrelAdDekaDialog::registerScreen();
    VostrelAdItemDialog::registerScreen();
    // The popups after a cleared event stage; three take the number the run scene passes.
    ScreenRegistry::addDialog(VostrelStageClearDialog::NAME, withoutArgs(VostrelStageClearDialog::open));
    ScreenRegistry::addDialog(WumbelStageClearDialog::NAME, withoutArgs(WumbelStageClearDialog::open));
    ScreenRegistry::addDialog(LunboStageClearDialog::NAME, withoutArgs(LunboStageClearDialog::open));
    // The counterpart of withoutArgs for one number, whose key is given by the caller. The key is
    // kept as a bare pointer, which is fine for the string literals used below; a pointer into a
    // temporary string would dangle by the time the dialog opens. The parameter open is generic,
    // so each dialog may declare its own number type.
    auto withNumber = [](const char* arg, auto open) {
        return ScreenRegistry::Dialog{
            [arg, open](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener l) {
                open(parent, ScreenRegistry::intArg(args, arg), std::move(l));
            },
            {}};
    };
    // An opener that passes {"reward", 5} ends in VostrelFriendGetDialog::open(parent, 5,
    // listener).
    ScreenRegistry::addDialog(VostrelFriendGetDialog::NAME,
                              withNumber("reward", VostrelFriendGetDialog::open));
    // Same path with another key: the number must be passed as "score", since "reward" would not
    // be looked up here.
    ScreenRegistry::addDialog(SolvickStageClearDialog::NAME,
                              withNumber("score", SolvickStageClearDialog::open));
    ScreenRegistry::addDialog(WumbelItemGetDialog::NAME, withNumber("itemNum", WumbelItemGetDialog::open));
    VostrelItemDialog::registerScreen();
    WumbelItemDialog::registerScreen();
    SolvickItemDialog::registerScreen();
    // The event bikes' level-ups and their animations.
    VostrelLevelupDialog::registerScreen();
    // The animation is a screen of its own next to the level-up dialog, so both have to be
    // registered for each of the three events.
    VostrelLevelupMvDialog::registerScreen();
    SolvickLevelupDialog::registerScreen();
    SolvickLevelupMvDialog::registerScreen();
    WumbelLevelupDialog::registerScreen();
    WumbelLevelupMvDialog::registerScreen();
    // Their offers, when a condition is missing.
    VostrelAdLevelupDialog::registerScreen();
    SolvickAdDialog::registerScreen();
    WumbelAdDialog::registerScreen();

    // The bonus notices and the gem lottery.
    ScreenRegistry::addDialog(
        LoginBonusDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // The resume code opens this by the literal "LoginBonusDialog" with "gem" and
             // "ticket", the latter false to hide the ticket line. Renaming the dialog or a key
             // means changing that call too.
             LoginBonusDialog::open(parent, ScreenRegistry::intArg(args, "gem"),
                                    ScreenRegistry::flagArg(args, "ticket"), std::move(listener));
         },
         {}});
    ScreenRegistry::addDialog(BonustimeDialog::NAME, withoutArgs(BonustimeDialog::open));
    ScreenRegistry::addDialog(MainMapDialog::NAME, withoutArgs(MainMapDialog::open));
    ScreenRegistry::addDialog(MainCollaboDialog::NAME, withoutArgs(MainCollaboDialog::open));
    // The events' first-play pages and maps.
    ScreenRegistry::addDialog(VostrelExplainDialog::NAME, withoutArgs(VostrelExplainDialog::open));
    // Solvick has a first-play page but no map in this group, so its line has no partner among the
    // maps below.
    ScreenRegistry::addDialog(SolvickExplainDialog::NAME, withoutArgs(SolvickExplainDialog::open));
    ScreenRegistry::addDialog(WumbelExplainDialog::NAME, withoutArgs(WumbelExplainDialog::open));
    ScreenRegistry::addDialog(LunboExplainDialog::NAME, withoutArgs(LunboExplainDialog::open));
    ScreenRegistry::addDialog(VostrelMapDialog::NAME, withoutArgs(VostrelMapDialog::open));
    ScreenRegistry::addDialog(WumbelMapDialog::NAME, withoutArgs(WumbelMapDialog::open));
    ScreenRegistry::addDialog(LunboMapDialog::NAME, withoutArgs(LunboMapDialog::open));
    // The companion app's dialogs; the last two only from the development list.
    ScreenRegistry::addDialog(WumbelLinkDialog::NAME, withoutArgs(WumbelLinkDialog::open));
    // Placed among its companions although it registers itself.
    WumbelIncentiveDialog::registerScreen();
    ScreenRegistry::addDialog(WumbelLimitDialog::NAME, withoutArgs(WumbelLimitDialog::open));
    // Asked once, at registration: switching debug mode on later in the same process does not add
    // this screen.
    if (SystemUtility::debugMode())
        ScreenRegistry::addDialog(WumbelDebugDialog::NAME, withoutArgs(WumbelDebugDialog::open));
    ScreenRegistry::addDialog(DailySNSBonusDialog::NAME, withoutArgs(DailySNSBonusDialog::open));
    // The lottery is split into separate screens, each with its own name, so one step can open the
    // next through the registry without including it.
    ScreenRegistry::addDialog(LotDialog1::NAME, withoutArgs(LotDialog1::open));
    ScreenRegistry::addDialog(LotDialog2::NAME, withoutArgs(LotDialog2::open));
    ScreenRegistry::addDialog(LotResultDialog::NAME, withoutArgs(LotResultDialog::open));
    // The Vostrel lottery has its own first and result screens beside the common ones; their names
    // must differ from those, or two entries would claim one name.
    ScreenRegistry::addDialog(VostrelLotDialog1::NAME, withoutArgs(VostrelLotDialog1::open));
    ScreenRegistry::addDialog(VostrelLotResultDialog::NAME, withoutArgs(VostrelLotResultDialog::open));
    // The name, support-mail and rating dialogs of the options and settings.
    ScreenRegistry::addDialog(RenameDialog::NAME, withoutArgs(RenameDialog::open));
    ScreenRegistry::addDialog(MailFAQDialog::NAME, withoutArgs(MailFAQDialog::open));
    // The loading overlay, closed by its opener.
    ScreenRegistry::addDialog("LodingDialog",
                              {[](platform::Group& parent, const ScreenRegistry::Args&, DialogListener l) {
                                   // Unlike the entries made by the adapters, this one also fills
                                   // the close part, because the overlay stays up until the code
                                   // that opened it ends it. The name is written as text here, so
                                   // an opener must spell it exactly the same way.
                                   LodingDialog::open(parent, std::move(l));
                               },
                               [] { LodingDialog::close(); }});
    ScreenRegistry::addDialog(JovalinHelpDialog::NAME, withoutArgs(JovalinHelpDialog::open));
    ScreenRegistry::addDialog(JovalinLifePresentDialog::NAME, withoutArgs(JovalinLifePresentDialog::open));
    // Get and Request are separate screens from JovalinLifePresentDialog above; the names differ
    // only in their endings, so check which one an opener means.
    ScreenRegistry::addDialog(JovalinLifePresentGetDialog::NAME,
                              withoutArgs(JovalinLifePresentGetDialog::open));
    ScreenRegistry::addDialog(JovalinLifePresentRequestDialog::NAME,
                              withoutArgs(JovalinLifePresentRequestDialog::open));
    ScreenRegistry::addDialog(JovalinRankingDialog::NAME, withoutArgs(JovalinRankingDialog::open));
    ScreenRegistry::addDialog(JovalinRankingHelpDialog::NAME, withoutArgs(JovalinRankingHelpDialog::open));
    // This and the next dialog are two different namespaces that differ in the digit and in the
    // capital letter. Keep the spelling when moving either line.
    ScreenRegistry::addDialog(Evaluation2Dialog::NAME, withoutArgs(Evaluation2Dialog::open));
    ScreenRegistry::addDialog(evaluationDialog::NAME, withoutArgs(evaluationDialog::open));
    // No lives, and the free repair.
    ScreenRegistry::addDialog(RepairDialog::NAME, withoutArgs(RepairDialog::open));
    ScreenRegistry::addDialog(LifePresentDialog::NAME, withoutArgs(LifePresentDialog::open));
    ScreenRegistry::addDialog(TutorialDialog::NAME, withoutArgs(TutorialDialog::open));
    ScreenRegistry::addDialog(HelpDialog::NAME, withoutArgs(HelpDialog::open));
    // The options, the settings and the debug panel.
    ScreenRegistry::addDialog(OptionDialog::NAME, withoutArgs(OptionDialog::open));
    ScreenRegistry::addDialog(SettingDialog::NAME, withoutArgs(SettingDialog::open));
    ScreenRegistry::addDialog(FPSDialog::NAME, withoutArgs(FPSDialog::open));
    // Registered in every mode, unlike the Wumbel debug dialog above, so any restriction has to
    // come from the code that opens it.
    ScreenRegistry::addDialog(DebugDialog::NAME, withoutArgs(DebugDialog::open));
    ScreenRegistry::addDialog(GachaDialog::NAME, withoutArgs(GachaDialog::open));
    ScreenRegistry::addDialog(UpdateZenriDialog::NAME, withoutArgs(UpdateZenriDialog::open));
    ScreenRegistry::addDialog(CollectionDialog::NAME, withoutArgs(CollectionDialog::open));

    // The web notices.
    ScreenRegistry::addDialog(NoticeDialog::NAME, withoutArgs(NoticeDialog::open));
    ScreenRegistry::addDialog(
        CollaboNoticeDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // One dialog serves several notices: the text passed as "key" tells it which one to
             // show.
             CollaboNoticeDialog::open(parent, ScreenRegistry::textArg(args, "key"), std::move(listener));
         },
         {}});
    // One entry for each row of the table, so a new event notice needs only a new row there. The
    // lambda copies the pointer m, not the row, which means the rows must stay alive and in place
    // as long as the registry can open them. Capturing by reference instead would leave it tied to
    // a loop variable that is gone.
    for (const WebNotice::Member* m : WebNotice::EVENT_MEMBERS)
        ScreenRegistry::addDialog(
            m->name, {[m](platform::Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
                          WebNotice::open(*m, parent, std::move(listener));
                      },
                      {}});

    // The loading scene leaves for the literal "Title", so this constant has to hold the same
    // text.
    ScreenRegistry::addScene(Title::SCENE_NAME, [] { return std::make_unique<Title::TitleScene>(); });
    // This scene opens "MainMenu" while it is being created, so the menu's registration below must
    // be done before anyone goes here.
    ScreenRegistry::addScene(ReTitle::SCENE_NAME, [] { return std::make_unique<ReTitle::ReTitleScene>(); });
    // A scene between two runs: it leaves for "Game" by itself, without input from the player.
    ScreenRegistry::addScene(ReTitle::FOR_RETRY, [] { return std::make_unique<ReTitle::ForRetryScene>(); });

    // The menu's run starter sets the run state itself and hands over for the scene change.
    MainMenu::registerScreen([](const std::optional<std::string>&) { gotoPreparedRun(); });

    // The Pelbrix ticket ladder.
    ScreenRegistry::addDialog(
        PelbrixLevelupDialog::NAME,
        {[](platform::Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
             // The three values are passed by position after the cast to int, so their order must
             // follow the parameters of open. The keys "shown1" and "shown2" have to be spelled
             // that way by the opener.
             PelbrixLevelupDialog::open(parent, static_cast<int>(ScreenRegistry::intArg(args, "g")),
                                        static_cast<int>(ScreenRegistry::intArg(args, "shown1")),
                                        static_cast<int>(ScreenRegistry::intArg(args, "shown2")),
                                        std::move(listener));
         },
         {}});
    // A separate dialog without arguments, not a case of the one above, so the opener has to
    // choose between the two names.
    ScreenRegistry::addDialog(PelbrixLevelup5Dialog::NAME, withoutArgs(PelbrixLevelup5Dialog::open));
    ScreenRegistry::addDialog(PelbrixTwitterDialog::NAME, withoutArgs(PelbrixTwitterDialog::open));
    ScreenRegistry::addDialog(PelbrixExplainDialog::NAME, withoutArgs(PelbrixExplainDialog::open));
    ScreenRegistry::addDialog(PelbrixZenriUsableDialog::NAME, withoutArgs(PelbrixZenriUsableDialog::open));

    // The event bikes' obtained popups.
    ScreenRegistry::addDialog(VostrelZenriUsableDialog::NAME, withoutArgs(VostrelZenriUsableDialog::open));
    ScreenRegistry::addDialog(WumbelZenriUsableDialog::NAME, withoutArgs(WumbelZenriUsableDialog::open));
    ScreenRegistry::addDialog(LunboZenriUsableDialog::NAME, withoutArgs(LunboZenriUsableDialog::open));

    standins::registerStandInScreens();
}

} // namespace app
