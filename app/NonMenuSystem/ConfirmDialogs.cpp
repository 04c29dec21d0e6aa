/*
 * Builds the confirmation pop-ups: a shared base that sizes the box to its message, a one-button
 * form and a two-button form. The two-button form is driven by a table with one row per confirm
 * type, which OnSetConfirmType turns into caption, text, slots, neighbouring states and time-out.
 * A button press reaches DoActivate, which signals the No slot or the Yes slot; DoYesMethod then
 * goes on to EnterNextState. The enter methods close the dialog first and then return to the menu
 * or open the stored state. Table index, confirm type and the type checks in the methods have to
 * stay in step.
 */
#include "app/NonMenuSystem/ConfirmDialogs.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuConfirmOptionDialog = NonMenuSystem::ConfirmOptionDialog;
using NonMenuConfirmOneOptionDialog = NonMenuSystem::ConfirmOneOptionDialog;
using NonMenuConfirmMultiOptionDialog = NonMenuSystem::ConfirmMultiOptionDialog;
JQ_CLASS_TABLE(NonMenuConfirmOptionDialog, "NonMenuSystem::ConfirmOptionDialog")
JQ_CLASS_TABLE(NonMenuConfirmOneOptionDialog, "NonMenuSystem::ConfirmOneOptionDialog")
JQ_CLASS_TABLE(NonMenuConfirmMultiOptionDialog, "NonMenuSystem::ConfirmMultiOptionDialog")

