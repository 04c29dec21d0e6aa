/*
 * Lets the user pick one physical channel, scans it on OK and shows what was found. The selector
 * drives the dialog through slots: a changed number reloads the list, a changed edit state swaps
 * the help line, and activation starts the scan. The scan's result comes back later as an event,
 * which HandleEvent passes to HandleScanResult. Between the two, the visible waiting text takes
 * the place of the status text and also serves as the busy flag.
 */
#include "app/Channels/ManualTuning.h"

#include "app/Channels/DialogTexts.h"
#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/ListForm/RowViews.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(Channels::ManualTuningDialog, "Channels::ManualTuningDialog")

namespace Channels {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using Texts::InfoText;
using Texts::Str;

namespace {
constexpr uint32_t kPhysicalChannelOption = 0x83000000;
} // namespace

ManualTuningDialog::ManualTuningDialog(XObject* owner, intptr_t arg) : ChannelsDialogClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&list_, &channelHeading_, &newHeading_, &status_,
                                                            &typeHeading_, &selector_, &numberLabel_, &waiting_})
        Add(v, 0);
    const XColor info = Colors::DialogInfoTextColor;
    InfoText(&numberLabel_, JqNewRect(30, 60, 215, 82), Colors::StandardTextColor, Str(SID_CH_NUM));
    InfoText(&status_, JqNewRect(40, 92, 372, 114), info, nullptr);
    // Lies over the status text at the same left, top and right edges, so the code that shows one
    // of the two hides the other.
    InfoText(&waiting_, JqNewRect(40, 92, 372, 112), info, Str(SID_WAITING));
    InfoText(&newHeading_, JqNewRect(42, 120, 142, 142), info, Str(SID_NEW));
    InfoText(&channelHeading_, JqNewRect(150, 120, 290, 142), info, Str(SID_CHANNEL));
    InfoText(&typeHeading_, JqNewRect(302, 120, 400, 142), info, Str(SID_TYPE));
    status_.OnSetAlignH(1);
    waiting_.OnSetAlignH(1);
    waiting_.OnSetVisible(false);
    selector_.OnSetBounds(JqNewRect(220, 60, 370, 87));
    selector_.OnSetOptionType(kPhysicalChannelOption);
    // OK on the selector starts the scan; the slots below keep the timeout, the list and the help
    // line in step with it.
    selector_.OnSetOnActivate(JqSlot<&ManualTuningDialog::SingleScanSlot>(this));
    selector_.OnResetTimeout = JqSlot<&KeyRoutingForm::ResetTimeout>(this);
    selector_.OnValueChanged = JqSlot<&ManualTuningDialog::PhysicalChannelChanged>(this);
    selector_.OnIsChannelEditChanged = JqSlot<&ManualTuningDialog::DoChangeChannelEdit>(this);
    list_.OnSetBounds(JqNewRect(6, 150, 406, 275));
    list_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    list_.OnSetOnExit(JqSlot<&WidgetClass::ClearAll>(this));
    OnSetBounds(JqNewRect(0, 0, 480, 360));
    OnSetFrameWidth(0);
    OnSetCaption(Str(SID_MANUAL_TUNING));
    OnSetWinID(WinIDs::WIN_ID_ManualTuningDialog);
    OnSetPrevState(&MenuSystem::ReraChannelsMenu::JqClass);
    OnSetIsShortcut(true);
    OnSetFocus(&selector_);
}

void ManualTuningDialog::Mark() {
    // These are the views the constructor adds; a view member added there needs an entry here too.
    for (XObject* o : std::initializer_list<XObject*>{&list_, &channelHeading_, &newHeading_, &status_, &typeHeading_,
                                                      &selector_, &numberLabel_, &waiting_})
        JqMarkObject(o);
    ChannelsDialogClass::Mark();
}

// The status text is left out because it holds counts: ShowStatus builds it anew each time.
void ManualTuningDialog::SetTexts() {
    numberLabel_.OnSetString(Str(SID_CH_NUM));
    waiting_.OnSetString(Str(SID_WAITING));
    newHeading_.OnSetString(Str(SID_NEW));
    channelHeading_.OnSetString(Str(SID_CHANNEL));
    typeHeading_.OnSetString(Str(SID_TYPE));
}

void ManualTuningDialog::ReInit() {
    ChannelsDialogClass::ReInit();
    SetTexts();
}

int32_t ManualTuningDialog::OnGetTotalChannelsNum() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Without a wrapper the map counts as empty.
    return w ? w->GetNumChannelsInRing(0) : 0;
}

