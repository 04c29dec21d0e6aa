/*
 * Implements the question pages of the setup and the base they share with the scan pages. The base
 * owns the background, divider, title and info text, lays them out in Refresh, and turns keys and
 * button presses into NextStep or PrevStep, which signal a slot. A derived page adds its controls,
 * names its neighbours by class, and overrides NextStep to store the answer before passing the
 * step on. Answers go to the wrapper as settings, or to the setup driver when a later page needs
 * them; both can be absent and are tested before use. Texts are fetched again in ReInit, so that
 * they follow the language.
 */
#include "app/InitialSetup/SetupPages.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/InitialSetup/ScanPages.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

#include <algorithm>

// The pages name one another through these class objects (&TimeZoneDialog::JqClass), so a new page
// needs its own entry here before another can link to it.
JQ_CLASS_TABLE(InitialSetup::InitialSetupDialog, "InitialSetup::InitialSetupDialog")
JQ_CLASS_TABLE(InitialSetup::LanguageDialog, "InitialSetup::LanguageDialog")
JQ_CLASS_TABLE(InitialSetup::TimeZoneDialog, "InitialSetup::TimeZoneDialog")
JQ_CLASS_TABLE(InitialSetup::DaylightSavingDialog, "InitialSetup::DaylightSavingDialog")
JQ_CLASS_TABLE(InitialSetup::TunerSelectDialog, "InitialSetup::TunerSelectDialog")
JQ_CLASS_TABLE(InitialSetup::RDXAntennaCableDialog, "InitialSetup::RDXAntennaCableDialog")
JQ_CLASS_TABLE(InitialSetup::BothMediumSelectDialog, "InitialSetup::BothMediumSelectDialog")
JQ_CLASS_TABLE(InitialSetup::HelpBar, "InitialSetup::HelpBar")

namespace InitialSetup {

using namespace Strings;
using NonMenuSystem::Parts::HelpTexts;
using NonMenuSystem::Parts::KeyDown;
using NonMenuSystem::Parts::Res;

namespace {
// One page at a time: the next page (same layer) closes the open one; the help bar has a layer
// of its own so that it stays.
constexpr int32_t kPageLayer = 0x1;
constexpr int32_t kHelpBarLayer = 0x2;
// Pages state their outer size for a frame this wide; OnSetFrameWidth takes off what a narrower
// frame saves.
constexpr int32_t kStandardFrameWidth = 34;
constexpr int32_t kTimeZoneOption = 0x0300001E;
// The info text ends at least this far above the page's bottom edge.
constexpr int32_t kInfoBottomMargin = 12;
// The both-tuners page's rows start below its two-line question.
constexpr int32_t kRowsTop = 100;

// Picks the text at the time of the call. The result does not change with the language afterwards,
// so whoever stores it has to fetch it again.
XString Str(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}
XString Lit(const char16_t* text) {
    return JqNewString(text);
}
XString Tuner(const char16_t* suffix) {
    return JqConcatString(Str(SID_TUNER), Lit(suffix));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// InitialSetupDialog

InitialSetupDialog::InitialSetupDialog(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    Add(&divider_, 0);
    Add(&title_, 0);
    Add(&info_, 0);
    background_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    divider_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::PopUpDivider));
    title_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    title_.OnSetColor(Colors::TitleTextColor);
    title_.OnSetAutoSize(true);
    title_.OnSetAlignV(1);
    info_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    info_.OnSetColor(Colors::StandardTextColor);
    info_.OnSetAutoSize(true);
    info_.OnSetAlignV(0);
    OnSetTitle(Lit(u"Title"));
    OnSetSubSystemClass(&MainApp::InitialSetup::JqClass);
    OnSetWinID(WinIDs::WIN_ID_OutOfBox);
    OnSetLayer(kPageLayer);
    OnSetTimeOutValue(10000);
    OnSetBounds(JqNewRect(0, 0, 576, 300));
}

// The views are members held by value, yet they are marked too, so that the collector reaches what
// they refer to. Each derived Mark adds its own controls and then calls this one.
void InitialSetupDialog::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&divider_);
    JqMarkObject(&title_);
    JqMarkObject(&info_);
    JqMarkObject(InitialSetup_);
    JqMarkSlot(OnAbortSetup);
    JqMarkSlot(OnNextStep);
    JqMarkSlot(OnCompleteSetup);
    JqMarkSlot(OnPrevStep);
    KeyRoutingForm::Mark();
}