namespace NonMenuSystem {

namespace {
using C = ConfirmMultiOptionDialog;
using Row = ConfirmRow;
using Cap = Row::Caption;
using Nx = Row::Next;
using TA = Row::TimeOutAction;
// Turns a member function into a plain procedure pointer with no object attached, so the shared
// table can hold it. OnSetConfirmType pairs it with the dialog as XSlot{this, proc}.
template <auto M> constexpr XSlotProc P = &jq_detail::SlotThunk<M>;

template <class T> T* Res(const XResourceVariant& v) {
    return JqLoadResource<T>(&v);
}

// A type that nothing opens: the constructor's texts, no Yes action.
constexpr Row None(uint8_t type) {
    // Cap::Reset and the null text make OnSetConfirmType skip its caption and text setters, which
    // is how the constructor's reset wording survives. Nx::Keep and the zeros likewise leave the
    // next state, layer and time-out value as they were.
    return Row{type, Cap::Reset, nullptr, nullptr, nullptr, nullptr, nullptr,
               Nx::Keep, nullptr, false, false, false, 0, 0, TA::ClearAll};
}
// A reset item of a settings page: the reset texts, the action, and back to the page after Yes.
constexpr Row Reset(uint8_t type, XSlotProc yes) {
    Row r = None(type);
    r.yes = yes;
    r.next = Nx::CopyPrev;
    return r;
}
constexpr Row Ask(uint8_t type, const XStringVariant* caption, const XStringVariant* text, XSlotProc yes) {
    Row r = None(type);
    // A null caption here means a blank title, unlike Cap::Reset, which would leave the
    // constructor's reset title showing.
    r.caption = caption ? Cap::Text : Cap::None;
    r.captionId = caption;
    r.textId = text;
    r.yes = yes;
    return r;
}
// The recording and timer questions: Yes/No, the Yes button focused, not a shortcut.
constexpr Row Record(uint8_t type, const XStringVariant* caption, const XStringVariant* text, XSlotProc yes) {
    Row r = None(type);
    r.caption = Cap::Text;
    r.captionId = caption;
    r.textId = text;
    r.yes = yes;
    r.yesNo = true;
    r.focusYes = true;
    r.notShortcut = true;
    return r;
}
// Adjusts a copy of a row inside the table's initializer. The parameter is a plain function
// pointer, so the lambdas passed in can't capture anything.
constexpr Row With(Row r, void (*f)(Row&)) {
    f(r);
    return r;
}
} // namespace

using namespace Strings;

// Indexed directly by confirm type, so the row for type n must be the nth element, counting from
// 0; the gaps are filled with None rows for that reason. Adding a type means extending the array
// size here and the bound of 66 in OnSetConfirmType together.
const ConfirmRow kConfirmRows[66] = {
    None(0), None(1),
    With(Ask(2, &SID_QUICK_SETUP, &SID_CHANGE_SETUP_WARNING, nullptr),
         [](Row& r) { r.prevState = &MenuSystem::SetupMenu::JqClass; }),
    With(Ask(3, &SID_DEACTIVATION, &SID_NETFLIX_DEACTIV_MESG, P<&C::DeactivateNetAppSlot>),
         [](Row& r) { r.next = Nx::CopyPrev; }),
    With(Ask(4, nullptr, &SID_3D_TIMER_LOCK_WARNING, P<&C::Continue3DSlot>),
         [](Row& r) {
             r.no = P<&C::Abort3DSlot>;
             r.prevState = &ThreeD::DisplayMode::JqClass;
             r.timeOut = 60000;
         }),
    With(Ask(5, &SID_VUDU_DEACTIVATION, &SID_VUDU_DEACTIVATION_MSG, P<&C::DeactivateNetAppSlot>),
         [](Row& r) { r.next = Nx::CopyPrev; }),
    With(Ask(6, nullptr, &SID_SWU_CONFIRM_UPGRADE_START, P<&C::CorfirmUpdate>),
         [](Row& r) {
             r.no = P<&C::USBUpdateAbort>;
             r.next = Nx::Set;
             r.nextState = &Update::UpdatingDialog::JqClass;
             // Removes the time-out slot, so the question waits for an answer or for the removal
             // of the medium, which HandleEvent watches for with this type.
             r.timeOutAction = TA::None;
             r.notShortcut = true;
         }),
    None(7), None(8), None(9), None(10), None(11), None(12), None(13), None(14), None(15), None(16),
    Reset(17, P<&C::ResetAllPictureSettingsSlot>),
    Reset(18, P<&C::ResetAdvancedPictureSettingsSlot>),
    Reset(19, P<&C::ResetExpertPictureSettingsSlot>),
    Reset(20, P<&C::ResetColorTemperatureSlot>),
    With(Ask(21, &SID_WB_COPY_SETTINGS, &SID_WB_COPY_INFO_MSG, P<&C::CopyToAllInputsSlot>),
         [](Row& r) { r.next = Nx::CopyPrev; }),
    Reset(22, P<&C::ResetBaseColorSettingsSlot>),
    None(23), None(24), None(25), None(26), None(27), None(28), None(29), None(30), None(31), None(32),
    With(Ask(33, &SID_RESET_TV, &SID_RESET_MESSAGE, P<&C::ResetAllSlot>),
         [](Row& r) { r.prevState = &MenuSystem::ReraSettingsMenu::JqClass; }),
    With(Ask(34, &SID_DELETE_PIN, &SID_PIN_DELETE_CONFIRM, P<&C::DeletePinSlot>),
         [](Row& r) {
             r.next = Nx::Set;
             r.nextState = &MenuSystem::PreferencesMenu::JqClass;
         }),
    Reset(35, P<&C::ResetRatingSlot>),
    With(Ask(36, &SID_3D_PIN, &SID_PIN_DELETE_CONFIRM, P<&C::Delete3DPinSlot>),
         [](Row& r) {
             r.next = Nx::Set;
             r.nextState = &ThreeD::ThreeDMenu::JqClass;
         }),
    Reset(37, P<&C::ResetAutoInputSlot>),
    Reset(38, P<&C::ResetRRTSlot>),
    Reset(39, P<&C::ResetChBrowserSlot>),
    Reset(40, P<&C::ResetDigitalCC>),
    Reset(41, P<&C::ResetPicturePosition>),
    Reset(42, P<&C::ResetPCSettings>),
    Ask(43, &SID_RESET_YAHOO, &SID_RESET_YAHOO_CONFIRMATION, P<&C::DeactivateNetAppSlot>),
    None(44), None(45), None(46), None(47), None(48),
    With(Ask(49, nullptr, &SID_SWU_AVAILABLE_MSG_1, nullptr),
         [](Row& r) {
             r.next = Nx::Set;
             r.nextState = &Update::CheckingMessage::JqClass;
             r.timeOutAction = TA::None;
             r.notShortcut = true;
         }),
    With(Ask(50, nullptr, &SID_SWU_AVAILABLE_MSG_2, nullptr),
         [](Row& r) {
             r.no = P<&C::USBUpdateAbort>;
             r.next = Nx::Set;
             // Yes on type 50 opens this same class again: GetNextStateType answers 6 for it,
             // which leads on to the upgrade question of row 6. That works only because
             // notShortcut is set, as a shortcut would go back to the menu instead.
             r.nextState = &ConfirmMultiOptionDialog::JqClass;
             r.timeOutAction = TA::None;
             r.notShortcut = true;
         }),
    Reset(51, P<&C::ResetAudioSlot>),
    Reset(52, P<&C::ResetCCSettings>),
    Reset(53, P<&C::ResetLocksSlot>),
    Reset(54, P<&C::ResetScreenSaver>),
    With(Record(55, &SID_START_RECORD, &SID_START_RECORD_CONFIRM, P<&C::StartRecord>),
         [](Row& r) {
             r.prevState = &Record::RecordOptionsDialog::JqClass;
             r.layer = 0x80;
         }),
    Record(56, &SID_STOP_RECORD, &SID_STOP_RECORD_CONFIRM, P<&C::StopRecord>),
    Record(57, &SID_START_TIMESHIFT, &SID_START_TIMESHIFT_CONFIRM, P<&C::StartTimeshift>),
    Record(58, &SID_STOP_TIMESHIFT, &SID_STOP_TIMESHIFT_CONFIRM, P<&C::StopTimeshift>),
    With(Record(59, &SID_DELETE_FILE, &SID_DELETE_MOVIE_CONFIRM, P<&C::DeleteMovieFile>),
         [](Row& r) { r.focusYes = false; }),
    Reset(60, P<&C::ResetScaleWindow>),
    With(Record(61, &SID_DELETE_RECORDED_SHOW, &SID_DELETE_SHOW_CONFIRM, P<&C::DeleteRecordedShow>),
         [](Row& r) {
             // Undoes the Yes focus that Record gives, so a deletion needs a deliberate move to
             // the Yes button. Rows 59 and 62 do the same.
             r.focusYes = false;
             r.layer = 0x80;
         }),
    With(Record(62, &SID_DELETE_SCHEDULED_RECORD, &SID_DELETE_RECORD_CONFIRM, P<&C::DeleteScheduledRecord>),
         [](Row& r) {
             r.focusYes = false;
             r.layer = 0x80;
         }),
    With(Record(63, &SID_POWER_DOWN_BY_TIMER, &SID_POWER_DOWN_BY_TIMER_CONFIRM, P<&C::StandbyByTimerExpired>),
         [](Row& r) {
             r.timeOut = 60000;
             // Silence counts as consent here: when the time runs out, the same slot as the Yes
             // button is signalled.
             r.timeOutAction = TA::Yes;
         }),
    With(Record(64, &SID_TIMER_RECORD_WARNING, &SID_TIMER_RECORD_WARNING_MSG, P<&C::StartTimerRecord>),
         [](Row& r) {
             r.no = P<&C::CancelTimerRecordAndClose>;
             r.timeOut = 15000;
             r.timeOutAction = TA::StartTimerRecord;
         }),
    With(Record(65, &SID_RECORD_SLEEP_WARNING, &SID_RECORD_SLEEP_WARNING_MSG, P<&C::StopAllRecordAndSleep>),
         [](Row& r) {
             r.timeOut = 15000;
             r.timeOutAction = TA::Yes;
         }),
};

// ---------------------------------------------------------------------------------------------
// ConfirmOptionDialog

ConfirmOptionDialog::ConfirmOptionDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&warningText_, 0);
    warningText_.OnSetBounds(JqNewRect(53, 81, 370, 100));
    warningText_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    warningText_.OnSetColor(Colors::StandardTextColor);
    warningText_.OnSetAlignH(1);
    warningText_.OnSetAutoSize(true);
    // Stored directly and not through the setter, because the buttons belong to the derived
    // classes and don't exist yet. Those classes give their buttons a text in their own
    // constructors.
    YesButtonLabel_ = JqGetVariantOfString(&SID_OK);
    NoButtonLabel_ = JqGetVariantOfString(&SID_CANCEL);
    OnSetBounds(JqNewRect(0, 0, 420, 190));
    OnSetFrameWidth(0);
}

