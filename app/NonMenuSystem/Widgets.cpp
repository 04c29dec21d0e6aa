#include "app/NonMenuSystem/Widgets.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/ThirdMenu.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuWidgetClass = NonMenuSystem::WidgetClass;
using NonMenuRDXWidgetClass = NonMenuSystem::RDXWidgetClass;
using NonMenuBorderWidgetClass = NonMenuSystem::BorderWidgetClass;
using NonMenuWaitingCircle = NonMenuSystem::WaitingCircle;
JQ_CLASS_TABLE(NonMenuWidgetClass, "NonMenuSystem::WidgetClass")
JQ_CLASS_TABLE(NonMenuRDXWidgetClass, "NonMenuSystem::RDXWidgetClass")
JQ_CLASS_TABLE(NonMenuBorderWidgetClass, "NonMenuSystem::BorderWidgetClass")
JQ_CLASS_TABLE(NonMenuWaitingCircle, "NonMenuSystem::WaitingCircle")

namespace NonMenuSystem {

namespace {
constexpr int32_t kWidgetTimeOut = 6000;
constexpr int32_t kMenuTimeOut = 60000;
constexpr int32_t kFramedTimeOut = 15000;
constexpr int32_t kStandardFrameWidth = 34;
constexpr XColor kTitleTextColor{0xE5, 0xD0, 0x17, 0xFF};
constexpr XColor kDialogBorder{0x58, 0x58, 0x58, 0xFF};

template <class T> T* Res(const XResourceVariant& v) {
    return JqLoadResource<T>(&v);
}
} // namespace

int32_t ChainOpenMode(bool menuTriggered, bool quickMenuReturn) {
    if (menuTriggered)
        return Constants::MSG_FROM_MENUSYSTEM;
    if (quickMenuReturn)
        return Constants::MSG_FROM_QUICKMENU;
    return Constants::MSG_FROM_NONMENUSYSTEM;
}

// ---------------------------------------------------------------------------------------------
// WidgetClass

WidgetClass::WidgetClass(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    Add(&frame_, 0);
    background_.OnSetBounds(JqNewRect(0, 0, 200, 150));
    background_.OnSetColor(Colors::MenuBgColor);
    frame_.OnSetBounds(JqNewRect(0, 0, 200, 150));
    frame_.OnSetVisible(false);
    OnSetBounds(JqNewRect(0, 0, 200, 150));
    OnSetTimeOutValue(kWidgetTimeOut);
    OnSetLayer(0x20);
    OnSetSubSystemClass(&NonMenuSystem::JqClass);
    OnSetOnTimeOut(JqSlot<&WidgetClass::ClearAll>(this));
}

void WidgetClass::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&frame_);
    JqMarkObject(NonMenuSystem_);
    KeyRoutingForm::Mark();
}

void WidgetClass::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingForm::Initialize(param);
    auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    if (!p)
        return;
    if (p->OpenMode == Constants::MSG_FROM_MENUSYSTEM)
        OnSetMenuTriggered(true);
    else if (p->OpenMode == Constants::MSG_FROM_QUICKMENU) {
        QuickMenuReturn_ = true;
        IsShortcut_ = false;
    }
}

void WidgetClass::Refresh(XObject*) {
    const XRect own = JqGetRectORect(OnGetBounds());
    background_.OnSetBounds(own);
    frame_.OnSetBounds(own);
}

void WidgetClass::Open() {
    dismissed_ = false;
    opened_ = true;
    KeyRoutingForm::Open();
}

void WidgetClass::Close() {
    if (!opened_)
        dismissed_ = true;
    opened_ = false;
    KeyRoutingForm::Close();
}

XObject* WidgetClass::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return KeyRoutingForm::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        JqSignal(JqSlot<&WidgetClass::ClearAll>(this), this);
        break;
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
        break;
    case Core::KeyCode::Exit:
        if (OnGetPrevState())
            JqSignal(JqSlot<&WidgetClass::EnterPrevState>(this), this);
        else
            Close();
        break;
    default: return KeyRoutingForm::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void WidgetClass::HandleFocus(bool focused) {
    KeyRoutingForm::HandleFocus(focused);
    if (IsPersistent_)
        SetTimeout(focused);
}

