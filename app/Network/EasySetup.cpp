/*
 * Waits for a push-button or PIN wireless join and then shows the network that was joined.
 * WpsWaitPage drives the wait: the connect event or a time-out sets result_, and DoTimeout uses it
 * to decide between showing a failure, opening the complete page and going back. The PBC and PIN
 * pages supply the texts and the page that follows. The complete pages share EasySetup_ApInfo,
 * which reads the wireless status on opening and hands it to a read-only form; its subclasses
 * differ in caption, size and the page behind them.
 */
#include "app/Network/EasySetup.h"

#include "app/Common/Events.h"
#include "app/Network/AssistedPages.h"
#include "app/Network/Common.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/EntryMenus.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(Network::WpsWaitPage, "Network::WpsWaitPage")
JQ_CLASS_TABLE(Network::EasySetupPBC, "Network::EasySetupPBC")
JQ_CLASS_TABLE(Network::EasySetupPIN, "Network::EasySetupPIN")
JQ_CLASS_TABLE(Network::EasySetup_ApInfo, "Network::EasySetup_ApInfo")
JQ_CLASS_TABLE(Network::EasySetup_PINApInfo, "Network::EasySetup_PINApInfo")
JQ_CLASS_TABLE(Network::AssistedSetup_ApConnected, "Network::AssistedSetup_ApConnected")
JQ_CLASS_TABLE(Network::ManualSetup_ApConnected, "Network::ManualSetup_ApConnected")

namespace Network {

namespace {

// Both are in milliseconds: two minutes to find a network, then two seconds to read the success
// text.
constexpr int32_t kWpsTimeOut = 120000;
constexpr int32_t kFoundPause = 2000;

} // namespace

// ---------------------------------------------------------------------------------------------
// Waiting pages

WpsWaitPage::WpsWaitPage(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 470, 130));
    OnSetTimeOutValue(kWpsTimeOut);
    OnSetOnTimeOut(JqSlot<&WpsWaitPage::DoTimeout>(this));
    // Stands in until a join succeeds, when DoTimeout replaces it with CompletePage.
    OnSetNextState(&EasySetupMenu::JqClass);
    OnSetPrevState(&EasySetupMenu::JqClass);
    InfoView()->OnSetAlignV(1);
    PromptCancel = true;
    OnSetShowWaiting(1);
}

void WpsWaitPage::SetResult(int32_t value) {
    // -1 means still waiting, 0 failed and 1 found. DoTimeout acts on this value, so the state is
    // changed through here to keep texts and flow together.
    result_ = value;
    if (value == 0)
        OnSetInfo(Text(FailureText()));
    else if (value == 1)
        OnSetInfo(Text(FoundText()));
    // Waiting and found keep the waiting sign, since the page is about to move on by itself. A
    // failure takes it down and offers Enter instead.
    if (value == 1 || value == -1)
        return;
    OnSetShowWaiting(0);
    SetHelp({&Strings::SID_ENTER}, Help::Enter);
    ShowHelp();
}

XObject* WpsWaitPage::HandleEvent(Core::Event* event) {
    auto* done = JqCast<Events::WlanConnectCompleteEvent>(event);
    if (!done)
        return NetworkWidgetClass::HandleEvent(event);
    // Status 2 is a completed join. The page does not leave at once: the short time-out shows the
    // success text, and DoTimeout then sees result 1 and moves on.
    if (done->Status == 2) {
        SetResult(1);
        OnSetTimeOutValue(kFoundPause);
        RestartTimeOut();
    } else {
        // The time-out is not restarted here; when it runs out, result 0 sends the page back.
        SetResult(0);
    }
    return this;
}

void WpsWaitPage::DoTimeout(XObject*) {
    // A silent wait passes through here twice: the first time -1 becomes 0 and the failure text
    // gets the idle time-out, the second time 0 falls to the default and the page goes back.
    switch (result_) {
    case -1:
        SetResult(0);
        OnSetTimeOutValue(kIdleTimeOut);
        RestartTimeOut();
        break;
    case 1:
        // Set just before leaving, because the constructor pointed the next state at the menu.
        OnSetNextState(CompletePage());
        EnterNextState(this);
        break;
    default: EnterPrevState(this); break;
    }
}

void WpsWaitPage::DoCancel() {
    // The join is abandoned before the base class handles the cancel, so it does not go on behind
    // the next page.
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->WLAN_QuitNetwork();
    NetworkWidgetClass::DoCancel();
}

EasySetupPBC::EasySetupPBC(XObject* owner, intptr_t arg) : WpsWaitPage(owner, arg) {
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PBC));
    OnSetInfo(Text(Strings::SID_PBC_SEARCHING));
}

