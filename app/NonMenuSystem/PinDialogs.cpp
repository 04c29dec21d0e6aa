#include "app/NonMenuSystem/PinDialogs.h"

#include "app/Screens/Agent.h"
#include "app/Channels/AutoTuning.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SetupPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

using NonMenuEnterPinDialog = NonMenuSystem::EnterPinDialog;
using NonMenuChangePinDialog = NonMenuSystem::ChangePinDialog;
JQ_CLASS_TABLE(NonMenuEnterPinDialog, "NonMenuSystem::EnterPinDialog")
JQ_CLASS_TABLE(NonMenuChangePinDialog, "NonMenuSystem::ChangePinDialog")

namespace NonMenuSystem {

namespace {
using P = PinSource;
constexpr int32_t kPinWinId = 0x2000011;
constexpr int32_t k3DLockTimeOut = 60000;

const EnterPinRow kRows[kEnterPinTypes] = {
    {0, P::Parental, false, nullptr, nullptr},
    {1, P::Parental, true, &MenuSystem::PINSettingMenu::JqClass, &MenuSystem::PreferencesMenu::JqClass},
    {2, P::Parental, true, &MenuSystem::ParentalLocksMenu::JqClass, &MenuSystem::PreferencesMenu::JqClass},
    {3, P::Parental, true, &Channels::AutoTuningConfirmDialog::JqClass, &MenuSystem::SetupMenu::JqClass},
    {4, P::ParentalElseThreeD, true, &ConfirmMultiOptionDialog::JqClass, &MenuSystem::SetupMenu::JqClass},
    {5, P::Parental, false, nullptr, nullptr},
    {6, P::Parental, false, nullptr, nullptr},
    {7, P::Parental, true, &MenuSystem::ParentalLocksMenu::JqClass, &MenuSystem::TimerMenu::JqClass},
    {8, P::Parental, true, nullptr, &ConfirmMultiOptionDialog::JqClass},
    {9, P::ThreeD, true, &ThreeD::ThreeDPinMenu::JqClass, &ThreeD::ThreeDMenu::JqClass},
    {10, P::ThreeD, true, &ThreeD::ThreeDSafetyMenu::JqClass, &ThreeD::ThreeDMenu::JqClass},
    {11, P::ThreeD, true, &ThreeD::Start3DWizard::JqClass, nullptr},
    {12, P::Parental, true, &Record::USBDiskFormatDialog::JqClass, &MenuSystem::ReraRecordMenu::JqClass},
};
const EnterPinRow kIgnored{-1, P::Parental, false, nullptr, nullptr};

XString Label(const XStringVariant* id) {
    return JqConcatString(JqGetVariantOfString(id), JqNewString(u":"));
}

XString Stored(const char* key) {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    return store ? store->GetString(JqNewStringAnsi(key)) : nullptr;
}
} // namespace

const EnterPinRow& EnterPinType(int32_t type) {
    return type >= 0 && type < kEnterPinTypes ? kRows[type] : kIgnored;
}

DirectMessageBar* ShowMessageOver(WidgetClass* form, int32_t type) {
    NonMenuSystem* n = form->OnGetNonMenuSystem();
    DirectMessageBar* bar = n ? n->ShowMessage(type) : nullptr;
    if (!bar)
        return nullptr;
    const XRect own = form->OnGetBounds();
    const XRect b = bar->OnGetBounds();
    const XPoint d = Wrapper::Wrapper::GetCenterPosition(JqGetRectSize(own), JqGetRectSize(b));
    bar->OnSetBounds(JqSetRectOrigin(b, JqNewPoint(own.X1 + d.X, own.Y1 + d.Y)));
    return bar;
}

// ---------------------------------------------------------------------------------------------
// EnterPinDialog

EnterPinDialog::EnterPinDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    Add(&entry_, 0);
    Add(&prompt_, 0);
    entry_.OnSetBounds(JqNewRect(146, 18, 356, 128));
    entry_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    entry_.OnSetOnCompleteEntry(JqSlot<&EnterPinDialog::CheckPassword>(this));
    Parts::SetText(&prompt_, JqNewRect(16, 53, 206, 93), Label(&Strings::SID_ENTER_PIN_CODE),
                   Colors::StandardTextColor);
    OnSetBounds(JqNewRect(0, 0, 420, 180));
    OnSetWinID(kPinWinId);
    OnSetCaption(JqGetVariantOfString(&Strings::SID_ENTER_PIN));
    OnSetFrameWidth(0);
    OnSetFocus(&entry_);
}

void EnterPinDialog::Mark() {
    JqMarkObject(&entry_);
    JqMarkObject(&prompt_);
    RDXWidgetClass::Mark();
}

void EnterPinDialog::ReInit() {
    RDXWidgetClass::ReInit();
    entry_.ReInit();
    prompt_.ReInit();
}