void InitialSetupDialog::OnSetTitle(XString value) {
    Title_ = value;
    title_.OnSetString(value);
}

void InitialSetupDialog::OnSetInfo(XString value) {
    Info_ = value;
    info_.OnSetString(value);
}

// Shrinks the page by what the frame loses on both sides, measured from the standard width and not
// from the current one. With 0 the page loses 2 * 34 = 68 each way, so 540 by 270 becomes 472 by
// 202. Calling it again with 0 would take off another 68: set the outer bounds first, then call
// this once.
void InitialSetupDialog::OnSetFrameWidth(int32_t value) {
    FrameWidth_ = value;
    const int32_t d = 2 * (kStandardFrameWidth - value);
    const XRect b = OnGetBounds();
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2 - d, b.Y2 - d));
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

// Asks for a new layout by comparing sizes alone, so the origin plays no part. The size is read
// back after the base call, which makes it the stored size that counts and not the requested one.
void InitialSetupDialog::OnSetBounds(XRect value) {
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

// Lays out the shared views from the frame width and the current size, top down: title, a divider
// 2 high, then the info text. Derived pages call this first and then place their own controls or
// correct the text.
void InitialSetupDialog::Refresh(XObject*) {
    const int32_t f = FrameWidth_;
    const XPoint size = JqGetRectSize(OnGetBounds());
    background_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    // The constructor turned this on; it goes off here so that the title keeps the full width
    // between the frames.
    title_.OnSetAutoSize(false);
    title_.OnSetBounds(JqNewRect(f + 11, f + 7, size.X - f - 11, f + 37));
    divider_.OnSetBounds(JqNewRect(f + 5, f + 37, size.X - f - 5, f + 39));
    const int32_t left = f + 24, top = f + 39 + 26;
    XRect place = JqNewRect(left, top, size.X - left, top + 30);
    // A page's own place replaces the default as it stands, with no frame width added, so it has
    // to be given in coordinates of the finished page.
    if (!JqIsRectEmpty(infoPlace_))
        place = infoPlace_;
    info_.OnSetBounds(place);
    info_.AdjustBounds();
    // A text that wraps to more lines than its place holds (a longer translation) moves up rather
    // than run onto the bottom frame.
    const XRect laid = info_.OnGetBounds();
    const int32_t over = laid.Y2 - (size.Y - kInfoBottomMargin);
    // On the language page (202 high, text from 59) the limit is 190. A text 140 high ends at 199
    // and moves up by 9. One 160 high would need 29 but moves by 12 at most, to 47, which keeps it
    // 8 below the divider.
    if (over > 0)
        info_.OnSetBounds(JqMoveRectNeg(laid, JqNewPoint(0, std::min(over, laid.Y1 - (f + 39 + 8)))));
}

// Handles key presses itself and leaves other events to the base class. A press ends here even
// when its code is unknown or ignored, since the page is returned either way.
XObject* InitialSetupDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return KeyRoutingForm::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Ok:
        // The sender is the page, not a button, so overrides that compare it with their buttons
        // take their fallback: daylight saving off, antenna as medium, tuner source unchanged.
        NextStep(this);
        break;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // The scan pages finish the setup at once; the question pages ignore it.
        if (SetupStep_ >= 5) {
            // Cleared before the step is signalled, so that no further page follows.
            OnSetNextState(nullptr);
            NextStep(this);
        }
        break;
    case Core::KeyCode::Up:
        SelectUpper();
        break;
    case Core::KeyCode::Down:
        SelectLower();
        break;
    case Core::KeyCode::Left:
        SelectLeft();
        break;
    case Core::KeyCode::Right:
        SelectRight();
        break;
    case Core::KeyCode::Exit:
        PrevStep(this);
        break;
    default: break;
    }
    return this;
}

// Does no more than signal. An override has to store its answer and set the next class before
// calling this, as the page may be on its way out afterwards.
void InitialSetupDialog::NextStep(XObject*) {
    JqSignal(OnNextStep, this);
}

void InitialSetupDialog::PrevStep(XObject*) {
    JqSignal(OnPrevStep, this);
}

