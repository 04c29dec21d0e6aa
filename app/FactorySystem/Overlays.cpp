#include "app/FactorySystem/Overlays.h"

#include "app/Resources/Colors.h"
#include "app/Common/Events.h"
#include "app/FactorySystem/FactorySystem.h"
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Font.h"

using WidgetClass_t = ::FactorySystem::WidgetClass;
JQ_CLASS_TABLE(WidgetClass_t, "FactorySystem::WidgetClass")
using ModeIndicator_t = ::FactorySystem::ModeIndicator;
JQ_CLASS_TABLE(ModeIndicator_t, "FactorySystem::ModeIndicator")
using ValueDisplay_t = ::FactorySystem::ValueDisplay;
JQ_CLASS_TABLE(ValueDisplay_t, "FactorySystem::ValueDisplay")
using SmallMessage_t = ::FactorySystem::SmallMessage;
JQ_CLASS_TABLE(SmallMessage_t, "FactorySystem::SmallMessage")
using LargeMessage_t = ::FactorySystem::LargeMessage;
JQ_CLASS_TABLE(LargeMessage_t, "FactorySystem::LargeMessage")
using AdjustmentMenu_t = ::FactorySystem::AdjustmentMenu;
JQ_CLASS_TABLE(AdjustmentMenu_t, "FactorySystem::AdjustmentMenu")
using DetectLightSensor_t = ::FactorySystem::DetectLightSensor;
JQ_CLASS_TABLE(DetectLightSensor_t, "FactorySystem::DetectLightSensor")

