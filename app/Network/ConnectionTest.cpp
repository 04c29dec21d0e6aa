/*
 * Runs the middleware's connection test and shows its outcome, either as three result rows in a
 * dialog or as a wizard page that leads to a success or failure page. Both test screens hold a
 * TestRun, start it in Initialize and release it in Close, and its flags make repeated ends
 * harmless. Results arrive as NetworkTestResultsEvent in HandleEvent, and a time-out settles the
 * test when they stay away. The status dialog, which is also the base of the test dialog, shows a
 * wireless join in the same event-driven way.
 */
#include "app/Network/ConnectionTest.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/RootPages.h"
#include "app/Network/Buttons.h"
#include "app/Network/Common.h"
#include "app/Network/InfoPages.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::NetworkStatusDialog, "Network::NetworkStatusDialog")
JQ_CLASS_TABLE(Network::TestingButton, "Network::TestingButton")
JQ_CLASS_TABLE(Network::ConnectionTestDialog, "Network::ConnectionTestDialog")
JQ_CLASS_TABLE(Network::NetworkConnectionTest, "Network::NetworkConnectionTest")
JQ_CLASS_TABLE(Network::NetworkTestSuccess, "Network::NetworkTestSuccess")
JQ_CLASS_TABLE(Network::NetworkTestFail, "Network::NetworkTestFail")