// Shows the help of the sender or, without one, of the focused view. Nothing happens unless the
// page's parent is the setup driver. The three control types are tried in turn because each is
// cast to separately; another kind of view leaves the help as it is.
void InitialSetupDialog::DoFocus(XObject* sender) {
    auto* driver = JqCast<MainApp::InitialSetup>(OnGetParent());
    if (!driver)
        return;
    XObject* c = sender ? sender : OnGetFocus();
    if (auto* b = JqCast<SkinBin::Button>(c))
        driver->UpdateHelp(int32_t(b->OnGetHelpMask()), b->OnGetHelpString());
    else if (auto* o = JqCast<SkinBin::OptionButton>(c))
        driver->UpdateHelp(int32_t(o->OnGetHelpMask()), o->OnGetHelpString());
    else if (auto* x = JqCast<SkinBin::CheckBoxWithCaption>(c))
        driver->UpdateHelp(int32_t(x->OnGetHelpMask()), x->OnGetHelpString());
}

// Adds a button with the common look, help and action. Activating it runs NextStep, which is
// virtual, so the page's override receives the button as sender and can tell the answers apart.
// Pages that want other help or another focus slot set it after this call.
void InitialSetupDialog::SetUpButton(SkinBin::Button* b, XString text, XRect bounds) {
    Add(b, 0);
    b->OnSetBounds(bounds);
    b->OnSetText(text);
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonNonfocus));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonFocus));
    b->OnSetHelpString(HelpTexts({&SID_ENTER, &SID_BACK}));
    b->OnSetHelpMask(0x40200);
    b->OnSetOnActivate(JqSlot<&InitialSetupDialog::NextStep>(this));
}

// ---------------------------------------------------------------------------------------------
// Language

LanguageDialog::LanguageDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&english_, Str(Language1), JqNewRect(316, 66, 426, 93));
    SetUpButton(&spanish_, Str(Language3), JqNewRect(316, 96, 426, 123));
    SetUpButton(&french_, Str(Language2), JqNewRect(316, 126, 426, 153));
    for (SkinBin::Button* b : {&english_, &spanish_, &french_})
        b->OnSetOnFocus(JqSlot<&LanguageDialog::DoFocus>(this));
    OnSetBounds(JqNewRect(0, 0, 540, 270));
    OnSetFrameWidth(0);
    // Stays left of the buttons, which start at 316, so longer translations wrap instead of
    // running under them.
    infoPlace_ = JqNewRect(24, 59, 290, 89);
    OnSetNextState(&TimeZoneDialog::JqClass);
    RefreshLanguage(this);
    OnSetFocus(&english_);
}

void LanguageDialog::Mark() {
    JqMarkObject(&english_);
    JqMarkObject(&spanish_);
    JqMarkObject(&french_);
    InitialSetupDialog::Mark();
}

void LanguageDialog::ReInit() {
    InitialSetupDialog::ReInit();
    RefreshLanguage(this);
}

// Hands the wrapper its own current language again and refills the texts, since the constructor
// fetched them before this point. Both happen before the base initialises the page.
void LanguageDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetMenuLanguage(w->GetMenuLanguage());
    RefreshLanguage(this);
    InitialSetupDialog::Initialize(param);
}

// Moving the focus is enough to change the menu language; no OK is needed. The index of the
// focused button goes to the wrapper as the language, and the page's texts are then fetched anew.
// A sender that is not a button gives -1 and changes nothing.
void LanguageDialog::DoFocus(XObject* sender) {
    auto* b = JqCast<SkinBin::Button>(sender ? sender : OnGetFocus());
    const int32_t index = b ? GetIndexOf(b) : -1;
    if (index < 0)
        return;
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetMenuLanguage(index);
    JqSignal(JqSlot<&LanguageDialog::RefreshLanguage>(this), this);
}

void LanguageDialog::RefreshLanguage(XObject*) {
    OnSetTitle(Str(SID_QUICK_SETUP));
    OnSetInfo(Str(Lang_Instructions));
    english_.OnSetText(Str(Language1));
    spanish_.OnSetText(Str(Language3));
    french_.OnSetText(Str(Language2));
}

// ---------------------------------------------------------------------------------------------
// Time zone