void WidgetClass::OnSetBounds(XRect value) {
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void WidgetClass::ClearAll(XObject*) {
    if (NonMenuSystem_)
        NonMenuSystem_->ClearAll();
}

void WidgetClass::OnSetMenuTriggered(bool value) {
    MenuTriggered_ = value;
    if (value)
        OnSetTimeOutValue(kMenuTimeOut);
}

void WidgetClass::Exit(XObject*) {
    Close();
}

void WidgetClass::OpenState(const XClass* cls, const XClass* prevClass, int32_t value) {
    if (!cls || !NonMenuSystem_)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = value;
    p->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(cls, p);
    s->PrevClass = prevClass;
    NonMenuSystem_->ChangeState(s);
}

void WidgetClass::ReturnToMenu() {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_CHANGE_APPEARANCE;
    m->MessageParam = Constants::APPEARANCE_VISIBLE;
    MainApp::TheMessageAgent()->Dispatch(m, nullptr);
    m->MessageParam = Constants::APPEARANCE_FOCUS;
    MainApp::TheMessageAgent()->Dispatch(m, &MenuSystem::MenuSystem::JqClass);
    // Settings pages close themselves when they open a widget: nothing would be left to show.
    const XClass* opener = OnGetPrevState();
    if (opener && NonMenuSystem_ && JqCastClass(opener, &MenuSystem::ThirdMenu::JqClass))
        NonMenuSystem_->ChangeState(SubSystem::NewState(opener));
}

void WidgetClass::EnterNextState(XObject*) {
    Close();
    OpenState(OnGetNextState(), JqGetClass(), 0);
}

void WidgetClass::EnterPrevState(XObject*) {
    Close();
    if (IsShortcut_) {
        if (NonMenuSystem_)
            NonMenuSystem_->ClearHelpBar();
        ReturnToMenu();
        return;
    }
    OpenState(OnGetPrevState(), nullptr, 0);
}

// ---------------------------------------------------------------------------------------------
// RDXWidgetClass

RDXWidgetClass::RDXWidgetClass(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&captionText_, 0);
    Add(&divider_, 0);
    captionText_.OnSetFont(Res<Resources::Font>(Fonts::EPGListFont));
    captionText_.OnSetColor(kTitleTextColor);
    captionText_.OnSetAlignV(1);
    divider_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::PopUpDivider));
    OnSetBounds(JqNewRect(0, 0, 380, 250));
    OnSetTimeOutValue(kFramedTimeOut);
    Background()->OnSetColor(XColor{});
    Background()->OnSetVisible(false);
    FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::MiniGuideBackground));
    FrameView()->OnSetVisible(true);
}

void RDXWidgetClass::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const int32_t f = FrameWidth_;
    const int32_t w = JqGetRectW(OnGetBounds());
    const XRect caption = JqNewRect(f + 11, f + 7, f + 11 + (w - 2 * f - 22), f + 7 + 30);
    captionText_.OnSetBounds(caption);
    divider_.OnSetBounds(JqNewRect(f + 5, caption.Y2, f + 5 + (w - 2 * f - 10), caption.Y2 + 2));
    captionText_.OnSetVisible(HasCaption_);
    divider_.OnSetVisible(HasCaption_);
}

void RDXWidgetClass::OnSetCaption(XString value) {
    Caption_ = value;
    captionText_.OnSetString(value);
}

void RDXWidgetClass::OnSetHasCaption(bool value) {
    HasCaption_ = value;
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void RDXWidgetClass::OnSetFrameWidth(int32_t value) {
    FrameWidth_ = value;
    const int32_t d = 2 * (kStandardFrameWidth - value);
    const XRect b = OnGetBounds();
    OnSetBounds(JqNewRect(b.X1, b.Y1, b.X2 - d, b.Y2 - d));
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

// ---------------------------------------------------------------------------------------------
// BorderWidgetClass

BorderWidgetClass::BorderWidgetClass(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&captionText_, 0);
    Add(&border_, 0);
    captionText_.OnSetBounds(JqNewRect(20, 0, 365, 25));
    captionText_.OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    captionText_.OnSetColor(Colors::StandardTextColor);
    captionText_.OnSetAlignV(1);
    border_.OnSetWidth(1);
    border_.OnSetColor(kDialogBorder);
    border_.OnSetBounds(JqNewRect(20, 60, 120, 160));
    OnSetBounds(JqNewRect(0, 0, 450, 120));
    Background()->OnSetColor(Colors::Black);
    FrameView()->OnSetVisible(false);
}

void BorderWidgetClass::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    border_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    const int32_t top = captionText_.OnGetBounds().Y1;
    captionText_.OnSetBounds(JqNewRect(18, top, size.X - 18, top + 30));
}

void BorderWidgetClass::OnSetCaption(XString value) {
    Caption_ = value;
    captionText_.OnSetString(value);
}

// ---------------------------------------------------------------------------------------------
// WaitingCircle

WaitingCircle::WaitingCircle(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {
    Add(&image_, 0);
    image_.OnSetAnimated(true);
    image_.OnSetEndless(true);
    OnSetWaitingImage(Res<Resources::Bitmap>(Bitmaps::WaitingCircleRDX));
}

void WaitingCircle::OnSetWaitingImage(Resources::Bitmap* bitmap) {
    image_.OnSetBitmap(bitmap);
    const XPoint size = bitmap ? bitmap->OnGetFrameSize() : XPoint{};
    image_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    OnSetBounds(JqSetRectSize(OnGetBounds(), size));
}

} // namespace NonMenuSystem
