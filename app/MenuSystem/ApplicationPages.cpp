/*
 * Builds the applications page and the on-timer page from row tables and attaches handlers to the
 * rows that need more than their table entry. The applications page removes or greys rows by set
 * state when it opens, and its handlers start a net application or choose a browser list. The
 * on-timer page greys its rows again whenever the enable or input row changes, and writes the time
 * and the rest of the record when Done is activated. Both work on the one wrapper, which is tested
 * for null before use.
 */
#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/ApplicationPages.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

TV_SETTINGS_PAGE_CLASS(ApplicationsMenu)
TV_SETTINGS_PAGE_CLASS(OnTimerMenu)

namespace MenuSystem {

namespace {

using namespace Strings;
constexpr const XClass* Item = &SubMenuItem::JqClass;
constexpr const XClass* Select = &SubMenuItemValueSelect::JqClass;
constexpr const XClass* Browser = &NonMenuSystem::ChBrowserDialog::JqClass;

// The row without a text id gets its text in the constructor and is taken off again in Initialize.
constexpr SettingsRow kApplicationRows[] = {
    {&SID_WIDGETS, Item, nullptr, 0},
    {&SID_NET_TV, Item, nullptr, 0},
    {nullptr, Item, &DummyMenu::JqClass, 0},
    {&SID_MEDIA_PLAYER, Item, &AppMediaPlayerMenu::JqClass, 0},
    {&SID_CHANNEL_BROWSER, Item, Browser, 0},
    {&SID_FAVORITES_BROWSER, Item, Browser, 0},
    {&SID_ON_TIMER, Item, &OnTimerMenu::JqClass, 0},
    {&SID_SLEEP_TIMER, &TimerSetItem::JqClass, nullptr, int32_t(0x83000003)},
    {&SID_AUTO_DEMO, Item, &AutoDemoMenu::JqClass, 0},
};

constexpr SettingsRow kOnTimerRows[] = {
    {&SID_ENABLE_ON_TIMER, Select, nullptr, 0x03000001},
    {&SID_INPUT, Select, nullptr, int32_t(0x83000008)},
    {&SID_CHAN, &ChannelSetItem::JqClass, nullptr, int32_t(0x8300000A)},
    {&SID_VOLUME, &VolumeSetItem::JqClass, nullptr, int32_t(0x8300000B)},
    {&SID_TILL_POWER_ON, &TimerSetItem::JqClass, nullptr, int32_t(0x8300000C)},
    {&SID_DONE, Item, nullptr, 0},
};

// One box for each entry of kOnTimerRows, in the same order. The constructor looks them up by row
// number, so a new row needs a box here. The first five are 25 high with a step of 26; Done stands
// apart below.
constexpr XRect kOnTimerBoxes[] = {
    {18, 40, 508, 65},   {18, 66, 508, 91},   {18, 92, 508, 117},
    {18, 118, 508, 143}, {18, 144, 508, 169}, {120, 191, 415, 221},
};

// Every day of the week in the timer record's day mask.
constexpr int32_t kAllDays = 0x7F;

SkinBin::Wrapper* W() {
    return MainApp::TheWrapper();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Applications

ApplicationsMenu::ApplicationsMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    BuildRows({WinIDs::WIN_ID_ApplicationsMenu, 3, nullptr, &SID_APPLICATIONS}, kApplicationRows);
    if (SubMenuItem* dummy = Row(kDummy))
        dummy->OnSetText(JqNewStringAnsi("Dummy"));
    for (int32_t n : {kWidgets, kNetTV})
        if (SubMenuItem* item = Row(n))
            item->OnSetOnActivate(JqSlot<&ApplicationsMenu::LaunchYahoo>(this));
    // Both browser rows open the same dialog class. This one needs a handler of its own because
    // the favourites list has to be chosen first.
    if (SubMenuItem* item = Row(kFavoritesBrowser))
        item->OnSetOnActivate(JqSlot<&ApplicationsMenu::EnterBrowser>(this));
    if (auto* sleep = RowAs<TimerSetItem>(kSleepTimer))
        sleep->OnSetOnIsEditChanged(JqSlot<&ApplicationsMenu::DoEditModeChanged>(this));
}

void ApplicationsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TakeOff(kDummy);
    // Location 0 has no auto demo row. Without a wrapper the location is unknown and the row
    // stays.
    if (W() && W()->OnGetLocation() == 0)
        TakeOff(kAutoDemo);
    TablePage::Initialize(param);
    SkinBin::Wrapper* w = W();
    const bool netApp = PageRules::NetAppRuns();
    // Each browser needs something to show, a favourites list or at least one channel list, and is
    // greyed as well while a net application runs.
    SetDisabled(kFavoritesBrowser, !(w && w->OnGetFavoritesList()) || netApp);
    SetDisabled(kChannelBrowser, !(w && w->GetCBListsNum() != 0) || netApp);
    if (netApp)
        SetDisabled({kMediaPlayer, kAutoDemo}, true);
}

void ApplicationsMenu::LaunchYahoo(XObject* item) {
    SkinBin::Wrapper* w = W();
    if (!w || (item != Row(kWidgets) && item != Row(kNetTV)))
        return;
    auto* agent = MainApp::TheMessageAgent();
    SkinBin::Setup3D& setup = w->Setup3D;
    // The 3D state is refreshed before it is read below.
    setup.RefreshState();
    // Refused when the display is in 3D, or when mode and input are both 3D modes; one of these
    // two alone does not stop the start.
    if (setup.Is3DDisplay() ||
        (SkinBin::Setup3D::Is3DMode(setup.Mode) && SkinBin::Setup3D::Is3DMode(setup.Input))) {
        // Cleared first, so that the message sent next is not swept away with the other screens.
        agent->Send(Constants::MSG_CLEAR_ALL, nullptr);
        agent->Send(Constants::MSG_SHOW_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass, nullptr, 32);
        return;
    }
    w->LaunchYahooApp(item == Row(kWidgets) ? 0 : 1, false);
    agent->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

void ApplicationsMenu::EnterBrowser(XObject* item) {
    auto* row = JqCast<SubMenuItem>(item);
    SkinBin::Wrapper* w = W();
    if (!row || row != Row(kFavoritesBrowser) || !Controller() || !w)
        return;
    // The list is chosen before the browser opens, and is set only if another one is current.
    if (w->OnGetCurrentCBList() != 3)
        w->OnSetCurrentCBList(3);
    OpenChild(row->OnGetNextState(), false);
}

void ApplicationsMenu::DoEditModeChanged(XObject* item) {
    UpdateHelpOf(item);
}

// ---------------------------------------------------------------------------------------------
// On timer

OnTimerMenu::OnTimerMenu(XObject* owner, intptr_t arg) : TablePage(owner, arg) {
    ArrangeMode = 2;
    OnSetBounds(JqNewRect(0, 0, 526, 240));
    BuildRows({WinIDs::WIN_ID_OnTimerMenu, 4, &ApplicationsMenu::JqClass, &SID_ON_TIMER}, kOnTimerRows);
    for (int32_t i = 0; i < RowCount; ++i)
        Rows[i]->OnSetBounds(kOnTimerBoxes[i]);
    // Set after the loop above, which still has to place Done.
    ItemsNum = 5; // Done is not counted
    OnValueChanged({kEnable, kInput}, JqSlot<&OnTimerMenu::RefreshGrayout>(this));
    if (auto* channel = RowAs<ChannelSetItem>(kChannel))
        channel->OnSetOnChannelEditChanged(JqSlot<&OnTimerMenu::DoEditModeChanged>(this));
    if (auto* volume = RowAs<VolumeSetItem>(kVolume))
        volume->OnSetOnIsEditChanged(JqSlot<&OnTimerMenu::DoEditModeChanged>(this));
    if (auto* time = RowAs<TimerSetItem>(kTime)) {
        time->OnSetMinIndex(10);
        // The time is not applied while it is being edited; SetTimerData writes it on Done.
        time->OnSetApplyValue(false);
        time->OnSetOnIsEditChanged(JqSlot<&OnTimerMenu::DoEditModeChanged>(this));
    }
    CentreText(kDone);
    if (SubMenuItem* done = Row(kDone))
        done->OnSetOnActivate(JqSlot<&OnTimerMenu::SetTimerData>(this));
}

void OnTimerMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::Wrapper* w = W()) {
        // Timer 0 is made the active one before its values are read, here and in the rows' set-up.
        w->OnSetActiveTimerId(0);
        JqTrace("%s%i", u"OnTimer Time", w->OnGetOnTimerTime());
        JqTrace("%s%i%s%i", u"OnTimer hour", w->OnGetTimerHour(), u"min", w->OnGetTimerMin());
    }
    TablePage::Initialize(param);
    KeepHeight(240);
    // The handler runs on changes alone, so the first state of the rows is set by hand.
    RefreshGrayout();
}

