/*
 * Binds three neighbouring slider options of one base colour to three buttons and writes a new
 * value back on every step. The launch parameter carries the colour's hue option id; the bar's
 * Initialize passes it to OnSetOptionType, which sets the name and swatch and gives each item its
 * own id. An item then handles Up and Down alone: it steps and clamps its value, stores it through
 * the option and signals the bar to restart the timeout. Left and Right stay with the bar, which
 * moves the focus round the three items.
 */
#include "app/NonMenuSystem/BaseColor.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/ColourPages.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

#include <algorithm>

using NonMenuSystem_BaseColorAdjustItem = NonMenuSystem::BaseColorAdjustItem;
JQ_CLASS_TABLE(NonMenuSystem_BaseColorAdjustItem, "NonMenuSystem::BaseColorAdjustItem")
using NonMenuSystem_BaseColorAdjustmentBar = NonMenuSystem::BaseColorAdjustmentBar;
JQ_CLASS_TABLE(NonMenuSystem_BaseColorAdjustmentBar, "NonMenuSystem::BaseColorAdjustmentBar")

namespace NonMenuSystem {

using namespace Parts;

namespace {

// Each colour takes three consecutive ids from here, in the order hue, saturation, brightness;
// green's hue is 0x87000003 and its brightness 0x87000005.
constexpr uint32_t kFirstColourOption = 0x87000000;
constexpr uint32_t kLastHueOffset = 15;    // cyan: its hue, saturation and brightness end the module
constexpr uint32_t kHelpMask = 0x10000024; // left-right, up-down, short bar

// The swatch colour by the hue option's offset from the first colour.
struct SwatchColour {
    uint32_t offset;
    XColor color;
};
// The offsets step by three because only hue ids are listed; the last entry has to agree with
// kLastHueOffset.
constexpr SwatchColour kSwatches[] = {{0, Colors::Red},    {3, Colors::Green},    {6, Colors::Blue},
                                      {9, Colors::Yellow}, {12, Colors::Magenta}, {15, Colors::Cyan}};

// Null when the id is unknown or the option's courier is no slider. The courier is fetched last,
// after Initialize and GetData have run on the option.
OptionDatabase::SliderCourier* ReadSliderOf(int32_t id, XObject* sender) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(id);
    if (!option)
        return nullptr;
    option->Initialize(sender);
    option->GetData(sender);
    return JqCast<OptionDatabase::SliderCourier>(option->Courier);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// BaseColorAdjustItem

BaseColorAdjustItem::BaseColorAdjustItem(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 100, 37));
    // The text and bounds set here are placeholders: OnSetOptionType brings the real value, and
    // the bar places each item in its own column.
    OnSetText(JqNewStringAnsi("+1"));
    upArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::BaseColorAdjustUpArrow));
    upArrow_.OnSetBounds(JqNewRect(40, 0, 50, 25));
    // Both arrows start hidden because HandleFocus shows them only on the item that has the focus.
    upArrow_.OnSetVisible(false);
    downArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::BaseColorAdjustDownArrow));
    downArrow_.OnSetBounds(JqNewRect(57, 28, 63, 32));
    downArrow_.OnSetVisible(false);
    Add(&upArrow_, 0);
    Add(&downArrow_, 0);
}

void BaseColorAdjustItem::Mark() {
    JqMarkSlot(OnResetTimeout);
    SkinBin::Button::Mark();
}

void BaseColorAdjustItem::OnSetOptionType(int32_t id) {
    OptionType_ = id;
    // Range and step have to be stored before OnSetValue, which clamps against them: under the
    // default range of 0 to 100 a stored -20 would turn into 0. If no slider is found, the old
    // range and text stay.
    if (OptionDatabase::SliderCourier* c = ReadSliderOf(id, this)) {
        Max = c->OnGetMax();
        Min = c->OnGetMin();
        Step = c->OnGetStep();
        OnSetValue(c->OnGetValue());
    }
}