namespace FactorySystem {

namespace {

constexpr int32_t kLayer = 0x1000;
constexpr int32_t kTouchKeyLayer = 0x4000;
constexpr int32_t kTimeOut = 10000;

// The message colours by the 4-bit fields of the factory message word.
constexpr XColor kMessageColors[8] = {Colors::White,  Colors::Red,     Colors::Green, Colors::Blue,
                                      Colors::Yellow, Colors::Magenta, Colors::Cyan,  Colors::Violet};

constexpr AdjustmentMenu::Item kItemRows[AdjustmentMenu::kItems] = {
    {"RCUT", 0x87000016}, {"GCUT", 0x87000017}, {"BCUT", 0x87000018}, {"RDRV", 0x87000019},
    {"GDRV", 0x8700001A}, {"BDRV", 0x8700001B}, {"BRTC", 0x87000012}, {"COLC", 0x87000013},
    {"UVTT", 0x87000014}, {"CNTX", 0x87000015}, {"MOID", AdjustmentMenu::kModelIdOption},
};

// The key of the factory reset chord on the model-id item.
constexpr int32_t kResetHoldKey = Core::KeyCode::Info;

XString Ansi(const char* s) {
    return JqNewStringAnsi(s);
}

bool FromFrontPanel(Core::KeyEvent* key) {
    auto* hgl = JqCast<Events::HGL_EVENT_KEY>(key);
    return hgl && hgl->KeySource == 1;
}

} // namespace

XString Dec2Hex(int32_t n) {
    if (n < 0 || n > 15)
        return Ansi("X");
    const char digit[2] = {"0123456789ABCDEF"[n], 0};
    return Ansi(digit);
}

XColor MessageColor(uint32_t index) {
    return index < 8 ? kMessageColors[index] : Colors::White;
}

// ---------------------------------------------------------------------------------------------
// WidgetClass

WidgetClass::WidgetClass(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    Add(&background_, 0);
    Add(&frame_, 0);
    background_.OnSetColor(Colors::MenuBgColor);
    background_.OnSetBounds(JqNewRect(0, 0, 200, 150));
    frame_.OnSetBounds(JqNewRect(0, 0, 200, 150));
    OnSetBounds(JqNewRect(0, 0, 200, 150));
    OnSetTimeOutValue(kTimeOut);
    OnSetLayer(kLayer);
    OnSetSubSystemClass(&FactorySystem::JqClass);
}

void WidgetClass::Mark() {
    JqMarkObject(&background_);
    JqMarkObject(&frame_);
    JqMarkObject(FactorySystem_);
    KeyRoutingForm::Mark();
}

void WidgetClass::OnSetBounds(XRect value) {
    const XPoint before = JqGetRectSize(OnGetBounds());
    KeyRoutingForm::OnSetBounds(value);
    if (JqCompPoint(before, JqGetRectSize(OnGetBounds())))
        JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void WidgetClass::Refresh(XObject*) {
    const XRect own = JqGetRectORect(OnGetBounds());
    background_.OnSetBounds(own);
    frame_.OnSetBounds(own);
}

void WidgetClass::DismissSlot(XObject*) {
    Close();
}

void WidgetClass::SetUpText(Views::Text* text, XRect bounds, const char* initial, uint32_t alignH, XColor color) {
    text->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    text->OnSetBounds(bounds);
    text->OnSetAlignH(alignH);
    text->OnSetAlignV(1);
    text->OnSetColor(color);
    text->OnSetString(Ansi(initial));
}

// ---------------------------------------------------------------------------------------------
// ModeIndicator

ModeIndicator::ModeIndicator(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&text_, 0);
    OnSetBounds(JqNewRect(0, 0, 32, 32));
    Refresh(this);
    OnSetWidgetOrigin({870, 32});
    OnSetWinID(WinIDs::WIN_ID_ModeIndicator);
    OnSetLayer(0x2000);
    SetUpText(&text_, JqNewRect(0, 0, 32, 32), "M", 1, Colors::StandardTextColor);
    Caption_ = text_.OnGetString();
}

void ModeIndicator::Mark() {
    JqMarkObject(&text_);
    WidgetClass::Mark();
}

void ModeIndicator::OnSetCaption(XString value) {
    Caption_ = value;
    text_.OnSetString(value);
}

// ---------------------------------------------------------------------------------------------
// ValueDisplay

ValueDisplay::ValueDisplay(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    struct Row {
        Views::Text* text;
        XRect bounds;
        const char* initial;
    };
    const Row rows[] = {
        {&name_, JqNewRect(10, 7, 55, 31), "Name"},       {&dataLabel_, JqNewRect(10, 32, 55, 56), "DATA"},
        {&bitsLabel_, JqNewRect(70, 32, 129, 56), "BINARY"}, {&hex_, JqNewRect(10, 60, 52, 84), "XXH"},
        {&bits_, JqNewRect(70, 60, 163, 84), "0000 0000"},
    };
    for (const Row& r : rows) {
        Add(r.text, 0);
        SetUpText(r.text, r.bounds, r.initial, 0, Colors::StandardTextColor);
        r.text->OnSetAutoSize(true);
    }
    OnSetBounds(JqNewRect(0, 0, 175, 87));
    Refresh(this);
    OnSetWidgetOrigin({32, 32});
    OnSetWinID(WinIDs::WIN_ID_ValueDisplay);
}

void ValueDisplay::Mark() {
    for (Views::Text* t : {&name_, &dataLabel_, &bitsLabel_, &hex_, &bits_})
        JqMarkObject(t);
    WidgetClass::Mark();
}

void ValueDisplay::OnSetFacName(XString value) {
    FacName_ = value;
    name_.OnSetString(value);
}

void ValueDisplay::OnSetFacValue(int32_t value) {
    FacValue_ = value;
    hex_.OnSetString(JqConcatString(JqConcatString(Dec2Hex((value & 255) >> 4), Dec2Hex(value & 15)), Ansi("H")));
    char bits[9] = {};
    for (int i = 0; i < 8; ++i)
        bits[i] = (value >> (7 - i)) & 1 ? '1' : '0';
    bits_.OnSetString(Ansi(bits));
}

// ---------------------------------------------------------------------------------------------
// SmallMessage, LargeMessage

SmallMessage::SmallMessage(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&text_, 0);
    SetUpText(&text_, JqNewRect(15, 0, 250, 60), "Message", 0, Colors::White);
    OnSetBounds(JqNewRect(0, 0, 250, 60));
    Refresh(this);
    OnSetWidgetOrigin({32, 460});
    OnSetWinID(WinIDs::WIN_ID_FactoryMessage);
    OnSetOnTimeOut(JqSlot<&WidgetClass::DismissSlot>(this));
}