// Each class marks its own embedded objects and then passes on to its base. A new object or slot
// member has to be added to the Mark of its class.
void ConfirmOptionDialog::Mark() {
    JqMarkObject(&warningText_);
    RDXWidgetClass::Mark();
}

void ConfirmOptionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    // The confirm type travels as the Value of a UserRefInt. Without a parameter, or with data of
    // another class, the type and texts stay as they are.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetConfirmType(uint32_t(p->Value));
}

void ConfirmOptionDialog::OnSetWarningInfo(XString value) {
    WarningInfo_ = value;
    // The height is taken before the new text goes in, since AdjustBounds overwrites it and the
    // comparison below needs both.
    const int32_t before = JqGetRectH(warningText_.OnGetBounds());
    warningText_.OnSetAutoSize(true);
    warningText_.OnSetString(value);
    warningText_.AdjustBounds();
    const int32_t after = JqGetRectH(warningText_.OnGetBounds());
    if (before == after)
        return;
    // The taller of the two heights counts, so a shorter message doesn't pull the box in below the
    // earlier text. With 39 before, 57 after, a caption and no frame, the height is 57 + 80 + 0 +
    // 30 = 167; with 57 before and 39 after it is 167 as well.
    const int32_t text = before > after ? before : after;
    const int32_t height = text + 80 + 2 * OnGetFrameWidth() + (OnGetHasCaption() ? 30 : 0);
    OnSetBounds(JqSetRectH(OnGetBounds(), height));
}

