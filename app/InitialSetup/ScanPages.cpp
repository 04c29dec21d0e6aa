/*
 * Leads the setup through the channel scan: confirm, scan, then a complete or an error page,
 * depending on whether channels were found. The scan and complete pages are shells around a dialog
 * of the channel scan: they hide their own title parts, initialise the dialog after themselves and
 * turn its signals into setup steps. The confirm and error pages show their own text and buttons
 * and place them in Refresh, because the positions depend on the wrapped text and the final page
 * size. A next class chosen at run time has to be set before the base NextStep sends its signal.
 */
#include "app/InitialSetup/ScanPages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/runtime/jqcore.h"
#include "platform/hgl/hgl.h"

JQ_CLASS_TABLE(InitialSetup::AutoTuningConfirmDialog, "InitialSetup::AutoTuningConfirmDialog")
JQ_CLASS_TABLE(InitialSetup::AutoTuningDialog, "InitialSetup::AutoTuningDialog")
JQ_CLASS_TABLE(InitialSetup::AutoTuningCompleteDialog, "InitialSetup::AutoTuningCompleteDialog")
JQ_CLASS_TABLE(InitialSetup::AutoTuningErrorDialog, "InitialSetup::AutoTuningErrorDialog")

namespace InitialSetup {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::Res;

namespace {
XString Str(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}
// The embedded dialog is initialised as a child of the page.
Primitives::KeyRoutingParameter* OwnedBy(Core::Group* page) {
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = page;
    return p;
}
// Hides the three views without removing them: the base Refresh still lays them out, unseen, while
// the embedded dialog takes their place.
void HideTitle(InitialSetupDialog* page) {
    page->TitleText()->OnSetVisible(false);
    page->Divider()->OnSetVisible(false);
    page->InfoText()->OnSetVisible(false);
}
// Replaces the help texts and mask that SetUpButton gives a button, so it has to run after
// SetUpButton.
void HelpOfButton(SkinBin::Button* b, int32_t mask, XString texts, InitialSetupDialog* page) {
    b->OnSetHelpMask(uint32_t(mask));
    b->OnSetHelpString(texts);
    b->OnSetOnFocus(JqSlot<&InitialSetupDialog::DoFocus>(page));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Confirm

AutoTuningConfirmDialog::AutoTuningConfirmDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&start_, Str(SID_START_SCAN), JqNewRect(0, 0, 160, 27));
    start_.OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonFocus));
    start_.OnSetOnFocus(JqSlot<&InitialSetupDialog::DoFocus>(this));
    // From step 5 on, HandleEvent lets the close-all keys end the setup.
    OnSetSetupStep(5);
    OnSetBounds(JqNewRect(0, 0, 450, 180));
    OnSetTitle(Str(SID_AUTO_TUNING));
    OnSetInfo(Str(SID_AUTO_TUNE_WARNING));
    OnSetFrameWidth(0);
    OnSetPrevState(&RDXAntennaCableDialog::JqClass);
    OnSetNextState(&AutoTuningDialog::JqClass);
    OnSetFocus(&start_);
}

void AutoTuningConfirmDialog::Mark() {
    JqMarkObject(&start_);
    InitialSetupDialog::Mark();
}

void AutoTuningConfirmDialog::ReInit() {
    InitialSetupDialog::ReInit();
    OnSetTitle(Str(SID_AUTO_TUNING));
    start_.OnSetText(Str(SID_START_SCAN));
}

// Wraps the text at the page's inner width and derives the page height from the result. The width
// comes out the same before and after the constructor's OnSetFrameWidth(0): with a frame of 34 the
// 450 wide page leaves 450 - 2 * 58 = 334; with no frame the page has shrunk by 68 to 382 and
// leaves 382 - 2 * 24 = 334.
void AutoTuningConfirmDialog::OnSetInfo(XString value) {
    InitialSetupDialog::OnSetInfo(value);
    Views::MultilineText* info = InfoText();
    const int32_t width = JqGetRectW(OnGetBounds()) - 2 * (OnGetFrameWidth() + 24);
    info->OnSetBounds(JqNewRect(0, 0, width > 0 ? width : 1, 30));
    info->AdjustBounds();
    const XRect b = OnGetBounds();
    OnSetBounds(JqSetRectH(b, 2 * OnGetFrameWidth() + 110 + JqGetRectH(info->OnGetBounds())));
}

void AutoTuningConfirmDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    // From here a power cycle no longer brings the setup back.
    if (MainApp::InitialSetup* driver = OnGetInitialSetup())
        driver->OnSetSetupStep(9);
}

// Corrects the base layout, so the base has to run first: the text moves to 12 below the divider
// and the button to 50 above the bottom edge. Without a frame and with a text 30 high, the page is
// 140 high, the text takes 51 to 81 and the button 90 to 117.
void AutoTuningConfirmDialog::Refresh(XObject* sender) {
    InitialSetupDialog::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XRect info = InfoText()->OnGetBounds();
    const int32_t top = Divider()->OnGetBounds().Y2 + 12;
    InfoText()->OnSetBounds(JqNewRect(info.X1, top, info.X2, top + JqGetRectH(info)));
    const int32_t x = (size.X - 160) / 2, y = size.Y - 50;
    start_.OnSetBounds(JqNewRect(x, y, x + 160, y + 27));
}

void AutoTuningConfirmDialog::Close() {
    InitialSetupDialog::Close();
    // Done once the page leaves, not when the collector happens to free it.
    if (!closed_) {
        // Never cleared again, so a repeated Close of the same page does not repeat the preset
        // call.
        closed_ = true;
        JqPrint("Tuning Confirm Dialog Done\n");
        HGL_New_Picture_Preset(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Scan

AutoTuningDialog::AutoTuningDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Add(&scan_, 0);
    scan_.OnSetIsInitialSetup(true);
    scan_.OnSetOnStop(JqSlot<&AutoTuningDialog::DoStop>(this));
    HideTitle(this);
    OnSetBounds(JqNewRect(0, 0, 596, 210));
    OnSetFrameWidth(0);
    // Moves the embedded dialog to the page's corner and keeps its size.
    scan_.OnSetBounds(JqSetRectOrigin(scan_.OnGetBounds(), JqNewPoint(0, 0)));
    OnSetFocus(&scan_);
}

void AutoTuningDialog::Mark() {
    JqMarkObject(&scan_);
    InitialSetupDialog::Mark();
}

void AutoTuningDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    scan_.Initialize(OwnedBy(this));
    if (MainApp::InitialSetup* driver = OnGetInitialSetup())
        driver->UpdateHelp(0x80000, Str(SID_STOP));
}

// A channel in either count is enough for the complete page; the error page needs both counts at
// zero. The class is chosen first because NextStep itself does no more than signal.
void AutoTuningDialog::DoStop(XObject*) {
    const bool found = scan_.ChannelsFound != 0 || scan_.SecondChannelsFound != 0;
    OnSetNextState(found ? &AutoTuningCompleteDialog::JqClass : &AutoTuningErrorDialog::JqClass);
    NextStep(this);
}

// ---------------------------------------------------------------------------------------------
// Complete

AutoTuningCompleteDialog::AutoTuningCompleteDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Add(&complete_, 0);
    complete_.OnSetIsInitialSetup(true);
    complete_.OnSetOnExit(JqSlot<&InitialSetupDialog::NextStep>(this));
    complete_.OnSetOnReturn(JqSlot<&InitialSetupDialog::PrevStep>(this));
    HideTitle(this);
    OnSetBounds(JqNewRect(0, 0, 428, 350));
    OnSetFrameWidth(0);
    complete_.OnSetBounds(JqSetRectOrigin(complete_.OnGetBounds(), JqNewPoint(0, 0)));
    // Back leads to the tuner choice, not into the scan page again.
    OnSetPrevState(&TunerSelectDialog::JqClass);
    OnSetFocus(&complete_);
}