TimeZoneDialog::TimeZoneDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    Add(&list_, 0);
    list_.OnSetWrapAround(false);
    list_.OnSetOptionType(kTimeZoneOption);
    // Choosing a zone in the list is the answer, so it moves the setup on without a separate
    // button.
    list_.OnSetOnValueChanged(JqSlot<&InitialSetupDialog::NextStep>(this));
    OnSetBounds(JqNewRect(0, 0, 530, 320));
    OnSetFrameWidth(0);
    infoPlace_ = JqNewRect(24, 59, 210, 89);
    OnSetTitle(Str(SID_TIME_ZONE));
    OnSetInfo(Str(TimeZone_Msg));
    OnSetPrevState(&LanguageDialog::JqClass);
    OnSetNextState(&DaylightSavingDialog::JqClass);
    OnSetFocus(&list_);
}

void TimeZoneDialog::Mark() {
    JqMarkObject(&list_);
    InitialSetupDialog::Mark();
}

void TimeZoneDialog::ReInit() {
    InitialSetupDialog::ReInit();
    OnSetTitle(Str(SID_TIME_ZONE));
    OnSetInfo(Str(TimeZone_Msg));
}

// The list is a dialog of its own and needs its own Initialize, with this page as the owner.
void TimeZoneDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    list_.Initialize(p);
}

void TimeZoneDialog::Refresh(XObject* sender) {
    InitialSetupDialog::Refresh(sender);
    const int32_t f = OnGetFrameWidth();
    // Its rows 214 wide, with its arrows right of them, inside the dialog's border.
    list_.OnSetBounds(JqNewRect(f + 196, f + 56, f + 196 + 254, f + 56 + 172));
}

// ---------------------------------------------------------------------------------------------
// Daylight saving

DaylightSavingDialog::DaylightSavingDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&yes_, Str(SID_YES), JqNewRect(286, 66, 396, 93));
    SetUpButton(&no_, Str(SID_NO), JqNewRect(286, 96, 396, 123));
    OnSetBounds(JqNewRect(0, 0, 500, 230));
    OnSetFrameWidth(0);
    infoPlace_ = JqNewRect(58, 93, 260, 123);
    OnSetTitle(Str(SID_DAYLIGHT_SAVINGS));
    OnSetInfo(Str(DaylightSaving_Msg));
    OnSetPrevState(&TimeZoneDialog::JqClass);
    OnSetNextState(&TunerSelectDialog::JqClass);
    OnSetFocus(&no_); // the current setting is not read: "No" every time
}

void DaylightSavingDialog::Mark() {
    JqMarkObject(&yes_);
    JqMarkObject(&no_);
    InitialSetupDialog::Mark();
}

void DaylightSavingDialog::ReInit() {
    InitialSetupDialog::ReInit();
    OnSetTitle(Str(SID_DAYLIGHT_SAVINGS));
    OnSetInfo(Str(DaylightSaving_Msg));
    yes_.OnSetText(Str(SID_YES));
    no_.OnSetText(Str(SID_NO));
}

// Stores the answer before the step is signalled. Anything but the Yes button counts as No,
// including the page itself as sender.
void DaylightSavingDialog::NextStep(XObject* sender) {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->OnSetDaylightSavingTime(sender == &yes_ ? 1 : 0);
    InitialSetupDialog::NextStep(sender);
}

// ---------------------------------------------------------------------------------------------
// Tuner choice

TunerSelectDialog::TunerSelectDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&tuner1_, Tuner(u"1"), JqNewRect(286, 66, 396, 93));
    SetUpButton(&tuner2_, Tuner(u"2"), JqNewRect(286, 96, 396, 123));
    SetUpButton(&both_, Str(SID_TUNER_BOTH), JqNewRect(286, 126, 396, 153));
    OnSetBounds(JqNewRect(0, 0, 500, 250));
    OnSetFrameWidth(0);
    infoPlace_ = JqNewRect(24, 66, 260, 96);
    OnSetTitle(Str(SID_TUNER_SOURCE_SELECT));
    OnSetInfo(Str(SID_TUNER_SOURCE_QUESTION));
    OnSetPrevState(&DaylightSavingDialog::JqClass);
    OnSetNextState(&RDXAntennaCableDialog::JqClass);
    OnSetFocus(&tuner1_);
}

void TunerSelectDialog::Mark() {
    JqMarkObject(&tuner1_);
    JqMarkObject(&tuner2_);
    JqMarkObject(&both_);
    InitialSetupDialog::Mark();
}