void OnTimerMenu::RefreshGrayout(XObject*) {
    SkinBin::Wrapper* w = W();
    const bool off = !(w && w->OnGetEnableTimer());
    SetDisabled({kInput, kVolume, kTime}, off);
    // The channel row also needs source 0. With the timer on and source 1, input, volume and time
    // can be used while the channel is grey. Without a wrapper all four are grey.
    SetDisabled(kChannel, off || (w && w->OnGetTimerSource() != 0));
}

void OnTimerMenu::SetTimerData(XObject*) {
    SkinBin::Wrapper* w = W();
    // Without a wrapper nothing is stored and the page stays open, as the Exit key below is not
    // reached.
    if (!w)
        return;
    if (auto* time = RowAs<TimerSetItem>(kTime))
        w->OnSetOnTimerTime(time->OnGetValue());
    // A timer switched off is cancelled first; the record is still filled in and handed over
    // below.
    if (!w->OnGetEnableTimer())
        w->CancelOnTimer(false);
    w->OnSetTimerDaysOfWeek(kAllDays);
    w->OnSetTimerDuration(0);
    // Comes last, after the time, the days and the duration have been set.
    w->SetTimer(w->TimerRecord);
    // Done leaves the page as Exit does.
    HandleEvent(JqNew<Core::KeyEvent>()->Initialize(Core::KeyCode::Exit, true));
}

void OnTimerMenu::DoEditModeChanged(XObject* item) {
    UpdateHelpOf(item);
}

} // namespace MenuSystem
