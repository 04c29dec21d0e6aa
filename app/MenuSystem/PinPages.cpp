#include "app/MenuSystem/Targets.h"
#include "app/MenuSystem/PinPages.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/Storage/PinCode.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Font.h"

using MenuSystem_PinPage = MenuSystem::PinPage;
JQ_CLASS_TABLE(MenuSystem_PinPage, "MenuSystem::PinPage")
using MenuSystem_EnterPinMenu = MenuSystem::EnterPinMenu;
JQ_CLASS_TABLE(MenuSystem_EnterPinMenu, "MenuSystem::EnterPinMenu")
using MenuSystem_ChangePinMenu = MenuSystem::ChangePinMenu;
JQ_CLASS_TABLE(MenuSystem_ChangePinMenu, "MenuSystem::ChangePinMenu")

namespace MenuSystem {

namespace {

// How a PIN page was reached: its level, caption and states.
struct PinPageType {
    int32_t type;
    int32_t level;
    bool changePinCaption; // "Locks - Change PIN" instead of "Locks"
    const XClass* next;
    const XClass* prev;
};

constexpr PinPageType kEnterTypes[] = {
    {2, 2, false, &ReraLocksMenu::JqClass, &ReraMainMenu::JqClass},
};
constexpr PinPageType kChangeTypes[] = {
    {1, 2, false, &ReraLocksMenu::JqClass, &ReraMainMenu::JqClass},
    {3, 3, true, &ReraLocksMenu::JqClass, &ReraLocksMenu::JqClass},
};

template <size_t N> const PinPageType* FindType(const PinPageType (&table)[N], int32_t type) {
    for (const auto& t : table)
        if (t.type == type)
            return &t;
    return nullptr;
}

XString Colon(const XStringVariant* text) { return JqConcatString(JqGetVariantOfString(text), JqNewStringAnsi(":")); }

} // namespace

// ---------------------------------------------------------------------------------------------
// PinPage

PinPage::PinPage(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_PinEntry);
    ItemsNum = 0;
    message_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    message_.OnSetColor(Colors::White);
    message_.OnSetAutoSize(true);
    Add(&message_, 0);
}

void PinPage::Mark() {
    JqMarkObject(&message_);
    ReraSubMenu::Mark();
}

void EnterPinMenu::Mark() {
    JqMarkObject(&field_);
    JqMarkObject(&label_);
    PinPage::Mark();
}

void ChangePinMenu::Mark() {
    JqMarkObject(&first_);
    JqMarkObject(&second_);
    JqMarkObject(&firstLabel_);
    JqMarkObject(&secondLabel_);
    PinPage::Mark();
}

void PinPage::SetUpField(SkinBin::PinEntry& field, XRect bounds, XSlot complete) {
    field.OnSetBounds(bounds);
    field.OnSetOnResetTimeout(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    field.OnSetOnPrevPin(JqSlot<&PinPage::EnterPrevState>(this));
    field.OnSetOnCompleteEntry(complete);
    Add(&field, 0);
}

void PinPage::SetUpLabel(Views::Text& label, XRect bounds, const XStringVariant* text) {
    label.OnSetBounds(bounds);
    label.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    label.OnSetColor(Colors::White);
    label.OnSetAutoSize(true);
    label.OnSetAlignV(1);
    label.OnSetString(Colon(text));
    Add(&label, 0);
}

void PinPage::ShowMessage(const XStringVariant* text) { message_.OnSetString(JqGetVariantOfString(text)); }

void PinPage::InitializePage(Primitives::KeyRoutingParameter* param, int32_t& type) {
    InitializeAsForm(param);
    if (auto* v = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        type = v->Value;
    if (SpareRow()->OwnerGroup() == this)
        Remove(SpareRow());
    const PinPageType* t = JqCast<EnterPinMenu>(this) ? FindType(kEnterTypes, type) : FindType(kChangeTypes, type);
    if (!t)
        return;
    MenuLevel = t->level;
    XString caption = JqGetVariantOfString(&Strings::MainMenuLocks);
    if (t->changePinCaption)
        caption = JqConcatString(JqConcatString(caption, JqNewStringAnsi(" - ")),
                                 JqGetVariantOfString(&Strings::LocksMenuChangePIN));
    OnSetLabelstring(caption);
    OnSetNextState(t->next);
    OnSetPrevState(t->prev);
}

XObject* PinPage::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down && key->Code >= Core::KeyCode::Up && key->Code <= Core::KeyCode::Right)
        return this;
    return ReraSubMenu::HandleEvent(event);
}