void ConfirmOptionDialog::OnSetItemWidth(int32_t value) {
    ItemWidth_ = value;
    // The width is only stored here; the buttons move when the posted Refresh of the derived class
    // lays them out. Several changes in a row, as in the constructors, therefore need no layout
    // code of their own.
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void ConfirmOptionDialog::OnSetItemHeight(int32_t value) {
    ItemHeight_ = value;
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void ConfirmOptionDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    const XRect caption = CaptionText()->OnGetBounds();
    // With a caption the text starts 8 below the divider; without one it takes the caption's
    // place, 8 below its upper edge.
    const int32_t top = OnGetHasCaption() ? Divider()->OnGetBounds().Y2 + 8 : caption.Y1 + 8;
    const int32_t h = JqGetRectH(warningText_.OnGetBounds());
    // Automatic sizing is off while the bounds are set, so that the width between the caption's
    // edges holds, and is switched on only for AdjustBounds to find the height.
    warningText_.OnSetAutoSize(false);
    warningText_.OnSetBounds(JqNewRect(caption.X1 + 8, top, caption.X2 - 8, top + h));
    // Wrapped again at its new width, the text may need another line: the box takes its lines.
    warningText_.OnSetAutoSize(true);
    warningText_.AdjustBounds();
    warningText_.OnSetAutoSize(false);
}

// ---------------------------------------------------------------------------------------------
// ConfirmOneOptionDialog

ConfirmOneOptionDialog::ConfirmOneOptionDialog(XObject* owner, intptr_t arg) : ConfirmOptionDialog(owner, arg) {
    Add(&button_, 0);
    button_.OnSetBounds(JqNewRect(150, 70, 270, 110));
    button_.OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonNonfocus));
    button_.OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonFocus));
    button_.OnSetHelpString(JqConcatString(JqConcatStringChar(JqGetVariantOfString(&SID_ENTER), u','),
                                           JqGetVariantOfString(&SID_BACK)));
    button_.OnSetHelpMask(0x40200);
    button_.OnSetOnActivate(JqSlot<&WidgetClass::EnterNextState>(this));
    button_.OnSetOnFocus(JqSlot<&ConfirmOneOptionDialog::UpdateHelp>(this));
    // The base constructor stored the label without reaching this button, so it is fetched once
    // here; later changes come through OnSetYesButtonLabel.
    button_.OnSetText(OnGetYesButtonLabel());
    OnSetBounds(JqNewRect(0, 0, 420, 230));
    OnSetFrameWidth(0);
    OnSetWinID(WinIDs::WIN_ID_ConfirmOneOptionDialog);
    OnSetItemWidth(180);
    OnSetItemHeight(27);
    OnSetFocus(&button_);
}