void TunerSelectDialog::ReInit() {
    InitialSetupDialog::ReInit();
    tuner1_.OnSetText(Tuner(u"1"));
    tuner2_.OnSetText(Tuner(u"2"));
}

// Routes the setup by the button pressed: both tuners lead to the page with two rows, while a
// single tuner keeps the next class set in the constructor and has its source selected. With the
// page itself as sender, neither the driver nor the source is touched.
void TunerSelectDialog::NextStep(XObject* sender) {
    MainApp::InitialSetup* driver = OnGetInitialSetup();
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (sender == &both_) {
        OnSetNextState(&BothMediumSelectDialog::JqClass);
        if (driver)
            driver->BothTuners = true;
    } else if ((sender == &tuner1_ || sender == &tuner2_) && w) {
        // One tuner: a both-tuners choice made before going back no longer holds.
        if (driver)
            driver->BothTuners = false;
        const int32_t source = w->GetSourceId(sender == &tuner1_ ? 0 : 1);
        // A source that is already current is not selected a second time.
        if (source != w->GetCurrentSource(0))
            w->SetSource(0, source);
    }
    InitialSetupDialog::NextStep(sender);
}

// ---------------------------------------------------------------------------------------------
// Medium of one tuner

RDXAntennaCableDialog::RDXAntennaCableDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    SetUpButton(&antenna_, Str(SID_ANTENNA), JqNewRect(286, 66, 396, 93));
    SetUpButton(&cable_, Str(SID_CABLE), JqNewRect(286, 96, 396, 123));
    OnSetBounds(JqNewRect(0, 0, 500, 230));
    OnSetFrameWidth(0);
    infoPlace_ = JqNewRect(58, 93, 260, 123);
    OnSetTitle(Str(SID_TUNER_MEDIUM_SELECT));
    OnSetInfo(Str(SID_TUNER_MEDIUM_QUESTION));
    OnSetPrevState(&TunerSelectDialog::JqClass);
    OnSetNextState(&AutoTuningConfirmDialog::JqClass);
    OnSetFocus(&antenna_);
}

void RDXAntennaCableDialog::Mark() {
    JqMarkObject(&antenna_);
    JqMarkObject(&cable_);
    InitialSetupDialog::Mark();
}

void RDXAntennaCableDialog::ReInit() {
    InitialSetupDialog::ReInit();
    antenna_.OnSetText(Str(SID_ANTENNA));
    cable_.OnSetText(Str(SID_CABLE));
}

// Maps cable to 1 and any other sender to 0, antenna. The setting is written just when it differs
// from the current one, and before the step is signalled.
void RDXAntennaCableDialog::NextStep(XObject* sender) {
    const int32_t medium = sender == &cable_ ? 1 : 0;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && w->OnGetAntCableIn() != medium)
        w->OnSetAntCableIn(medium);
    InitialSetupDialog::NextStep(sender);
}

// ---------------------------------------------------------------------------------------------
// Media of both tuners

BothMediumSelectDialog::BothMediumSelectDialog(XObject* owner, intptr_t arg) : InitialSetupDialog(owner, arg) {
    // Builds one row per tuner, 40 apart: the first from 100 to 127, the second from 140 to 167.
    // In each, antenna runs from 108 to 238 and cable from 238 to 368.
    for (int r = 0; r < 2; ++r) {
        Add(&rows_[r], 0);
        rows_[r].OnSetFont(Res<Resources::Font>(Fonts::EPGListFont));
        rows_[r].OnSetColor(Colors::DialogInfoTextColor);
        rows_[r].OnSetAlignV(1);
        // "Tuner1:" as wide as the set's font draws it; the check boxes follow it.
        rows_[r].OnSetBounds(JqNewRect(23, kRowsTop + 40 * r, 106, kRowsTop + 27 + 40 * r));
        rows_[r].OnSetString(Tuner(r == 0 ? u"1:" : u"2:"));
        for (int c = 0; c < 2; ++c) {
            SkinBin::CheckBoxWithCaption* box = &boxes_[r][c];
            Add(box, 0);
            const int32_t x = c == 0 ? 108 : 238, y = kRowsTop + 40 * r;
            box->OnSetBounds(JqNewRect(x, y, x + 130, y + 27));
            box->OnSetText(Str(c == 0 ? SID_ANTENNA : SID_CABLE));
            // Each row has its own slot method, because the handler is told the sender but not the
            // row.
            box->OnSetOnActivate(r == 0 ? JqSlot<&BothMediumSelectDialog::UpdateTuner1Medium>(this)
                                        : JqSlot<&BothMediumSelectDialog::UpdateTuner2Medium>(this));
        }
    }
    SetUpButton(&next_, Str(SID_NEXT), JqNewRect(140, kRowsTop + 80, 250, kRowsTop + 107));
    OnSetBounds(JqNewRect(0, 0, 460, 290));
    OnSetFrameWidth(0);
    // The frame is already gone from this width: 460 - 68 is the page's final 392, and 24 remains
    // as the right margin.
    infoPlace_ = JqNewRect(24, 51, 460 - 68 - 24, 81);
    OnSetTitle(Str(SID_TUNER_MEDIUM_SELECT));
    OnSetInfo(Str(SID_TUNER_MEDIUM_QUESTION));
    OnSetPrevState(&TunerSelectDialog::JqClass);
    OnSetNextState(&AutoTuningConfirmDialog::JqClass);
    OnSetFocus(&next_);
}