const XStringVariant& WpsWaitPage::FailureText() const {
    return Strings::SID_PBC_SEARCH_FAILURE;
}
const XStringVariant& WpsWaitPage::FoundText() const {
    return Strings::SID_PBC_SEARCH_SUCCESS;
}
const XClass* WpsWaitPage::CompletePage() const {
    return &EasySetup_ApInfo::JqClass;
}

const XStringVariant& EasySetupPBC::FailureText() const {
    return Strings::SID_PBC_SEARCH_FAILURE;
}
const XStringVariant& EasySetupPBC::FoundText() const {
    return Strings::SID_PBC_SEARCH_SUCCESS;
}
const XClass* EasySetupPBC::CompletePage() const {
    return &EasySetup_ApInfo::JqClass;
}

EasySetupPIN::EasySetupPIN(XObject* owner, intptr_t arg) : WpsWaitPage(owner, arg) {
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PIN));
    OnSetInfo(Text(Strings::SID_WAIT_UNTIL_SETUP_COMPLETE_MSG));
}

// Only the failure has wording of its own. The found text is the one the constructor already
// shows, so a successful join leaves the message as it is.
const XStringVariant& EasySetupPIN::FailureText() const {
    return Strings::SID_SETUP_TIMED_OUT_MSG;
}
const XStringVariant& EasySetupPIN::FoundText() const {
    return Strings::SID_WAIT_UNTIL_SETUP_COMPLETE_MSG;
}
const XClass* EasySetupPIN::CompletePage() const {
    return &EasySetup_PINApInfo::JqClass;
}

// ---------------------------------------------------------------------------------------------
// Complete pages

EasySetup_ApInfo::EasySetup_ApInfo(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&form_, 0);
    // The form lies below the info text, in the lower part of the page. Subclasses call Place
    // again to resize both together.
    Place(JqNewRect(0, 0, 470, 220), JqNewRect(27, 90, 442, 194));
    OnSetIsModal(false);
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PBC));
    OnSetInfo(Text(Strings::SID_WIRELESS_CONFIGURATION_COMPLETE));
    SetHelp({&Strings::SID_ENTER, &Strings::SID_BACK}, Help::EnterBack);
    OnSetTimeOutValue(kIdleTimeOut);
    OnSetNextState(&WirelessSetupMenu::JqClass);
    OnSetPrevState(&EasySetupMenu::JqClass);
    // The form only displays the joined network, so it takes no input.
    form_.OnSetIsDisabled(true);
    OnSetShowWaiting(0);
}

void EasySetup_ApInfo::Place(XRect bounds, XRect form) {
    OnSetBounds(bounds);
    form_.OnSetBounds(form);
}

void EasySetup_ApInfo::Mark() {
    // status_ points to an object the collector manages, so it must be marked for as long as the
    // page and its form use it.
    JqMarkObject(status_);
    JqMarkObject(&form_);
    NetworkWidgetClass::Mark();
}

void EasySetup_ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    // Without a holder status_ keeps its earlier value, and the form is given that.
    if (SkinBin::NetworkSetup* holder = Holder())
        status_ = holder->WLAN_GetStatus();
    // The form gets a parameter of its own that carries the status, not the one this page was
    // opened with. Data has to be filled in before the form is initialised.
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    p->Data = status_;
    form_.Initialize(p);
}

EasySetup_PINApInfo::EasySetup_PINApInfo(XObject* owner, intptr_t arg) : EasySetup_ApInfo(owner, arg) {
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PIN));
}

AssistedSetup_ApConnected::AssistedSetup_ApConnected(XObject* owner, intptr_t arg) : EasySetup_ApInfo(owner, arg) {
    // Taller than the base layout: the form grows from 104 to 130 units and the page from 220 to
    // 240.
    Place(JqNewRect(0, 0, 470, 240), JqNewRect(27, 90, 442, 220));
    OnSetCaption(Text(Strings::SID_ASSISTED_SETUP));
    OnSetPrevState(&AssistedSetup_ApInfo::JqClass);
}

ManualSetup_ApConnected::ManualSetup_ApConnected(XObject* owner, intptr_t arg) : EasySetup_ApInfo(owner, arg) {
    Place(JqNewRect(0, 0, 470, 240), JqNewRect(27, 90, 442, 220));
    OnSetCaption(Text(Strings::SID_MANUAL_SETUP));
    // Back leads to the manual setup's own page instead of the easy setup menu that the base
    // chose.
    OnSetPrevState(&ManualSetup_ApInfo::JqClass);
}

} // namespace Network