void SmallMessage::Mark() {
    JqMarkObject(&text_);
    WidgetClass::Mark();
}

void SmallMessage::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr;
    if (!p)
        return;
    const uint32_t w = uint32_t(p->Value);
    text_.OnSetString(p->Text);
    if (const uint32_t t = (w & MESSAGE_PARAM_TIMEOUT) >> MESSAGE_PARAM_TIMEOUT_SHIFT) {
        OnSetTimeOutValue(int32_t(t) * 1000);
        SetTimeout(true);
        ResetTimeout(this);
    } else {
        // Opening switches it on again with the default value.
        SetTimeout(false);
    }
    if (const uint32_t f = (w & MESSAGE_PARAM_FG_COLOR) >> 8)
        text_.OnSetColor(MessageColor(f));
    if (const uint32_t b = (w & MESSAGE_PARAM_BG_COLOR) >> 12)
        Background()->OnSetColor(MessageColor(b));
    if ((w & MESSAGE_PARAM_TYPE) == MESSAGE_PARAM_TYPE_TOUCH_KEY)
        OnSetLayer(kTouchKeyLayer);
}

LargeMessage::LargeMessage(XObject* owner, intptr_t arg) : SmallMessage(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 470, 230));
    Refresh(this);
    OnSetWidgetOrigin({245, 155});
    MessageText()->OnSetBounds(JqNewRect(40, 20, 420, 200));
    MessageText()->OnSetAlignH(1);
}

// ---------------------------------------------------------------------------------------------
// AdjustmentMenu

const AdjustmentMenu::Item* AdjustmentMenu::Items() {
    return kItemRows;
}

AdjustmentMenu::AdjustmentMenu(XObject* owner, intptr_t arg) : ValueDisplay(owner, arg) {
    OnSetWinID(WinIDs::WIN_ID_AdjustmentMenu);
}

void AdjustmentMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    ValueDisplay::Initialize(param);
    OnSetFacName(Ansi(kItemRows[current_].name));
    SetOptionType(kItemRows[current_].option);
}

void AdjustmentMenu::SetOptionType(uint32_t id) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(id));
    if (!option)
        return;
    if (id == kModelIdOption) {
        option->Initialize(this);
        count_ = option->OnGetNum();
        if (XRef ref = option->OnGetRefValue(); ref.Object)
            option->Value = JqOnGetInt32(ref);
        OnSetFacValue(option->Value);
        option->Val2Id(this);
        choice_ = option->Index;
        return;
    }
    option->Initialize(this);
    option->GetData(this);
    auto* slider = JqCast<OptionDatabase::SliderCourier>(option->Courier);
    if (!slider)
        return;
    max_ = slider->OnGetMax();
    min_ = slider->OnGetMin();
    step_ = slider->OnGetStep();
    option->Value = slider->OnGetValue();
    option->Val2Id(this);
    OnSetFacValue(option->Index);
}

void AdjustmentMenu::ToggleType(bool next) {
    current_ = next ? (current_ + 1) % kItems : (current_ + kItems - 1) % kItems;
    OnSetFacName(Ansi(kItemRows[current_].name));
    SetOptionType(kItemRows[current_].option);
}