void BothMediumSelectDialog::Mark() {
    for (int r = 0; r < 2; ++r) {
        JqMarkObject(&rows_[r]);
        JqMarkObject(&boxes_[r][0]);
        JqMarkObject(&boxes_[r][1]);
    }
    JqMarkObject(&next_);
    InitialSetupDialog::Mark();
}

void BothMediumSelectDialog::ReInit() {
    InitialSetupDialog::ReInit();
    for (int r = 0; r < 2; ++r) {
        rows_[r].OnSetString(Tuner(r == 0 ? u"1:" : u"2:"));
        boxes_[r][0].OnSetText(Str(SID_ANTENNA));
        boxes_[r][1].OnSetText(Str(SID_CABLE));
    }
    next_.OnSetText(Str(SID_NEXT));
}

// Shows the media the driver remembers, so choices survive going back and returning. Without a
// driver both rows start on antenna. One test decides both boxes, which leaves exactly one checked
// per row.
void BothMediumSelectDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    InitialSetupDialog::Initialize(param);
    MainApp::InitialSetup* driver = OnGetInitialSetup();
    const int32_t media[2] = {driver ? driver->Tuner1Medium : 0, driver ? driver->Tuner2Medium : 0};
    for (int r = 0; r < 2; ++r) {
        boxes_[r][0].OnSetIsChecked(media[r] == 0);
        boxes_[r][1].OnSetIsChecked(media[r] != 0);
    }
}

// Makes a row's two check boxes act as radio buttons and returns the medium, 0 for antenna and 1
// for cable. The pressed box is checked explicitly, so pressing the one already chosen cannot
// leave the row empty.
int32_t BothMediumSelectDialog::Radio(int row, XObject* sender) {
    const int pressed = sender == &boxes_[row][1] ? 1 : 0;
    boxes_[row][pressed].OnSetIsChecked(true);
    boxes_[row][1 - pressed].OnSetIsChecked(false);
    return boxes_[row][0].OnGetIsChecked() ? 0 : 1;
}

// Stores the choice in the driver at once, not on Next, which is why this page needs no NextStep
// of its own.
void BothMediumSelectDialog::UpdateTuner1Medium(XObject* sender) {
    const int32_t m = Radio(0, sender);
    if (MainApp::InitialSetup* driver = OnGetInitialSetup())
        driver->Tuner1Medium = m;
}

void BothMediumSelectDialog::UpdateTuner2Medium(XObject* sender) {
    const int32_t m = Radio(1, sender);
    if (MainApp::InitialSetup* driver = OnGetInitialSetup())
        driver->Tuner2Medium = m;
}

// ---------------------------------------------------------------------------------------------

HelpBar::HelpBar(XObject* owner, intptr_t arg) : NonMenuSystem::HelpBar(owner, arg) {
    OnSetSubSystemClass(&MainApp::InitialSetup::JqClass);
    // The focus, and with it the keys, stays with the page when the bar opens.
    OnSetFocusOnOpen(false);
    OnSetLayer(kHelpBarLayer);
}

} // namespace InitialSetup