void EnterPinDialog::OnSetEnterPinType(int32_t value) {
    EnterPinType_ = value;
    const EnterPinRow& row = EnterPinType(value);
    if (row.setStates) {
        OnSetNextState(row.next);
        OnSetPrevState(row.prev);
    }
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (value == 9 || value == 10)
        OnSetCaption(JqGetVariantOfString(w && w->OnGetThreeDLock() == 1 ? &Strings::SID_3D_LOCKED_MSG
                                                                          : &Strings::SID_3D_PIN));
    if (value == 11) {
        OnSetCaption(JqGetVariantOfString(&Strings::SID_3D_LOCKED_MSG));
        if (w && w->OnGetThreeDTimerLock()) {
            OnSetTimeOutValue(k3DLockTimeOut);
        } else {
            OnSetOnTimeOut(XSlot{});
            SetTimeout(false);
        }
    }
}

void EnterPinDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetEnterPinType(p->Value);
    const PinSource source = EnterPinType(EnterPinType_).pin;
    storedKey_ = source == P::ThreeD ? PinCode::k3DPinKey : PinCode::kParentalPinKey;
    StoredPin_ = Stored(storedKey_);
    if (source == P::ParentalElseThreeD && JqGetStringLength(StoredPin_) == 0) {
        storedKey_ = PinCode::k3DPinKey;
        StoredPin_ = Stored(storedKey_);
    }
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40002, Parts::HelpTexts({&Strings::SID_INPUT, &Strings::SID_BACK}));
    // The type-11 dialog without its time-out keeps no timer running.
    if (EnterPinType_ == 11 && !OnGetOnTimeOut().Object)
        SetTimeout(false);
}

XObject* EnterPinDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key)
        return RDXWidgetClass::HandleEvent(event);
    if (EnterPinType_ == 11)
        return key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::CloseAll
                   ? RDXWidgetClass::HandleEvent(event)
                   : this;
    switch (key->Code) {
    case Core::KeyCode::Ok:
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        RestartTimeOut();
        return this;
    default: return RDXWidgetClass::HandleEvent(event);
    }
}

void EnterPinDialog::CheckPassword(XObject*) {
    const XString typed = entry_.CurrentPin();
    if (PinCode::Attempt(MainApp::ThePersistentData(), storedKey_, StoredPin_, typed) == PinCode::Verdict::Right) {
        // A PIN still kept in the older plain form is replaced by its digest now.
        if (PinCode::IsValid(StoredPin_))
            PinCode::Store(MainApp::ThePersistentData(), storedKey_, typed);
        entry_.Clear();
        JqSignal(JqSlot<&EnterPinDialog::EnterNextState>(this), this);
        return;
    }
    JqTrace("%s", u"PasswordIncorrect");
    entry_.Clear();
    DirectMessageBar* bar = ShowMessageOver(this, 2);
    if (const int32_t wait = PinCode::WaitSeconds(MainApp::ThePersistentData(), storedKey_); wait > 0 && bar)
        bar->OnSetMessageInfo(PinCode::WaitText(wait));
}

int32_t EnterPinDialog::GetNextStateType() const {
    if (EnterPinType_ == 4)
        return 33;
    if (OnGetNextState() == &ChangePinDialog::JqClass) {
        if (EnterPinType_ == 9)
            return 2;
        if (EnterPinType_ == 1)
            return 1;
    }
    return 0;
}

int32_t EnterPinDialog::GetPrevStateType() const {
    return EnterPinType_ == 8 ? 2 : 0;
}

void EnterPinDialog::EnterNextState(XObject*) {
    Close();
    if (EnterPinType_ == 7) {
        NonMenuSystem* n = OnGetNonMenuSystem();
        if (!n || !OnGetNextState())
            return;
        auto* v = JqNew<Structures::RefInt>();
        v->Value = 5;
        SubSystem::State* s = SubSystem::NewState(OnGetNextState(), v);
        s->PrevClass = JqGetClass();
        n->ChangeState(s);
        return;
    }
    if (EnterPinType_ == 8) {
        MainApp::TheMessageAgent()->Send(Constants::MSG_RESTART_INITIAL_SETUP, &MainApp::Standby::JqClass);
        return;
    }
    OpenState(OnGetNextState(), JqGetClass(), GetNextStateType());
}

void EnterPinDialog::EnterPrevState(XObject*) {
    Close();
    if (EnterPinType_ == 7) {
        MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_HELP_BAR, &NonMenuSystem::JqClass);
        ReturnToMenu();
        return;
    }
    OpenState(OnGetPrevState(), nullptr, GetPrevStateType());
}