void PinPage::EnterPrevState(XObject*) {
    HandleEvent(JqNew<Core::KeyEvent>()->Initialize(Core::KeyCode::Exit, true));
}

void PinPage::EnterNextState() {
    Close();
    MenuSystem* m = Controller();
    Primitives::KeyRoutingForm* opened = nullptr;
    if (OnGetNextState() && m) {
        auto* state = SubSystem::NewState(OnGetNextState());
        state->PrevClass = JqGetClass();
        opened = m->ChangeState(state);
        if (opened)
            m->OnSetFocus(opened);
    }
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, &ReraMainMenu::JqClass, opened,
                                     Constants::APPEARANCE_CUSTOM2);
}

// ---------------------------------------------------------------------------------------------
// EnterPinMenu

EnterPinMenu::EnterPinMenu(XObject* owner, intptr_t arg) : PinPage(owner, arg) {
    SetUpField(field_, JqNewRect(204, 250, 414, 310), JqSlot<&EnterPinMenu::CheckPassword>(this));
    SetUpLabel(label_, JqNewRect(80, 271, 151, 293), &Strings::SID_ENTER_PIN);
    message_.OnSetBounds(JqNewRect(50, 210, 500, 260));
}

void EnterPinMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    InitializePage(param, EnterPinType_);
    StoredPin = MainApp::ThePersistentData()->GetString(JqNewStringAnsi(PinCode::kParentalPinKey));
    OnSetFocus(&field_);
}

void EnterPinMenu::CheckPassword(XObject* sender) {
    auto* field = JqCast<SkinBin::PinEntry>(sender);
    if (!field)
        return;
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    if (PinCode::Attempt(store, PinCode::kParentalPinKey, StoredPin, field->CurrentPin()) == PinCode::Verdict::Right) {
        EnterNextState();
        return;
    }
    field->Clear();
    ShowMessage(&Strings::SID_MSG_LOCKS_INCORRECT_PIN_CODE);
    if (const int32_t wait = PinCode::WaitSeconds(store, PinCode::kParentalPinKey); wait > 0)
        message_.OnSetString(PinCode::WaitText(wait));
}

// ---------------------------------------------------------------------------------------------
// ChangePinMenu

ChangePinMenu::ChangePinMenu(XObject* owner, intptr_t arg) : PinPage(owner, arg) {
    // Each field's box is its row of digit boxes, where the fields' larger boxes put them: the
    // larger boxes lay the two fields over each other.
    SetUpField(first_, JqNewRect(206, 254, 411, 286), JqSlot<&ChangePinMenu::FirstPassword>(this));
    SetUpField(second_, JqNewRect(204, 294, 414, 326), JqSlot<&ChangePinMenu::CheckPassword>(this));
    SetUpLabel(firstLabel_, JqNewRect(80, 260, 144, 282), &Strings::SID_NEW_PIN);
    SetUpLabel(secondLabel_, JqNewRect(80, 301, 167, 323), &Strings::SID_MSG_LOCKS_PIN_CODE_CONFIRM);
    message_.OnSetBounds(JqNewRect(60, 200, 500, 240));
}

void ChangePinMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    InitializePage(param, ChangePinType_);
    OnSetFocus(&first_);
}

void ChangePinMenu::FirstPassword(XObject*) {
    FirstPin = first_.CurrentPin();
    OnSetFocus(&second_);
}

void ChangePinMenu::CheckPassword(XObject*) {
    const XString typed = second_.CurrentPin();
    const bool same = JqCompString(typed, FirstPin) == 0;
    const bool zero = JqCompString(typed, JqNewStringAnsi("0000")) == 0;
    if (same && !zero && PinCode::Store(MainApp::ThePersistentData(), PinCode::kParentalPinKey, typed)) {
        FirstPin = nullptr;
        EnterNextState();
        return;
    }
    FirstPin = nullptr;
    first_.Clear();
    second_.Clear();
    OnSetFocus(&first_);
    ShowMessage(same && zero ? &Strings::SID_MSG_LOCKS_ZERO_PIN_CODE : &Strings::SID_MSG_LOCKS_INCORRECT_PIN_CODE);
}

} // namespace MenuSystem