void ConfirmOneOptionDialog::Mark() {
    JqMarkObject(&button_);
    ConfirmOptionDialog::Mark();
}

void ConfirmOneOptionDialog::OnSetYesButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetYesButtonLabel(value);
    button_.OnSetText(value);
}

void ConfirmOneOptionDialog::UpdateHelp(XObject*) {
    auto* b = JqCast<SkinBin::Button>(OnGetFocus());
    // The help line belongs to the non-menu system, so nothing is shown while the dialog isn't
    // attached to one or the focus is on something other than a button.
    if (b && OnGetNonMenuSystem())
        OnGetNonMenuSystem()->UpdateHelp(int32_t(b->OnGetHelpMask()), b->OnGetHelpString());
}

void ConfirmOneOptionDialog::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const int32_t iw = OnGetItemWidth(), ih = OnGetItemHeight();
    // Centres the button and keeps it 20 above the frame. At the constructor's size of 420 by 230
    // with a 180 by 27 button, x is (420 - 180) / 2 = 120 and y is 230 - 27 - 0 - 20 = 183. The
    // bounds set in the constructor last only until this runs.
    const int32_t x = (size.X - iw) / 2, y = size.Y - ih - OnGetFrameWidth() - 20;
    button_.OnSetBounds(JqNewRect(x, y, x + iw, y + ih));
}

// ---------------------------------------------------------------------------------------------
// ConfirmMultiOptionDialog

ConfirmMultiOptionDialog::ConfirmMultiOptionDialog(XObject* owner, intptr_t arg) : ConfirmOptionDialog(owner, arg) {
    Add(&yes_, 0);
    Add(&no_, 0);
    yes_.OnSetBounds(JqNewRect(140, 130, 250, 157));
    no_.OnSetBounds(JqNewRect(270, 130, 380, 157));
    yes_.OnSetText(JqGetVariantOfString(&SID_OK));
    no_.OnSetText(JqGetVariantOfString(&SID_CANCEL));
    yes_.OnSetOnActivate(JqSlot<&ConfirmMultiOptionDialog::DoActivate>(this));
    no_.OnSetOnActivate(JqSlot<&ConfirmMultiOptionDialog::DoActivate>(this));
    LoadPictureModeNames();
    OnSetBounds(JqNewRect(0, 0, 530, 190));
    OnSetFrameWidth(0);
    // Shortcut is the default, and rows with notShortcut clear it. While it is set, both enter
    // methods return to the menu and ignore the stored states, apart from a next state that is the
    // PIN dialog.
    OnSetIsShortcut(true);
    OnSetWinID(WinIDs::WIN_ID_ConfirmMultiOptionsDialog);
    OnSetCaption(JqGetVariantOfString(&SID_RESET));
    WarningText()->OnSetBounds(JqNewRect(53, 81, 480, 120));
    OnSetWarningInfo(JqGetVariantOfString(&SID_SETTINGS_RESET_MSG));
    OnSetItemWidth(110);
    OnSetItemHeight(27);
    // The default for No; a row replaces it only when it names a No action of its own.
    OnNoSlot_ = JqSlot<&WidgetClass::EnterPrevState>(this);
    OnSetFocus(&no_);
}

void ConfirmMultiOptionDialog::Mark() {
    JqMarkSlot(OnYesSlot_);
    JqMarkSlot(OnNoSlot_);
    JqMarkObject(&yes_);
    JqMarkObject(&no_);
    ConfirmOptionDialog::Mark();
}

void ConfirmMultiOptionDialog::LoadPictureModeNames() {
    // The order is the numbering of the video presets, as PictureModeName uses the preset as an
    // index: preset 2 gives the SID_STANDARD text.
    static const XStringVariant* const names[8] = {&SID_LUMISENSE, &SID_SPORTS, &SID_STANDARD, &SID_MOVIE_1,
                                                   &SID_MOVIE_2,   &SID_STORE,  &SID_GAME,     &SID_PC};
    for (int32_t i = 0; i < 8; ++i)
        PictureModeNames_[i] = JqGetVariantOfString(names[i]);
}