void EnterPinDialog::ClearAll(XObject* sender) {
    RDXWidgetClass::ClearAll(sender);
    if (EnterPinType_ == 11)
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->Setup3D.SwitchTo2DState(true);
}

// ---------------------------------------------------------------------------------------------
// ChangePinDialog

ChangePinDialog::ChangePinDialog(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    Add(&background_, 0);
    Add(&first_, 0);
    Add(&second_, 0);
    Add(&title_, 0);
    Add(&newLabel_, 0);
    Add(&confirmLabel_, 0);
    background_.OnSetColor(Colors::StandardBgColor);
    background_.OnSetBounds(JqNewRect(0, 30, 300, 90));
    // Each field's box is its row of digit boxes, where the fields' larger boxes put them: the
    // larger boxes lay the two fields over each other.
    first_.OnSetBounds(JqNewRect(136, 39, 341, 71));
    first_.OnSetOnCompleteEntry(JqSlot<&ChangePinDialog::FirstPassword>(this));
    first_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    second_.OnSetBounds(JqNewRect(134, 79, 344, 111));
    second_.OnSetOnCompleteEntry(JqSlot<&ChangePinDialog::CheckPassword>(this));
    second_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    const XColor c = Colors::StandardTextColor;
    Parts::SetText(&title_, JqNewRect(10, 0, 190, 30), JqGetVariantOfString(&Strings::SID_PIN_SETTING), c);
    Parts::SetText(&newLabel_, JqNewRect(10, 45, 139, 67), Label(&Strings::SID_NEW_PIN), c);
    Parts::SetText(&confirmLabel_, JqNewRect(10, 86, 163, 108), Label(&Strings::SID_MSG_LOCKS_PIN_CODE_CONFIRM),
                   c);
    OnSetBounds(JqNewRect(0, 0, 320, 120));
    OnSetWinID(kPinWinId);
    OnSetFocus(&first_);
}

void ChangePinDialog::Mark() {
    for (Core::View* v : std::initializer_list<Core::View*>{&background_, &first_, &second_, &title_, &newLabel_,
                                                           &confirmLabel_})
        JqMarkObject(v);
    BorderWidgetClass::Mark();
}

void ChangePinDialog::ReInit() {
    BorderWidgetClass::ReInit();
    first_.ReInit();
    second_.ReInit();
}

void ChangePinDialog::OnSetChangePinType(int32_t value) {
    ChangePinType_ = value;
    switch (value) {
    case 1:
        OnSetNextState(&MenuSystem::ReraLocksMenu::JqClass);
        OnSetPrevState(&MenuSystem::ReraMainMenu::JqClass);
        break;
    case 2: {
        title_.OnSetString(JqGetVariantOfString(&Strings::SID_3D_PIN));
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        const XClass* c = w && w->Is3DPinExisting() ? &ThreeD::ThreeDPinMenu::JqClass : &ThreeD::ThreeDMenu::JqClass;
        OnSetNextState(c);
        OnSetPrevState(c);
        break;
    }
    case 3:
        OnSetNextState(&MenuSystem::ReraLocksMenu::JqClass);
        OnSetPrevState(&MenuSystem::ReraLocksMenu::JqClass);
        break;
    default: break;
    }
}

void ChangePinDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetChangePinType(p->Value);
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(0x40002, Parts::HelpTexts({&Strings::SID_INPUT, &Strings::SID_BACK}));
}

XObject* ChangePinDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (key && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down))
        return this;
    return BorderWidgetClass::HandleEvent(event);
}

void ChangePinDialog::Refresh(XObject* sender) {
    BorderWidgetClass::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    background_.OnSetBounds(JqNewRect(1, 30, size.X - 1, size.Y - 1));
}

void ChangePinDialog::FirstPassword(XObject*) {
    JqTrace("%s", u"store the first input password.");
    FirstPin_ = first_.CurrentPin();
    OnSetFocus(&second_);
    JqTrace("%s", u"input password again.");
}

void ChangePinDialog::CheckPassword(XObject*) {
    const XString second = second_.CurrentPin();
    const bool same = JqCompString(second, FirstPin_) == 0;
    const bool zeros = JqCompString(second, JqNewString(u"0000")) == 0;
    if (same && !zeros) {
        if (ChangePinType_ == 1 || ChangePinType_ == 2)
            PinCode::Store(MainApp::ThePersistentData(),
                           ChangePinType_ == 1 ? PinCode::kParentalPinKey : PinCode::k3DPinKey, second);
        FirstPin_ = nullptr;
        JqSignal(JqSlot<&WidgetClass::EnterNextState>(this), this);
        return;
    }
    FirstPin_ = nullptr;
    first_.Clear();
    second_.Clear();
    OnSetFocus(&first_);
    ShowMessageOver(this, same && zeros ? 3 : 2);
}

} // namespace NonMenuSystem