namespace Network {

namespace {

// The times are in milliseconds: a test may take two minutes before the screen gives up on it.
constexpr int32_t kTestTimeOut = 120000;
constexpr int32_t kDoneTimeOut = 6000;
constexpr int32_t kRatePause = 2000;
constexpr int32_t kResultTimeOut = 4000;
// Four texts at this step make one round of the dots last two seconds.
constexpr int32_t kWaitingStep = 500;

Resources::Bitmap* Bitmap(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}

// Compares with the text the id gives now, so both sides have to come from the same string table
// to match.
bool SameText(XString a, const XStringVariant& id) {
    return JqCompString(a, Text(id)) == 0;
}

// A null key is allowed, because callers pass the result of a cast that fails for other events.
// Releases are ignored, so one press acts once.
bool ExitKey(Core::KeyEvent* key) {
    return key && key->Down &&
           (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::CloseAll);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TestRun

void TestRun::Start(int32_t tests) {
    if (SkinBin::NetworkSetup* net = Holder()) {
        net->LAN_TestConnection(tests);
        // Set only when a holder took the request, so End does not quit a test that was not
        // started.
        running_ = true;
    }
}

void TestRun::End() {
    // Several paths may end the same run, for example a finished result and then Close. The flag
    // lets the first one through and turns the others into no-ops.
    if (!running_)
        return;
    running_ = false;
    if (SkinBin::NetworkSetup* net = Holder())
        net->LAN_QuitTestConnection();
}

void TestRun::StartAnimation() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // The flag pairs each start with one stop, so calling twice does not raise the wrapper's
    // animation count twice.
    if (!w || animating_)
        return;
    animating_ = true;
    w->StartAnimation();
}

void TestRun::StopAnimation() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a start from this run there is nothing to take back, and another screen's animation
    // is left alone.
    if (!w || !animating_)
        return;
    animating_ = false;
    w->StopAnimation();
}

// ---------------------------------------------------------------------------------------------
// NetworkStatusDialog

namespace {
// The status rows: the label's text and the row's top edge.
struct StatusRow {
    const XStringVariant* label;
    int32_t y;
};
// The order must match the row enum below, since values_ is indexed by those names while the
// labels are filled by position.
constexpr StatusRow kStatusRows[NetworkStatusDialog::kStatusRows] = {
    {&Strings::SID_NETWORK_TYPE, 40},     {&Strings::SID_NETWORK_NAME, 80}, {&Strings::SID_STATUS, 120},
    {&Strings::SID_SIGNAL_STRENGTH, 160}, {&Strings::SID_IP_ADDRESS, 200},
};
enum : int32_t { kTypeRow, kNameRow, kStatusRow, kSignalRow, kAddressRow };
constexpr int32_t kLabelX = 36, kValueX = 206, kRowsRight = 430, kRowHeight = 26;
constexpr int32_t kWirelessDevice = 1;
// Any result other than these two is shown as disconnected.
constexpr int32_t kJoinWaiting = -1, kJoined = 2;
} // namespace

NetworkStatusDialog::NetworkStatusDialog(XObject* owner, intptr_t arg) : ConfirmOneOptionDialog(owner, arg) {
    OnSetFrameWidth(0);
    OnSetBounds(JqNewRect(0, 0, 450, 330));
    OnSetHasCaption(false);
    OnSetItemWidth(110);
    OnSetYesButtonLabel(Text(Strings::SID_CANCEL));
    SkinBin::Button* b = SingleButton();
    b->OnSetNonfocused_Bitmap(Bitmap(Bitmaps::DialogButtonNonfocus));
    b->OnSetFocused_Bitmap(Bitmap(Bitmaps::DialogButtonFocus));
    b->OnSetOnActivate(JqSlot<&NetworkStatusDialog::DoActivate>(this));
    for (int32_t i = 0; i < kStatusRows; ++i) {
        // The namespace must be spelled out: inside the class, kStatusRows alone means the row
        // count, not this table.
        const int32_t y = Network::kStatusRows[i].y;
        for (Views::Text* t : {&labels_[i], &values_[i]}) {
            t->OnSetFont(MediumFont());
            t->OnSetColor(Colors::StandardTextColor);
            t->OnSetAlignV(1);
            Add(t, 0);
        }
        // The label stops 10 short of the value column, so labels span 36 to 196 and values 206 to
        // 430.
        labels_[i].OnSetBounds(JqNewRect(kLabelX, y, kValueX - 10, y + kRowHeight));
        values_[i].OnSetBounds(JqNewRect(kValueX, y, kRowsRight, y + kRowHeight));
        labels_[i].OnSetString(Text(*Network::kStatusRows[i].label));
    }
    // Fills the value column at once, so the dialog has its waiting texts even before Initialize
    // runs.
    ShowJoin(kJoinWaiting);
}

void NetworkStatusDialog::Mark() {
    for (int32_t i = 0; i < kStatusRows; ++i) {
        // The rows are members whose address is handed to the collector, so that what they refer
        // to stays alive. A new child member needs its own line here.
        JqMarkObject(&labels_[i]);
        JqMarkObject(&values_[i]);
    }
    ConfirmOneOptionDialog::Mark();
}

void NetworkStatusDialog::ReInit() {
    ConfirmOneOptionDialog::ReInit();
    // The strings were resolved when they were set, so they are fetched again, and replaying join_
    // rebuilds the values without losing the result already shown.
    for (int32_t i = 0; i < kStatusRows; ++i)
        labels_[i].OnSetString(Text(*Network::kStatusRows[i].label));
    ShowJoin(join_);
}

void NetworkStatusDialog::HideStatusRows() {
    for (int32_t i = 0; i < kStatusRows; ++i) {
        labels_[i].OnSetVisible(false);
        values_[i].OnSetVisible(false);
    }
}

void NetworkStatusDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    ConfirmOneOptionDialog::Initialize(param);
    // A missing parameter, or data of another class, leaves the name as it was; an empty name is
    // filled in later from the joined network.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        networkName_ = p->Text.Get();
    ShowJoin(kJoinWaiting);
}