void BaseColorAdjustItem::OnSetValue(int32_t v) {
    // std::clamp requires a lower bound no greater than the upper one. The inner min ensures that:
    // Min 10 with Max 5 clamps to 5.
    Value_ = std::clamp(v, std::min(Min, Max), Max);
    XString text = JqNewStringInt(Value_, 0);
    // A value of 3 reads "+3"; zero and negative values get no prefix here.
    if (Value_ >= 1)
        text = JqConcatString(JqNewStringAnsi("+"), text);
    OnSetText(text);
}

void BaseColorAdjustItem::ChangeValue() {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OptionType_);
    if (option && option->OnGetRefValue().Object)
        JqOnSetInt32(option->OnGetRefValue(), Value_);
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->MarkOptionChange(OptionType_);
}

XObject* BaseColorAdjustItem::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event);
        key && (key->Code == Core::KeyCode::Up || key->Code == Core::KeyCode::Down)) {
        // The step may pass a limit since OnSetValue clamps: 98 with Step 5 and Max 100 gives 103,
        // stored as 100. At the limit the same value is written again, and the timeout still
        // restarts.
        OnSetValue(key->Code == Core::KeyCode::Up ? Value_ + Step : Value_ - Step);
        ChangeValue();
        JqSignal(OnResetTimeout, this);
        return this;
    }
    return SkinBin::Button::HandleEvent(event);
}

void BaseColorAdjustItem::HandleFocus(bool focused) {
    SkinBin::Button::HandleFocus(focused);
    upArrow_.OnSetVisible(focused);
    downArrow_.OnSetVisible(focused);
}

// The caption's bounds are relative to the item, hence the origin 0, 0. They are set after the
// base class's refresh so that this layout is the one that stands.
void BaseColorAdjustItem::Refresh(XObject* sender) {
    SkinBin::Button::Refresh(sender);
    const XRect r = OnGetBounds();
    CaptionView()->OnSetBounds(JqNewRect(0, 0, JqGetRectW(r), JqGetRectH(r)));
}

// ---------------------------------------------------------------------------------------------
// BaseColorAdjustmentBar

BaseColorAdjustmentBar::BaseColorAdjustmentBar(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    OnSetLayer(0x40);
    OnSetBounds(JqNewRect(0, 0, 540, 80));
    OnSetWidgetOrigin(XPoint{5, 455});
    OnSetWinID(WinIDs::WIN_ID_BaseColorAdjustmentBar);
    OnSetPrevState(&MenuSystem::BaseColorAdjustmentMenu::JqClass);
    // A timeout leaves by way of EnterPrevState, with the colour adjustment menu set above as the
    // state to return to.
    OnSetOnTimeOut(JqSlot<&WidgetClass::EnterPrevState>(this));
    SetText(&name_, JqNewRect(60, 44, 120, 66), JqGetVariantOfString(&Strings::SID_RED),
            Colors::StandardTextColor);
    name_.OnSetAutoSize(true);
    swatch_.OnSetBounds(JqNewRect(20, 38, 50, 68));
    swatch_.OnSetColor(Colors::Red);
    // Same rectangle as the swatch, so that the line runs along its edge; move both together.
    swatchFrame_.OnSetBounds(JqNewRect(20, 38, 50, 68));
    swatchFrame_.OnSetWidth(1);
    swatchFrame_.OnSetColor(Colors::StandardTextColor);
    // The order must match Item(0) to Item(2) and the order of the option ids, because only the
    // index ties a label to its value.
    const XStringVariant* labels[3] = {&Strings::SID_HUE, &Strings::SID_SATURATION, &Strings::SID_BRIGHTNESS};
    const XRect labelRects[3] = {JqNewRect(236, 13, 263, 35), JqNewRect(324, 13, 397, 35),
                                 JqNewRect(433, 13, 506, 35)};
    for (int32_t i = 0; i < 3; ++i) {
        SetText(&labels_[i], labelRects[i], JqGetVariantOfString(labels[i]), Colors::DialogInfoTextColor);
        labels_[i].OnSetAutoSize(true); // a longer translation is not cut off
    }
    for (Core::View* v : {static_cast<Core::View*>(&name_), static_cast<Core::View*>(&swatch_),
                          static_cast<Core::View*>(&swatchFrame_), static_cast<Core::View*>(&labels_[0]),
                          static_cast<Core::View*>(&labels_[1]), static_cast<Core::View*>(&labels_[2])})
        Add(v, 0);
    const XRect itemRects[3] = {JqNewRect(200, 35, 300, 72), JqNewRect(310, 35, 410, 72),
                                JqNewRect(420, 35, 520, 72)};
    for (int32_t i = 0; i < 3; ++i) {
        Item(i)->OnSetBounds(itemRects[i]);
        Item(i)->OnResetTimeout = JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this);
        Add(Item(i), 0);
    }
    OnSetFocus(&hue_);
}