void AdjustmentMenu::ChangeValue(bool up) {
    const uint32_t id = kItemRows[current_].option;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(id));
    if (id == kModelIdOption) {
        if (up)
            choice_ = choice_ >= count_ - 1 ? 0 : choice_ + 1;
        else
            choice_ = choice_ <= 0 ? count_ - 1 : choice_ - 1;
        if (option && OptionDatabase::WriteIndex(option, choice_, this))
            OnSetFacValue(option->Value);
        return;
    }
    int32_t v = OnGetFacValue();
    v = up ? std::min(v + step_, max_) : std::max(v - step_, min_);
    // The display shows the slider position, not the written value.
    OnSetFacValue(v);
    if (option)
        OptionDatabase::WriteIndex(option, v, this);
}

XObject* AdjustmentMenu::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Menu:
        if (FromFrontPanel(key))
            Close();
        break;
    case Core::KeyCode::Digit9:
        if (FactorySystem* f = OnGetFactorySystem()) {
            SubSystem::State* s = SubSystem::NewState(&StatusCheck::JqClass);
            s->PrevClass = JqGetClass();
            f->ChangeState(s);
        }
        break;
    case Core::KeyCode::ChannelUp: {
        auto* w = MainApp::TheWrapper();
        if (FromFrontPanel(key) && kItemRows[current_].option == kModelIdOption && w && w->GetKeyHeld(kResetHoldKey)) {
            if (auto* root = JqCast<MainApp::Root>(GetRoot()))
                root->DispatchEvent(JqNew<Events::HGL_EVENT_FACTORY_RESET>());
        } else {
            ToggleType(true);
        }
        break;
    }
    case Core::KeyCode::ChannelDown:
        ToggleType(false);
        break;
    case Core::KeyCode::VolumeUp:
        ChangeValue(true);
        break;
    case Core::KeyCode::VolumeDown:
        ChangeValue(false);
        break;
    default: break;
    }
    return this;
}

// ---------------------------------------------------------------------------------------------
// DetectLightSensor

DetectLightSensor::DetectLightSensor(XObject* owner, intptr_t arg) : SmallMessage(owner, arg) {
    MessageText()->OnSetColor(Colors::StandardTextColor);
    OnSetOnTimeOut(XSlot{});
    poll_.OnSetBegin(1500);
    poll_.OnSetPeriod(0);
    poll_.OnSetOnTrigger(JqSlot<&DetectLightSensor::GetLightSensor>(this));
    poll_.OnSetEnabled(true);
}

void DetectLightSensor::Mark() {
    JqMarkObject(&poll_);
    SmallMessage::Mark();
}

void DetectLightSensor::Initialize(Primitives::KeyRoutingParameter* param) {
    SmallMessage::Initialize(param);
    if (auto* w = MainApp::TheWrapper(); w && !portOpen_) {
        w->OpenUART(1);
        portOpen_ = true;
    }
    Read();
}

void DetectLightSensor::Close() {
    // The poll stops with the screen: no reading goes to a port this screen has let go.
    poll_.OnSetEnabled(false);
    SmallMessage::Close();
    if (portOpen_) {
        portOpen_ = false;
        if (auto* w = MainApp::TheWrapper())
            w->OpenUART(0);
    }
}

void DetectLightSensor::GetLightSensor(XObject*) {
    poll_.OnSetEnabled(false);
    poll_.OnSetEnabled(true);
    Read();
}

void DetectLightSensor::OnSetLightSensor(int32_t value) {
    LightSensor_ = uint16_t(value & 0xFFFF);
    XString line = JqConcatString(Ansi("SEN: "), JqNewStringInt(LightSensor_, 0));
    MessageText()->OnSetString(line);
    if (auto* w = MainApp::TheWrapper())
        w->PrintJqString(line);
}

void DetectLightSensor::Read() {
    auto* w = MainApp::TheWrapper();
    int32_t value = 0;
    if (w && w->ReadLightSensor(&value)) {
        OnSetLightSensor(value);
        return;
    }
    // No reading: a marker, never a made-up number.
    XString line = Ansi("SEN: --");
    MessageText()->OnSetString(line);
    if (w)
        w->PrintJqString(line);
}

} // namespace FactorySystem