void NetworkStatusDialog::ShowJoin(int32_t result) {
    // Kept so that ReInit can show the same state again.
    join_ = result;
    const XString none = ShownValue(nullptr);
    values_[kTypeRow].OnSetString(Text(Strings::SID_WIRELESS));
    values_[kNameRow].OnSetString(ShownValue(networkName_.Get()));
    // Signal and address are reset on each call, so values from an earlier join cannot linger
    // beside a new status. The connected branch overwrites them when it has something to show.
    values_[kSignalRow].OnSetString(none);
    values_[kAddressRow].OnSetString(none);
    if (result == kJoinWaiting) {
        values_[kStatusRow].OnSetString(Text(Strings::SID_CONNECTING));
        return;
    }
    if (result != kJoined) {
        values_[kStatusRow].OnSetString(Text(Strings::SID_DISCONNECTED));
        return;
    }
    values_[kStatusRow].OnSetString(Text(Strings::SID_CONNECTED));
    SkinBin::NetworkSetup* net = Holder();
    Structures::WLAN_Info* status = net ? net->WLAN_GetStatus() : nullptr;
    // Signal and name need a status with the link up. The address below is read separately and can
    // appear without them.
    if (status && status->LinkState == 1) {
        const ConnectedTexts shown = DescribeConnected(status);
        values_[kSignalRow].OnSetString(ShownValue(shown.text[1]));
        // A push-button join names no network: the one joined does.
        if (!JqGetStringLength(networkName_.Get()))
            values_[kNameRow].OnSetString(ShownValue(shown.text[5]));
    }
    // Reads the wireless interface rather than the current one, because this dialog reports a
    // wireless join.
    if (Structures::IF_Configuration* config = net ? net->LAN_ReadIfState(kWirelessDevice) : nullptr)
        values_[kAddressRow].OnSetString(AddressText(IfAddress(config, 0)));
}

void NetworkStatusDialog::DoActivate(XObject* sender) {
    auto* b = JqCast<SkinBin::Button>(sender);
    if (!b)
        return;
    // The button's label decides the action, so whoever relabels it through OnSetYesButtonLabel
    // also changes what it does. The label has to be one of these two strings for a press to have
    // an effect.
    if (SameText(b->OnGetText(), Strings::SID_DONE))
        EnterNextState(this);
    else if (SameText(b->OnGetText(), Strings::SID_CANCEL))
        EnterPrevState(this);
}

XObject* NetworkStatusDialog::HandleEvent(Core::Event* event) {
    if (auto* done = JqCast<Events::WlanConnectCompleteEvent>(event)) {
        JqTrace("%s%i", u"------- WIRELESS CONNECT COMPLETE -------- EVENT STATUS ", done->Status);
        // The rows are updated for any status, but only a successful join is consumed here. Other
        // statuses go on to the base class as well.
        ShowJoin(done->Status);
        if (done->Status == kJoined) {
            JqTrace("%s", u"------- WIRELESS CONNECT COMPLETE in status DIALOG");
            return this;
        }
    }
    return ConfirmOneOptionDialog::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TestingButton

TestingButton::TestingButton(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 120, 30));
    // With no bitmaps the button is drawn as text, which suits a row that reports a result.
    OnSetNonfocused_Bitmap(nullptr);
    OnSetFocused_Bitmap(nullptr);
    OnSetTextAlignH(0);
    // This is the same text as phase 0, so the row reads correctly before the first tick.
    OnSetText(JqConcatStringChar(JqGetVariantOfString(&Strings::SID_TESTING), u' '));
    timer_.OnSetPeriod(kWaitingStep);
    timer_.OnSetOnTrigger(JqSlot<&TestingButton::WaitingSlot>(this));
    timer_.OnSetEnabled(true);
}

void TestingButton::Mark() {
    JqMarkObject(&timer_);
    SkinBin::Button::Mark();
}

void TestingButton::WaitingSlot(XObject*) {
    static const char* const kDots[4] = {" ", " .", " ..", " ..."};
    // An index outside 0 to 3 falls back to 0, which keeps the array access in range. The phases
    // run 0, 1, 2, 3 and then 0 again.
    const int32_t phase = phase_ >= 0 && phase_ < 4 ? phase_ : 0;
    OnSetText(JqConcatString(JqGetVariantOfString(&Strings::SID_TESTING), JqNewStringAnsi(kDots[phase])));
    phase_ = phase == 3 ? 0 : phase + 1;
}

