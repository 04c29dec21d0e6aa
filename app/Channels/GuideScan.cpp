/*
 * Runs the guide-data scan through three dialogs: the confirmation leads to the progress dialog,
 * and a scan that ends before any total was reported leads to an error dialog that can go back to
 * the confirmation. StartScanProgress hands the work to the SkinBin wrapper, and HandleEvent then
 * follows it through events for progress, abort and completion. Total links the two: progress
 * reports fill it, and StopScan reads it to choose between closing the dialogs and showing the
 * error.
 */
#include "app/Channels/GuideScan.h"

#include "app/Channels/DialogTexts.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

JQ_CLASS_TABLE(Channels::FullEPGScanConfirmDialog, "Channels::FullEPGScanConfirmDialog")
JQ_CLASS_TABLE(Channels::FullEPGScanDialog, "Channels::FullEPGScanDialog")
JQ_CLASS_TABLE(Channels::FullEPGScanErrorDialog, "Channels::FullEPGScanErrorDialog")

namespace Channels {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using Texts::Decimal;

FullEPGScanConfirmDialog::FullEPGScanConfirmDialog(XObject* owner, intptr_t arg) : AutoTuningConfirmDialog(owner, arg) {
    OnSetNextState(&FullEPGScanDialog::JqClass);
    // The call reaches this class's override, since its own constructor is already running, so the
    // caption is set here too.
    OnSetConfirmType(1);
}

void FullEPGScanConfirmDialog::OnSetConfirmType(uint32_t value) {
    AutoTuningConfirmDialog::OnSetConfirmType(value);
    // Written after the base call, so this caption stands whatever the base sets for the type.
    OnSetCaption(JqGetVariantOfString(&Strings::FixedFullEPGScan));
}

// ---------------------------------------------------------------------------------------------

FullEPGScanDialog::FullEPGScanDialog(XObject* owner, intptr_t arg) : AutoTuningDialog(owner, arg) {
    FoundLabel()->OnSetString(JqGetVariantOfString(&SID_GUIDE_SCANNED));
}

void FullEPGScanDialog::ReInit() {
    AutoTuningDialog::ReInit();
    // Set again after the base has run, so the label keeps the guide wording.
    FoundLabel()->OnSetString(JqGetVariantOfString(&SID_GUIDE_SCANNED));
}

void FullEPGScanDialog::StartScanProgress(XObject*) {
    ShowWaiting(false);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w) {
        StopScan(this);
        return;
    }
    const int32_t medium = w->OnGetAntCableIn();
    const bool cable = medium != 0;
    // Medium 0 passes 2 and 69, any other medium 1 and 135. A nonzero result is a failed start: no
    // report will follow, so StopScan is called at once.
    if (w->StartEPGChannelScan(w->GetCurrentTunerId(), medium, cable ? 1 : 2, cable ? 135 : 69) != 0)
        StopScan(this);
}

void FullEPGScanDialog::AbortScan() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->AbortEPGChannelScan();
}

void FullEPGScanDialog::StopScan(XObject*) {
    // A nonzero Total means that a progress report came in, so the dialogs close without an error,
    // after an abort as well as after completion.
    if (Total != 0) {
        JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
        return;
    }
    // EnterNextState takes no target of its own, so the error dialog has to be set first.
    OnSetNextState(&FullEPGScanErrorDialog::JqClass);
    EnterNextState(this);
}

XObject* FullEPGScanDialog::HandleEvent(Core::Event* event) {
    if (StopKey(event))
        return this;
    if (auto* p = JqCast<Events::HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS>(event)) {
        Total = p->Total;
        CountText()->OnSetString(Decimal(p->Current));
        XString ch = JqConcatString(JqGetVariantOfString(&SID_CHANNEL), JqNewString(u": "));
        // A report may come without a channel. Major 7 and minor 1 add "7-1" after the caption;
        // without a channel the caption and colon stand alone.
        if (p->Channel)
            ch = JqConcatString(JqConcatString(JqConcatString(ch, Decimal(p->Channel->Major)), JqNewString(u"-")),
                                Decimal(p->Channel->Minor));
        ChannelText()->OnSetString(ch);
        // A report without a total gives no share: the bar shows 0.
        const int32_t percent = Total != 0 ? int32_t(int64_t(p->Current) * 100 / Total) : 0;
        // Current 27 of Total 135 gives 2700 / 135 = 20. The product is formed in 64 bits, so it
        // cannot overflow before the division.
        Bar()->OnSetValue(percent);
        PercentText()->OnSetString(JqConcatString(Decimal(Bar()->OnGetValue()), JqNewString(u"%")));
        return this;
    }
    // The end reports carry no words from the middleware: the medium prints as -1, the count as 0.
    if (JqCast<Events::HGL_EVENT_EPG_FULL_SCAN_ABORTED>(event)) {
        Bar()->OnSetValue(100);
        JqPrint("****************************The channel scan was aborted!, medium = %ld virtural channels found = %ld\n",
                -1L, 0L);
        StopScan(this);
        return this;
    }
    if (JqCast<Events::HGL_EVENT_EPG_FULL_SCAN_COMPLETE>(event)) {
        Bar()->OnSetValue(100);
        JqPrint("****************************The channel scan was completed!%ld virtural channels found = %ld\n", -1L,
                0L);
        StopScan(this);
        return this;
    }
    return OtherEvent(event);
}

// ---------------------------------------------------------------------------------------------

FullEPGScanErrorDialog::FullEPGScanErrorDialog(XObject* owner, intptr_t arg) : AutoTuningErrorDialog(owner, arg) {
    OnSetPrevState(&FullEPGScanConfirmDialog::JqClass);
    OnSetNextState(nullptr);
    OkButton()->OnSetOnActivate(JqSlot<&WidgetClass::EnterPrevState>(this));
    ExitButton()->OnSetOnActivate(JqSlot<&WidgetClass::ClearAll>(this));
}

// Calls ChannelsDialogClass directly and so passes over any Initialize of the direct base,
// AutoTuningErrorDialog.
void FullEPGScanErrorDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    // The guide-data scan leaves the front display as it is.
    ChannelsDialogClass::Initialize(param);
    if (auto* nms = OnGetNonMenuSystem())
        nms->UpdateHelp(0x40204, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_BACK}));
}

} // namespace Channels