// A view added to the panel needs an entry here as well as in the constructor's Add calls.
void BaseColorAdjustmentBar::Mark() {
    for (Core::View* v : {static_cast<Core::View*>(&name_), static_cast<Core::View*>(&swatch_),
                          static_cast<Core::View*>(&swatchFrame_), static_cast<Core::View*>(&labels_[0]),
                          static_cast<Core::View*>(&labels_[1]), static_cast<Core::View*>(&labels_[2]),
                          static_cast<Core::View*>(&hue_), static_cast<Core::View*>(&saturation_),
                          static_cast<Core::View*>(&brightness_)})
        JqMarkObject(v);
    BorderWidgetClass::Mark();
}

void BaseColorAdjustmentBar::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    // Without a parameter, or with data of another type, no option is bound, but the help bar is
    // still updated.
    if (auto* v = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetOptionType(v->Value);
    if (NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(int32_t(kHelpMask), HelpTexts({&Strings::SID_SELECT, &Strings::SID_ADJUST}));
}

void BaseColorAdjustmentBar::OnSetOptionType(int32_t id) {
    // Only a colour's options are the panel's: another launch value binds nothing.
    const uint32_t offset = uint32_t(id) - kFirstColourOption;
    // The subtraction is unsigned, so an id below the first colour wraps to a huge offset and this
    // one test rejects both sides: 0x86FFFFFF gives 0xFFFFFFFF.
    if (offset > kLastHueOffset)
        return;
    OptionType_ = id;
    if (OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(id))
        if (ReadSliderOf(id, this))
            name_.OnSetString(option->OnGetName());
    for (const SwatchColour& s : kSwatches)
        if (offset == s.offset)
            swatch_.OnSetColor(s.color);
    // For green's hue, offset 3, the items take offsets 3, 4 and 5.
    for (int32_t i = 0; i < 3; ++i)
        Item(i)->OnSetOptionType(id + i);
}

XObject* BaseColorAdjustmentBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event);
        key && (key->Code == Core::KeyCode::Ok || key->Code == Core::KeyCode::Left ||
                key->Code == Core::KeyCode::Right)) {
        // Ok moves nothing but counts as activity and is consumed. Adding 2 modulo 3 steps left
        // without a negative index: from hue, 0, Left goes to 2, brightness. If no item has the
        // focus, the step starts from hue.
        int32_t at = 0;
        for (int32_t i = 0; i < 3; ++i)
            if (OnGetFocus() == Item(i))
                at = i;
        if (key->Code == Core::KeyCode::Left)
            OnSetFocus(Item((at + 2) % 3));
        else if (key->Code == Core::KeyCode::Right)
            OnSetFocus(Item((at + 1) % 3));
        RestartTimeOut();
        return this;
    }
    return BorderWidgetClass::HandleEvent(event);
}

} // namespace NonMenuSystem