void TestingButton::Stop(XString text) {
    // The timer goes off before the text is set, so that no later tick replaces the result with
    // dots. Animating reads the same timer, so a stopped row also counts as decided in DoTimeout.
    timer_.OnSetEnabled(false);
    OnSetText(text);
}

// ---------------------------------------------------------------------------------------------
// ConnectionTestDialog

namespace {
struct Row {
    const XStringVariant* label;
    XRect labelBounds;
    XRect buttonBounds;
};
// Rows are DNS, NTP and throughput, in the order of the pointer arrays in the dialog's
// constructor; changing one order means changing both.
constexpr Row kRows[3] = {
    {&Strings::SID_NETWORK_TEST_DNS, {36, 71, 132, 93}, {206, 66, 326, 96}},
    {&Strings::SID_NETWORK_TEST_NTP, {36, 123, 130, 145}, {206, 116, 326, 146}},
    {&Strings::SID_NETWORK_TEST_THROUGHPUT, {36, 170, 116, 192}, {206, 166, 326, 196}},
};
// A measured rate such as "24000KBit/sec" needs more room than the animation: the rows reach
// towards the dialog's right edge.
constexpr int32_t kRowWidth = 190;
} // namespace

ConnectionTestDialog::ConnectionTestDialog(XObject* owner, intptr_t arg) : NetworkStatusDialog(owner, arg) {
    // These arrays pair each member with its entry in kRows by index.
    TestingButton* buttons[3] = {&dnsButton_, &ntpButton_, &throughputButton_};
    Views::Text* labels[3] = {&dnsLabel_, &ntpLabel_, &throughputLabel_};
    for (int i = 0; i < 3; ++i) {
        Views::Text& l = *labels[i];
        l.OnSetBounds(kRows[i].labelBounds);
        l.OnSetFont(MediumFont());
        l.OnSetColor(Colors::StandardTextColor);
        l.OnSetAlignV(1);
        l.OnSetAutoSize(true);
        l.OnSetString(Text(*kRows[i].label));
        Add(&l, 0);
        const XRect b = kRows[i].buttonBounds;
        // The table's right edge is replaced: 206 + 190 gives 396, which still fits the dialog's
        // width of 430.
        buttons[i]->OnSetBounds(JqNewRect(b.X1, b.Y1, b.X1 + kRowWidth, b.Y2));
        buttons[i]->OnSetEnabled(false); // rows show results; the one button keeps the focus
        Add(buttons[i], 0);
    }
    // The base constructor has already added its own rows, so they are hidden here rather than
    // left out. The settings after this replace those the base chose for the status screen.
    HideStatusRows();
    OnSetBounds(JqNewRect(0, 0, 430, 340));
    OnSetHasCaption(true);
    OnSetCaption(Text(Strings::SID_NETWORK_CONNECTION_TEST));
    OnSetIsShortcut(true);
    // Both directions lead to the same menu, so leaving looks alike whether the test passed or
    // not.
    OnSetPrevState(&MenuSystem::ReraNetworkingMenu::JqClass);
    OnSetNextState(&MenuSystem::ReraNetworkingMenu::JqClass);
    OnSetTimeOutValue(kTestTimeOut);
    OnSetOnTimeOut(JqSlot<&ConnectionTestDialog::DoTimeout>(this));
    // Replaces the base class's DoActivate, so the button goes back under either label, Cancel or
    // Done.
    SingleButton()->OnSetOnActivate(JqSlot<&NonMenuSystem::WidgetClass::EnterPrevState>(this));
}

void ConnectionTestDialog::Mark() {
    JqMarkObject(&dnsButton_);
    JqMarkObject(&ntpButton_);
    JqMarkObject(&throughputButton_);
    JqMarkObject(&dnsLabel_);
    JqMarkObject(&ntpLabel_);
    JqMarkObject(&throughputLabel_);
    NetworkStatusDialog::Mark();
}

void ConnectionTestDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkStatusDialog::Initialize(param);
    run_.StartAnimation();
    // The base has initialised the dialog by now, so a result that follows the start finds its
    // rows ready.
    run_.Start(kDialogTests);
}