void ConfirmMultiOptionDialog::ReInit() {
    ConfirmOptionDialog::ReInit();
    // The names were turned into plain strings at construction, so they have to be fetched again
    // here to follow a change of the string resources.
    LoadPictureModeNames();
}

XString ConfirmMultiOptionDialog::PictureModeName(int32_t preset) const {
    // A preset outside 0 to 7 yields an empty string, so the copy message of type 21 then simply
    // ends without a mode name.
    return preset >= 0 && preset < 8 ? XString(PictureModeNames_[preset]) : JqNewString(u"");
}

void ConfirmMultiOptionDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    ConfirmOptionDialog::Initialize(param);
    // The flag comes in the same object as the type. It matters for type 55, where
    // GetPrevStateType uses it to choose between 2 and 1.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        LaunchFlag_ = p->Flag;
}

void ConfirmMultiOptionDialog::OnSetConfirmType(uint32_t value) {
    ConfirmOptionDialog::OnSetConfirmType(value);
    // An unknown type is still stored by the base, but the dialog keeps its present texts, slots
    // and states.
    if (value >= 66)
        return;
    const ConfirmRow& row = kConfirmRows[value];
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // The caption is settled before the text, because OnSetWarningInfo asks OnGetHasCaption when
    // it works out the height.
    if (row.caption == ConfirmRow::Caption::None)
        OnSetCaption(JqNewString(u""));
    else if (row.caption == ConfirmRow::Caption::Text)
        OnSetCaption(JqGetVariantOfString(row.captionId));

    XString text = row.textId ? JqGetVariantOfString(row.textId) : nullptr;
    if (value == 4 && w) {
        // The "%" of the text is the viewing time in minutes.
        text = Strings::WithNumber(text, w->OnGetAccumulated3DTime());
    } else if (value == 21 && w) {
        text = JqConcatString(text, PictureModeName(w->OnGetVideoPreset()));
    } else if (value == 64 && w) {
        // The "%"s are the active timer's channel and tuner; without a timer (an empty or
        // switched-off slot), no channel and tuner 1.
        Structures::TimerData* timer = ActiveTimer();
        // Major 7 and minor 1 give "7-1".
        XString channel = timer ? JqConcatString(JqConcatStringChar(JqNewStringInt(timer->Major, 0), u'-'),
                                                 JqNewStringInt(timer->Minor, 0))
                                : JqNewString(u"");
        // The conditional covers the whole "timer && timer->Source" test: a timer with a nonzero
        // Source gives tuner 2, a zero Source or no timer gives 1.
        text = Strings::WithNumber(Strings::WithText(text, channel), timer && timer->Source ? 2 : 1);
    }
    if (text)
        OnSetWarningInfo(text);
    if (row.yesNo) {
        OnSetYesButtonLabel(JqGetVariantOfString(&SID_YES));
        OnSetNoButtonLabel(JqGetVariantOfString(&SID_NO));
    }
    // Set afresh for each type, so no action is carried over from an earlier one. It must be in
    // place before the time-out switch below, which may copy it.
    OnYesSlot_ = row.yes ? XSlot{this, row.yes} : JqNullSlot;
    // With a PIN in place, Yes must not start the setup itself: the action is dropped and the PIN
    // dialog becomes the next state. EnterNextState opens that one even for a shortcut.
    if (value == 2 && w && w->IsPinExisting()) {
        OnYesSlot_ = JqNullSlot;
        OnSetNextState(&EnterPinDialog::JqClass);
    } else if (value == 2) {
        OnYesSlot_ = JqSlot<&ConfirmMultiOptionDialog::StartQuickSetup>(this);
        OnSetNextState(nullptr);
    }
    if (row.no)
        OnNoSlot_ = XSlot{this, row.no};
    if (row.prevState)
        OnSetPrevState(row.prevState);
    // The previous state is copied once, at this moment. One that is set later changes where No
    // leads but not where Yes leads.
    if (row.next == ConfirmRow::Next::CopyPrev)
        OnSetNextState(OnGetPrevState());
    else if (row.next == ConfirmRow::Next::Set)
        OnSetNextState(row.nextState);
    if (row.notShortcut)
        OnSetIsShortcut(false);
    if (row.layer)
        OnSetLayer(row.layer);
    if (row.timeOut)
        OnSetTimeOutValue(row.timeOut);
    // ClearAll leaves the form's time-out slot untouched. The Yes case signals the action alone,
    // without DoYesMethod and its step to the next state.
    switch (row.timeOutAction) {
    case ConfirmRow::TimeOutAction::ClearAll: break;
    case ConfirmRow::TimeOutAction::None: OnSetOnTimeOut(JqNullSlot); break;
    case ConfirmRow::TimeOutAction::Yes: OnSetOnTimeOut(OnYesSlot_); break;
    case ConfirmRow::TimeOutAction::StartTimerRecord:
        // A time-out doesn't pass through DoYesMethod, which closes the dialog after the button's
        // StartTimerRecord, so it gets a slot of its own that includes the closing.
        OnSetOnTimeOut(JqSlot<&ConfirmMultiOptionDialog::StartTimerRecordAndClose>(this));
        break;
    }
    if (value == 55 && MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_FullEPGDialog))
        FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
    OnSetFocus(row.focusYes ? &yes_ : &no_);
}