void ManualTuningDialog::ShowStatus(int32_t found) {
    // The text ends in a blank of its own: two blanks before the total.
    XString s = JqConcatString(JqNewStringInt(found, 0), JqNewString(u" "));
    s = JqConcatString(JqConcatString(s, Str(SID_NEW_PROGRAMMES_FOUND)), JqNewString(u" "));
    // With 3 found and 45 in the map this gives "3", the caption, then "45". The total is read at
    // this moment, so call this after the channel table has taken in a scan result.
    status_.OnSetString(JqConcatString(s, JqNewStringInt(OnGetTotalChannelsNum(), 0)));
}

void ManualTuningDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    ChannelsDialogClass::Initialize(param);
    DoChangeChannelEdit(&selector_);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    // The list gets its owner before OnSetPhysicalChannel below hands it a channel.
    p->Owner = this;
    list_.Initialize(p);
    OnSetPhysicalChannel(selector_.OnGetChNum());
    ShowStatus(0);
}

void ManualTuningDialog::Refresh(XObject* sender) {
    ChannelsDialogClass::Refresh(sender);
}

void ManualTuningDialog::OnSetPhysicalChannel(int32_t value) {
    // Both copies change together; PhysicalChannelChanged compares against this one to tell
    // whether the list is out of date.
    PhysicalChannel_ = value;
    list_.OnSetPhysicalChannel(value);
}

void ManualTuningDialog::PhysicalChannelChanged(XObject*) {
    // The last count belonged to an earlier scan, so it returns to 0 even when the number turns
    // out to be the same and the list is left alone.
    ShowStatus(0);
    if (selector_.OnGetChNum() != PhysicalChannel_)
        OnSetPhysicalChannel(selector_.OnGetChNum());
}

void ManualTuningDialog::DoChangeChannelEdit(XObject*) {
    auto* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    // The middle help entry follows the selector: SID_ENTER while a number is being edited,
    // SID_EDIT otherwise.
    if (selector_.OnGetIsChannelEdit())
        nms->UpdateHelp(0x40202, HelpTexts({&SID_INPUT, &SID_ENTER, &SID_BACK}));
    else
        nms->UpdateHelp(0x40006, HelpTexts({&SID_INPUT, &SID_EDIT, &SID_BACK}));
}

void ManualTuningDialog::SingleScanSlot(XObject*) {
    // One scan at a time: OK while waiting for its result starts nothing.
    if (waiting_.OnGetVisible())
        return;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    // The waiting state is set before the start call, so it is already in place when a result
    // arrives.
    waiting_.OnSetVisible(true);
    status_.OnSetVisible(false);
    bool analog = false, digital = false;
    ScanKinds(&analog, &digital);
    // Zero means the scan was accepted, and the waiting text then stays until HandleScanResult
    // hides it. Any other value restores the status text with its former wording.
    if (w->StartSingleChannelScan(selector_.OnGetChNum(), analog, digital, 1, 0, 1) != 0) {
        // Refused: no result will come, so the dialog does not wait for one.
        status_.OnSetAlignH(1);
    waiting_.OnSetAlignH(1);
    waiting_.OnSetVisible(false);
        status_.OnSetVisible(true);
    }
}

void ManualTuningDialog::HandleScanResult(Core::Event* event) {
    status_.OnSetAlignH(1);
    waiting_.OnSetAlignH(1);
    // Hiding the waiting text also lets SingleScanSlot accept the next OK.
    waiting_.OnSetVisible(false);
    status_.OnSetVisible(true);
    int32_t found = 0;
    // The table takes in the event first, then the list reloads and the status reads the total.
    // With no table the count stays 0.
    if (SkinBin::ChannelListData* table = ListForm::ChannelTable(false))
        found = table->HandleSingleScanEvent(event)->NewFound;
    list_.LoadScanedChannels();
    ShowStatus(found);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // Sound that is muted when the result arrives is switched back on.
    if (w && w->OnGetMute())
        w->OnSetMute(false);
}

XObject* ManualTuningDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        if (key->Code == Core::KeyCode::PageUp || key->Code == Core::KeyCode::PageDown) {
            // Page keys go straight to the list, although the focus is on the selector. They
            // bypass the base class, so the timeout is restarted here.
            list_.HandleEvent(event);
            RestartTimeOut();
            return this;
        }
        return ChannelsDialogClass::HandleEvent(event);
    }
    // Key events that KeyDown did not accept, such as releases, end here and do not reach the base
    // class.
    if (JqCast<Core::KeyEvent>(event))
        return this;
    if (JqCast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>(event)) {
        HandleScanResult(event);
        return ChannelsDialogClass::HandleEvent(event);
    }
    if (JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event))
        return ChannelsDialogClass::HandleEvent(event);
    // These two are reported as not handled; other events that get this far are consumed by the
    // return below.
    if (JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event) || JqCast<Events::HGL_EVENT_STANDBY>(event))
        return nullptr;
    return this;
}

} // namespace Channels