void ConnectionTestDialog::Close() {
    NetworkStatusDialog::Close();
    // A finished test was already ended in OnSetTestDone. Closing early, by Cancel or an exit key,
    // ends it here.
    if (!TestDone_)
        run_.End();
    // The animation runs until the dialog closes, even after the results are in, so this is not
    // tied to TestDone_.
    run_.StopAnimation();
}

void ConnectionTestDialog::OnSetMenuTriggered(bool value) {
    // Saved and put back around the base call, so whatever the base does to the time-out does not
    // last. A dialog opened with 120000 keeps 120000.
    const int32_t timeOut = OnGetTimeOutValue();
    NetworkStatusDialog::OnSetMenuTriggered(value);
    OnSetTimeOutValue(timeOut);
}

void ConnectionTestDialog::OnSetTestDone(bool value) {
    TestDone_ = value;
    // Clearing the flag has no other effect; it does not start the test again.
    if (!value)
        return;
    OnSetYesButtonLabel(Text(Strings::SID_DONE));
    // The value and handler are set before the restart so that the new countdown uses them: the
    // results stay up for six seconds, then the dialog goes back. DoTimeout is no longer the
    // handler, so it does not run a second time.
    OnSetTimeOutValue(kDoneTimeOut);
    OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::EnterPrevState>(this));
    RestartTimeOut();
    // Ends the middleware's test while the dialog stays open to show the results.
    run_.End();
}

void ConnectionTestDialog::DoTimeout(XObject*) {
    for (TestingButton* b : {&dnsButton_, &ntpButton_, &throughputButton_})
        if (b->Animating())
            b->Stop(Text(Strings::SID_NETWORK_TEST_FAILED));
    OnSetTestDone(true);
}

XObject* ConnectionTestDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (ExitKey(key)) {
        EnterPrevState(this);
        RestartTimeOut();
        return this;
    }
    auto* result = JqCast<Events::NetworkTestResultsEvent>(event);
    // Other events go to the base, which still handles join results for its hidden rows.
    if (!result)
        return NetworkStatusDialog::HandleEvent(event);
    // The event's words are positional: throughput comes first, then DNS, then NTP.
    const int32_t throughput = result->Word0, dns = result->Word1, ntp = result->Word2;
    const XString failed = Text(Strings::SID_NETWORK_TEST_FAILED),
                  passed = Text(Strings::SID_NETWORK_TEST_PASSED);
    // A failed DNS test settles all three rows, whatever the other words hold.
    if (dns == 0) {
        for (TestingButton* b : {&dnsButton_, &ntpButton_, &throughputButton_})
            b->Stop(failed);
        OnSetTestDone(true);
    } else if (dns == 1) {
        dnsButton_.Stop(passed);
        // Other NTP values mean no verdict yet, and the row keeps animating.
        if (ntp == 0 || ntp == 1)
            ntpButton_.Stop(ntp == 1 ? passed : failed);
        // A throughput of zero leaves the row animating until a rate or the time-out comes. With
        // DNS 1, NTP 1 and 24000, the row shows 24000 with the unit text and the test is done.
        if (throughput >= 1) {
            throughputButton_.Stop(
                JqConcatString(JqNewStringInt(throughput, 0), Text(Strings::SID_NETWORK_TEST_KBIT_PER_SEC)));
            // With a rate but no NTP pass, the dialog stays open and the time-out finishes the
            // test.
            if (ntp == 1)
                OnSetTestDone(true);
        }
    }
    return this;
}

// ---------------------------------------------------------------------------------------------
// NetworkConnectionTest