void ConfirmMultiOptionDialog::OnSetYesButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetYesButtonLabel(value);
    yes_.OnSetText(value);
}

void ConfirmMultiOptionDialog::OnSetNoButtonLabel(XString value) {
    ConfirmOptionDialog::OnSetNoButtonLabel(value);
    no_.OnSetText(value);
}

void PlaceButtonPair(ConfirmOptionDialog* d, Core::Group* yes, Core::Group* no) {
    const XPoint size = JqGetRectSize(d->OnGetBounds());
    const int32_t iw = d->OnGetItemWidth(), ih = d->OnGetItemHeight();
    // Centres both buttons with a gap of 20 between them. For a box of 530 by 190 and items of 110
    // by 27, x is (530 - 220 - 20) / 2 = 145, so Yes spans 145 to 255 and No 275 to 385; y is 190
    // - 27 - 0 - 25 = 138.
    const int32_t x = (size.X - 2 * iw - 20) / 2, y = size.Y - ih - d->OnGetFrameWidth() - 25;
    yes->OnSetBounds(JqNewRect(x, y, x + iw, y + ih));
    no->OnSetBounds(JqNewRect(x + iw + 20, y, x + 2 * iw + 20, y + ih));
}

void ConfirmMultiOptionDialog::Refresh(XObject* sender) {
    ConfirmOptionDialog::Refresh(sender);
    PlaceButtonPair(this, &yes_, &no_);
}

XObject* ConfirmMultiOptionDialog::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    const uint32_t type = OnGetConfirmType();
    if (!key || !key->Down) {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        // If the medium is removed while the USB upgrade question is open, there is nothing left
        // to confirm: the stored "USBUpdate" entry goes and everything is closed. Other events and
        // key releases go to the base.
        if (type == 6 && JqCast<Events::MediaRemovedEvent>(event) && w && w->IsUSBUpdate()) {
            MainApp::ThePersistentData()->RemoveString(JqNewStringAnsi("USBUpdate"));
            JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
            return this;
        }
        return ConfirmOptionDialog::HandleEvent(event);
    }
    const int32_t code = key->Code;
    // Left and right move between the two buttons, wrapping round.
    if (code == Core::KeyCode::Left || code == Core::KeyCode::Right)
        OnSetFocus(OnGetFocus() == &yes_ ? static_cast<Core::View*>(&no_) : &yes_);
    const bool exitKey = code == Core::KeyCode::CloseAllAlt || code == Core::KeyCode::CloseAll;
    // Returning the dialog marks the key as handled, so type 4 lets just the two close-all keys
    // through to the base. The focus has already moved above, which keeps left and right working
    // here and for types 6 and 50.
    if (type == 4 && !exitKey)
        return this;
    // For these two no key press gets to the base, not even the exit keys; the question is left
    // through its buttons.
    if (type == 6 || type == 50)
        return this;
    // Leaving with an exit key counts as a refusal, so the recording is cancelled before the base
    // handles the key.
    if (type == 64 && (exitKey || code == Core::KeyCode::Exit))
        CancelTimerRecord(this);
    return ConfirmOptionDialog::HandleEvent(event);
}