void AutoTuningCompleteDialog::Mark() {
    JqMarkObject(&complete_);
    InitialSetupDialog::Mark();
}

void AutoTuningCompleteDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    complete_.Initialize(OwnedBy(this));
    if (MainApp::InitialSetup* driver = OnGetInitialSetup())
        driver->UpdateHelp(0x40A00, HelpTexts({&SID_WATCH_TV, &SID_PAGE, &SID_BACK}));
}

// ---------------------------------------------------------------------------------------------
// Error

AutoTuningErrorDialog::AutoTuningErrorDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&ok_, Str(SID_OK), JqNewRect(0, 0, 110, 27));
    SetUpButton(&exit_, Str(SID_EXIT), JqNewRect(0, 0, 110, 27));
    for (SkinBin::Button* b : {&ok_, &exit_})
        HelpOfButton(b, 0x40204, HelpTexts({&SID_SELECT, &SID_ENTER, &SID_BACK}), this);
    // HideTitle would not do here: the info text has to stay visible, as it carries the warning.
    TitleText()->OnSetVisible(false);
    Divider()->OnSetVisible(false);
    OnSetSetupStep(5);
    OnSetBounds(JqNewRect(0, 0, 596, 186));
    OnSetFrameWidth(0);
    OnSetInfo(Str(SID_NO_CHANNELS_WARNING));
    OnSetFocus(&ok_);
}

void AutoTuningErrorDialog::Mark() {
    JqMarkObject(&ok_);
    JqMarkObject(&exit_);
    InitialSetupDialog::Mark();
}

// Fetches the texts again, because those fetched in the constructor do not follow a change of
// language.
void AutoTuningErrorDialog::ReInit() {
    InitialSetupDialog::ReInit();
    OnSetInfo(Str(SID_NO_CHANNELS_WARNING));
    ok_.OnSetText(Str(SID_OK));
    exit_.OnSetText(Str(SID_EXIT));
}

void AutoTuningErrorDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->DisplayNoChannel();
}

// The page is 528 by 118 here (596 by 186 less 68 each way). The buttons start at y = 71, OK from
// 144 to 254 and Exit from 274 to 384: two widths of 110 and a gap of 20 make up the centred 240.
void AutoTuningErrorDialog::Refresh(XObject* sender) {
    InitialSetupDialog::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const int32_t y = size.Y - 20 - 27;
    const int32_t x = (size.X - 240) / 2;
    ok_.OnSetBounds(JqNewRect(x, y, x + 110, y + 27));
    exit_.OnSetBounds(JqNewRect(x + 130, y, x + 240, y + 27));
    // The text centred in the space above the buttons.
    Views::MultilineText* info = InfoText();
    // A provisional place: it fixes the width to wrap at, and AdjustBounds then yields the height
    // needed for centring.
    info->OnSetBounds(JqNewRect(20, 20, size.X - 20, 50));
    info->AdjustBounds();
    const int32_t h = JqGetRectH(info->OnGetBounds());
    // With y = 71, a text 21 high starts at 25; one 60 high would start at 5 and is held at 20.
    const int32_t top = std::max<int32_t>(20, (y - h) / 2);
    info->OnSetBounds(JqNewRect(20, top, size.X - 20, top + h));
}

// Only the OK button leads back into the setup. Any other sender clears the next class, including
// the page itself, which HandleEvent passes for the OK and close-all keys.
void AutoTuningErrorDialog::NextStep(XObject* sender) {
    MainApp::InitialSetup* driver = OnGetInitialSetup();
    if (sender == &ok_) {
        // The viewer chooses the tuner again.
        OnSetNextState(&TunerSelectDialog::JqClass);
        if (driver)
            driver->BothTuners = false;
    } else
        OnSetNextState(nullptr);
    InitialSetupDialog::NextStep(sender);
}

} // namespace InitialSetup