NetworkConnectionTest::NetworkConnectionTest(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&image_, 0);
    OnSetBounds(JqNewRect(0, 0, 360, 140));
    OnSetTimeOutValue(kTestTimeOut);
    OnSetOnTimeOut(JqSlot<&NetworkConnectionTest::DoTimeout>(this));
    OnSetPrevState(&MenuSystem::NetworkSetupMenu::JqClass);
    // Failure is the default way forward, so a time-out without a rate leads there. HandleEvent
    // switches it to the success page.
    OnSetNextState(&NetworkTestFail::JqClass);
    OnSetCaption(Text(Strings::SID_NETWORK_CONNECTION_TEST));
    SetHelp({&Strings::SID_CANCEL}, 0x80000);
    OnSetInfo(Text(Strings::SID_NOW_TESTING));
    image_.OnSetBounds(JqNewRect(20, 70, 339, 124));
    image_.OnSetAutoSize(true);
    image_.OnSetAnimated(true);
    image_.OnSetEndless(true);
    image_.OnSetBitmap(Bitmap(Bitmaps::AnimationWired));
}

void NetworkConnectionTest::Mark() {
    JqMarkObject(&image_);
    NetworkWidgetClass::Mark();
}

void NetworkConnectionTest::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Device 1 is the wireless one. Without a wrapper the wired animation is shown.
    const bool wireless = w && w->GetCurrentLanDevId() == 1;
    image_.OnSetBitmap(Bitmap(wireless ? Bitmaps::AnimationWireless : Bitmaps::AnimationWired));
    run_.Start(kWizardTests);
    run_.StartAnimation();
}

void NetworkConnectionTest::Close() {
    NetworkWidgetClass::Close();
    // Called on each close, since End does nothing when an exit key has already ended the run.
    run_.End();
    run_.StopAnimation();
}

void NetworkConnectionTest::DoTimeout(XObject*) {
    // The target depends on what came before: the failure page after two silent minutes, or the
    // success page after the short pause that follows a rate.
    EnterNextState(this);
}

XObject* NetworkConnectionTest::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (ExitKey(key)) {
        // Ended before the page is left; the call in Close then finds nothing to do.
        run_.End();
        EnterPrevState(this);
        RestartTimeOut();
        return this;
    }
    auto* result = JqCast<Events::NetworkTestResultsEvent>(event);
    if (!result)
        return NetworkWidgetClass::HandleEvent(event);
    const int32_t throughput = result->Word0, dns = result->Word1;
    // A failure needs both no DNS pass and no rate. A DNS pass with throughput 0 is an interim
    // result, so the page goes on waiting.
    if (dns != 1 && throughput == 0) {
        EnterNextState(this);
    } else if (throughput >= 1) {
        // A measured rate: the success page after two seconds.
        OnSetNextState(&NetworkTestSuccess::JqClass);
        // The shorter value takes effect through the restart; DoTimeout then opens the success
        // page.
        OnSetTimeOutValue(kRatePause);
        RestartTimeOut();
    }
    return this;
}

// ---------------------------------------------------------------------------------------------
// Result pages

NetworkTestSuccess::NetworkTestSuccess(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 470, 90));
    // The page closes itself after four seconds and returns to the setup menu, where both
    // directions point.
    OnSetTimeOutValue(kResultTimeOut);
    OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::EnterPrevState>(this));
    OnSetPrevState(&MenuSystem::NetworkSetupMenu::JqClass);
    OnSetNextState(&MenuSystem::NetworkSetupMenu::JqClass);
    OnSetCaption(nullptr);
    Background()->OnSetColor(Colors::DirectMessageBg);
    Background()->OnSetVisible(true);
    SetHelp({&Strings::SID_BACK}, Help::Back);
    InfoView()->OnSetBounds(JqNewRect(20, 1, 470, 90));
    InfoView()->OnSetAlignV(1);
    OnSetInfo(Text(Strings::SID_NETWORK_CONNECTION_SUCCESS_MSG));
}

NetworkTestFail::NetworkTestFail(XObject* owner, intptr_t arg) : NetworkTestSuccess(owner, arg) {
    // Layout, time-out and targets come from the success page, so a change there affects this page
    // too.
    OnSetInfo(Text(Strings::SID_NETWORK_CONNECTION_INCOMP_MSG));
}

} // namespace Network