void ConfirmMultiOptionDialog::DoActivate(XObject* sender) {
    if (sender == &no_) {
        JqSignal(OnNoSlot_, this);
        return;
    }
    // Resetting everything doesn't go on to EnterNextState; what follows is left to the Yes
    // action.
    if (OnGetConfirmType() == 33) {
        JqSignal(OnYesSlot_, this);
        return;
    }
    DoYesMethod(sender);
}

void ConfirmMultiOptionDialog::DoYesMethod(XObject*) {
    // The action runs first, while the dialog is still open, and a next state that it sets is the
    // one EnterNextState then uses.
    JqSignal(OnYesSlot_, this);
    JqSignal(JqSlot<&ConfirmMultiOptionDialog::EnterNextState>(this), this);
}

int32_t ConfirmMultiOptionDialog::GetNextStateType() const {
    const uint32_t type = OnGetConfirmType();
    const bool pin = OnGetNextState() == &EnterPinDialog::JqClass;
    // Row 4 names no next state, so this applies only once the PIN dialog has been set as the next
    // state from elsewhere.
    if (type == 4 && pin)
        return 11;
    if (type == 2 && pin)
        return 8;
    if (type == 50)
        return 6;
    return 0;
}

int32_t ConfirmMultiOptionDialog::GetPrevStateType() const {
    const uint32_t type = OnGetConfirmType();
    // The row sets the settings menu as previous state, so 4 is returned only if the PIN dialog
    // has replaced it since.
    if (type == 33 && OnGetPrevState() == &EnterPinDialog::JqClass)
        return 4;
    if (type == 55)
        return LaunchFlag_ ? 2 : 1;
    return 0;
}

void ConfirmMultiOptionDialog::Leave(const XClass* target, int32_t value, const XClass* prevClass) {
    // Without a target the dialog has just closed, and no other state is opened in its place.
    if (!target)
        return;
    OpenState(target, prevClass, value);
}

// The PIN dialog opens whatever the shortcut flag says; otherwise a shortcut goes back to the
// menu, and the page that closed itself for the dialog is reopened when it is known.
void ConfirmMultiOptionDialog::EnterNextState(XObject*) {
    ClearHelp(this);
    Close();
    if (OnGetNextState() == &EnterPinDialog::JqClass) {
        Leave(OnGetNextState(), GetNextStateType(), JqGetClass());
        return;
    }
    // From here on a stored next state counts only for a dialog that isn't a shortcut.
    if (OnGetIsShortcut()) {
        ReturnToMenu();
        return;
    }
    Leave(OnGetNextState(), GetNextStateType(), JqGetClass());
}

void ConfirmMultiOptionDialog::EnterPrevState(XObject*) {
    Close();
    if (OnGetIsShortcut()) {
        ReturnToMenu();
        return;
    }
    // Going back passes no previous class, whereas EnterNextState hands over this dialog's class
    // as the one to return to.
    Leave(OnGetPrevState(), GetPrevStateType(), nullptr);
}

void ConfirmMultiOptionDialog::Close() {
    // Both enter methods close through here, so the standby timer is switched off whichever button
    // was chosen.
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->StandbyTimer()->OnSetEnabled(false);
    ConfirmOptionDialog::Close();
}

void ConfirmMultiOptionDialog::ClearAll(XObject* sender) {
    ConfirmOptionDialog::ClearAll(sender);
    // Dismissing the 3D question without an answer has the same effect as No, whose action in row
    // 4 is also Abort3DSlot.
    if (OnGetConfirmType() == 4)
        JqSignal(JqSlot<&ConfirmMultiOptionDialog::Abort3DSlot>(this), this);
}

} // namespace NonMenuSystem
