#include "app/FactorySystem/FactorySystem.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/EventBridge.h"
#include "app/Common/Events.h"
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Overlays.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"

JQ_CLASS_TABLE(FactorySystem::FactorySystem, "FactorySystem::FactorySystem")

namespace FactorySystem {

namespace {

// The layers that a clear-all closes: the value display, the adjustment menu, ordinary
// messages and the light-sensor overlay; the status check screen and touch-key messages stay.
constexpr int32_t kClearAllLayers = 0x9000;

bool IsLetter(XString s, const char* letter) {
    return JqCompString(s, JqNewStringAnsi(letter)) == 0;
}

} // namespace

FactorySystem::FactorySystem(XObject* owner, intptr_t arg) : SubSystemClass(owner, arg) {
    PostTimer_.OnSetPeriod(0);
    PostTimer_.OnSetOnTrigger(JqSlot<&FactorySystem::HandlePostEvent>(this));
}

void FactorySystem::Mark() {
    JqMarkObject(&PostTimer_);
    JqMarkObject(PostedEvent_);
    JqMarkObject(Indicator_);
    SubSystemClass::Mark();
}

void FactorySystem::Initialize(Primitives::KeyRoutingParameter* param) {
    SubSystemClass::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    MainApp::TheMessageAgent()->Register(this);
    // The front panel's key messages are small messages of this subsystem.
    qmv::SetFrontPanelMessageClass(&SmallMessage::JqClass);
}

void FactorySystem::Close() {
    PostTimer_.OnSetEnabled(false);
    PostedEvent_ = nullptr;
    SubSystemClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void FactorySystem::HandleMessage(Structures::Message* message) {
    if (TakeHandedState(message))
        return;
    if (message && message->MessageId == Constants::MSG_CLEAR_ALL)
        MainApp::TheWidgetManager()->CloseLayers(kClearAllLayers);
}

void FactorySystem::ClearAll() {
    MainApp::TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
}

void FactorySystem::DisplayResultMenu(const XClass* cls, int32_t index) {
    auto* ref = JqNew<Structures::RefInt>();
    ref->Value = index;
    ChangeState(SubSystem::NewState(cls, ref));
}

Primitives::KeyRoutingForm* FactorySystem::OpenForm(const XClass* cls, XObject* parameter) {
    return ChangeState(SubSystem::NewState(cls, parameter));
}

Primitives::KeyRoutingForm* FactorySystem::ChangeState(SubSystem::State* state) {
    if (!state || !state->FormClass)
        return nullptr;
    Primitives::KeyRoutingForm* form = SubSystemClass::ChangeState(state);
    if (!form || form->OnGetSubSystemClass() != &JqClass)
        return form;
    auto* own = JqCast<WidgetClass>(form);
    if (!own)
        return form;
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    param->Data = state->FormParameter;
    own->OnSetFactorySystem(this);
    own->Initialize(param);
    own->OnSetBounds(JqSetRectOrigin(own->OnGetBounds(), own->OnGetWidgetOrigin()));
    own->Open();
    OnSetFocus(own);
    return own;
}

bool FactorySystem::IsInFactoryMode() {
    auto* w = MainApp::TheWrapper();
    return w && IsLetter(w->OnGetFactoryMode(), "M");
}

bool FactorySystem::IsInServiceMode() {
    auto* w = MainApp::TheWrapper();
    return w && IsLetter(w->OnGetFactoryMode(), "S");
}

void FactorySystem::SetIndicatorManaged(bool add) {
    OnSetManageWidget(false);
    if (add)
        Add(Indicator_, 0);
    else
        Remove(Indicator_);
    OnSetManageWidget(true);
}

void FactorySystem::ShowModeIndicator(XString caption) {
    if (!Indicator_) {
        Indicator_ = JqNew<ModeIndicator>();
        Indicator_->OnSetBounds(JqSetRectOrigin(Indicator_->OnGetBounds(), Indicator_->OnGetWidgetOrigin()));
        SetIndicatorManaged(true);
    }
    Indicator_->OnSetCaption(caption);
    if (auto* w = MainApp::TheWrapper())
        w->OnSetFactoryMode(caption);
}

void FactorySystem::RemoveModeIndicator() {
    if (Indicator_) {
        SetIndicatorManaged(false);
        Indicator_ = nullptr;
    }
    if (auto* w = MainApp::TheWrapper())
        w->OnSetFactoryMode(nullptr);
}

void FactorySystem::PostHandleEvent(Core::Event* event, int32_t seconds) {
    PostedEvent_ = event;
    PostTimer_.OnSetBegin(seconds * 1000);
    PostTimer_.OnSetEnabled(false);
    PostTimer_.OnSetEnabled(true);
}

void FactorySystem::HandlePostEvent(XObject*) {
    if (Core::Event* e = PostedEvent_) {
        PostedEvent_ = nullptr;
        HandleEvent(e);
    }
}

XObject* FactorySystem::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        auto* hgl = JqCast<Events::HGL_EVENT_KEY>(key);
        if (key->Code != Core::KeyCode::Menu || !hgl || hgl->KeySource != 1)
            return nullptr;
        auto* w = MainApp::TheWrapper();
        if (w && w->GetKeyHeld(TheSettings().serviceHoldKey))
            ShowModeIndicator(JqNewStringAnsi("S"));
        if (IsInServiceMode()) {
            ClearAll();
            OpenForm(&AdjustmentMenu::JqClass);
        }
        return this;
    }
    auto* command = JqCast<Events::HGL_EVENT_FACTORY_COMMAND>(event);
    if (!command)
        return nullptr;
    JqTrace("%s%i%$%i%s", u"Factory Command handled by Factory System", command->Kind, command->Class,
            command->Value, static_cast<XString>(command->Text));
    switch (command->Kind) {
    case FACTORY_COMMAND_DISPLAY_MENU:
        ClearAll();
        DisplayResultMenu(command->Class, command->Value + 1);
        return nullptr;
    case FACTORY_COMMAND_DISPLAY_VALUE:
        ClearAll();
        if (auto* v = JqCast<ValueDisplay>(OpenForm(&ValueDisplay::JqClass))) {
            v->OnSetFacName(command->Text);
            v->OnSetFacValue(command->Value);
        }
        return this;
    case FACTORY_COMMAND_RAW:
        return ProcessFacRawCommand(uint32_t(command->Value));
    case FACTORY_COMMAND_DISPLAY_MESSAGE:
        HandleMessageCommand(command);
        return nullptr;
    default:
        return this;
    }
}

void FactorySystem::HandleMessageCommand(Core::Event* event) {
    auto* command = static_cast<Events::HGL_EVENT_FACTORY_COMMAND*>(event);
    const uint32_t w = uint32_t(command->Value);
    if (const uint32_t delay = w & MESSAGE_PARAM_POST_TIME) {
        command->Value = int32_t(w & ~MESSAGE_PARAM_POST_TIME);
        PostHandleEvent(command, int32_t(delay));
        return;
    }
    const bool touchKey = (w & MESSAGE_PARAM_TYPE) == MESSAGE_PARAM_TYPE_TOUCH_KEY;
    if (touchKey && !IsInFactoryMode())
        return;
    if (command->Class != &SmallMessage::JqClass && command->Class != &LargeMessage::JqClass)
        return;
    if (!touchKey)
        ClearAll();
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = int32_t(w);
    p->Text = command->Text;
    ChangeState(SubSystem::NewState(command->Class, p));
}

} // namespace FactorySystem
