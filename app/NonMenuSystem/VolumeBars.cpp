#include "app/NonMenuSystem/VolumeBars.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using NonMenuVolumeMuteBar = NonMenuSystem::VolumeMuteBar;
using NonMenuCommonVolumeBar = NonMenuSystem::CommonVolumeBar;
using NonMenuCommonMuteBar = NonMenuSystem::CommonMuteBar;
using NonMenuAmplifierVolumeBar = NonMenuSystem::AmplifierVolumeBar;
using NonMenuAmplifierMuteBar = NonMenuSystem::AmplifierMuteBar;
JQ_CLASS_TABLE(NonMenuVolumeMuteBar, "NonMenuSystem::VolumeMuteBar")
JQ_CLASS_TABLE(NonMenuCommonVolumeBar, "NonMenuSystem::CommonVolumeBar")
JQ_CLASS_TABLE(NonMenuCommonMuteBar, "NonMenuSystem::CommonMuteBar")
JQ_CLASS_TABLE(NonMenuAmplifierVolumeBar, "NonMenuSystem::AmplifierVolumeBar")
JQ_CLASS_TABLE(NonMenuAmplifierMuteBar, "NonMenuSystem::AmplifierMuteBar")

namespace NonMenuSystem {

namespace {

constexpr int32_t kBarTimeOut = 2000;
constexpr int32_t kVolumeOption = 0x02000004;
constexpr int32_t kMuteOption = 0x02000012;
constexpr int32_t kAmplifierVolumeOption = int32_t(0x82000004);
constexpr int32_t kAmplifierMuteOption = int32_t(0x82000005);

Resources::Bitmap* Bmp(const XResourceVariant& v) {
    return JqLoadResource<Resources::Bitmap>(&v);
}
Resources::Font* Fnt(const XResourceVariant& v) {
    return JqLoadResource<Resources::Font>(&v);
}
bool IsVolumeKey(int32_t code) {
    return code == Core::KeyCode::VolumeUp || code == Core::KeyCode::VolumeDown;
}
Core::KeyEvent* DownKey(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    return key && key->Down ? key : nullptr;
}
void CentredImage(Views::Image& v, XRect r, const XResourceVariant& bmp) {
    v.OnSetBounds(r);
    v.OnSetBitmap(Bmp(bmp));
    v.OnSetAlignV(1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// VolumeMuteBar

VolumeMuteBar::VolumeMuteBar(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 387, 54));
    OnSetTimeOutValue(kBarTimeOut);
    OnSetOnTimeOut(JqSlot<&WidgetClass::Exit>(this));
    OnSetLayer(0x100);
    OnSetWinID(WinIDs::WIN_ID_VolumeBar);
    FrameView()->OnSetBitmap(Bmp(Bitmaps::VolumeBarBackground));
    FrameView()->OnSetVisible(false);
    CaptionText()->OnSetAlignH(0);
}

void VolumeMuteBar::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    OnSetOptionType(OptionType_);
}

XObject* VolumeMuteBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event))
        if (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::Exit ||
            key->Code == Core::KeyCode::CloseAll) {
            JqSignal(JqSlot<&WidgetClass::Exit>(this), this);
            return this;
        }
    return RDXWidgetClass::HandleEvent(event);
}

void VolumeMuteBar::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    // The bars have a caption but no caption row.
    CaptionText()->OnSetVisible(true);
    Divider()->OnSetVisible(false);
}

bool VolumeMuteBar::PassToController(Core::Event* event) {
    NonMenuSystem* owner = OnGetNonMenuSystem();
    if (!owner)
        return false;
    owner->HandleEvent(event);
    return true;
}

int32_t VolumeMuteBar::LayoutRow(Views::Image* icon, int32_t iconLeft, int32_t captionWidth) {
    const int32_t h = JqGetRectH(OnGetBounds());
    const XRect i = icon->OnGetBounds();
    const int32_t iw = JqGetRectW(i), ih = JqGetRectH(i);
    icon->OnSetBounds(JqNewRect(iconLeft, (h - ih) / 2, iconLeft + iw, (h - ih) / 2 + ih));
    const int32_t x = iconLeft + iw + 8;
    Views::Text* caption = CaptionText();
    caption->OnSetBounds(JqNewRect(x, 0, x + captionWidth, h));
    if (caption->OnGetAutoSize() && JqGetStringLength(caption->OnGetString()))
        caption->AdjustBounds();
    return caption->OnGetBounds().X2;
}

// ---------------------------------------------------------------------------------------------
// CommonVolumeBar

CommonVolumeBar::CommonVolumeBar(XObject* owner, intptr_t arg) : VolumeMuteBar(owner, arg) {
    Add(&icon, 0);
    Add(&value, 0);
    Add(&slider, 0);
    slider.OnSetIncreaseKey(Core::KeyCode::VolumeUp);
    slider.OnSetDecreaseKey(Core::KeyCode::VolumeDown);
    slider.OnSetOnValueChanged(JqSlot<&CommonVolumeBar::DoVolumeChanged>(this));
    slider.OnSetBounds(JqNewRect(0, 0, 200, 12));
    value.OnSetFont(Fnt(Fonts::LargeFont));
    value.OnSetColor(Colors::White);
    value.OnSetAlignH(2);
    value.OnSetAlignV(1);
    value.OnSetString(JqNewStringAnsi("0"));
    CentredImage(icon, JqNewRect(10, 10, 42, 42), Bitmaps::VolumeBarImage);
    CaptionText()->OnSetFont(Fnt(Fonts::FocusedButton));
    CaptionText()->OnSetColor(Colors::QuenbarMenuTextFocused);
    CaptionText()->OnSetAutoSize(true);
    OnSetBounds(JqNewRect(0, 0, 430, 54));
    OnSetWidgetOrigin(XPoint{265, 460});
    FrameView()->OnSetVisible(true);
    OnSetOptionType(kVolumeOption);
}

void CommonVolumeBar::Mark() {
    JqMarkObject(&slider);
    JqMarkObject(&value);
    JqMarkObject(&icon);
    VolumeMuteBar::Mark();
}

void CommonVolumeBar::OnSetOptionType(int32_t id) {
    VolumeMuteBar::OnSetOptionType(id);
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(id);
    if (!option)
        return;
    option->Initialize(this);
    option->GetData(this);
    auto* courier = JqCast<OptionDatabase::SliderCourier>(option->Courier);
    if (!courier)
        return;
    OnSetCaption(option->OnGetName());
    slider.OnSetMax(courier->OnGetMax());
    slider.OnSetMin(courier->OnGetMin());
    slider.OnSetStep(courier->OnGetStep());
    // The raw value, not an index: the volume is its own scale.
    slider.OnSetValue(courier->OnGetValue());
    value.OnSetString(JqNewStringInt(courier->OnGetValue(), 0));
}

void CommonVolumeBar::DoVolumeChanged(XObject*) {
    RestartTimeOut();
    value.OnSetString(JqNewStringInt(slider.OnGetValue(), 0));
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType());
    if (!option)
        return;
    const XRef ref = option->OnGetRefValue();
    if (ref.Object)
        JqOnSetInt32(ref, slider.OnGetValue());
}

XObject* CommonVolumeBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event)) {
        if (IsVolumeKey(key->Code)) {
            slider.HandleEvent(key);
            RestartTimeOut();
            return this;
        }
        if (key->Code == Core::KeyCode::Mute) {
            if (!PassToController(key))
                RestartTimeOut();
            return this;
        }
    }
    return VolumeMuteBar::HandleEvent(event);
}

void CommonVolumeBar::Refresh(XObject* sender) {
    VolumeMuteBar::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    // The caption sizes itself to its text; the value follows it.
    const int32_t vx = LayoutRow(&icon, 12, 94) + 2;
    value.OnSetBounds(JqNewRect(vx, 0, vx + 48, size.Y));
    const int32_t sx = vx + 48 + 12, sy = (size.Y - 12) / 2;
    slider.OnSetBounds(JqNewRect(sx, sy, std::max(sx, size.X - 24), sy + 12));
}

// ---------------------------------------------------------------------------------------------
// Mute bars

XString MuteChoice::Load(int32_t optionId, XObject* sender) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(optionId);
    if (!option)
        return nullptr;
    OptionDatabase::OptionCourier* courier = OptionDatabase::ReadChoice(option, sender);
    num = option->OnGetNum();
    index = option->Index;
    return courier ? XString(courier->Text) : nullptr;
}

namespace {
// The caption text of a mute bar's current choice.
void ShowChoice(VolumeMuteBar* bar, XString text) {
    if (text)
        bar->OnSetCaption(text);
}
// The courier text of an option's choice after Index was set.
XString ChoiceText(OptionDatabase::OptionDataClass* option, XObject* sender) {
    option->GetData(sender);
    auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
    return courier ? XString(courier->Text) : nullptr;
}
} // namespace

CommonMuteBar::CommonMuteBar(XObject* owner, intptr_t arg) : VolumeMuteBar(owner, arg) {
    Add(&image, 0);
    CentredImage(image, JqNewRect(7, 0, 53, 43), Bitmaps::FullMuteImage);
    OnSetCaption(JqGetVariantOfString(&Strings::SID_MUTE_FULL));
    CaptionText()->OnSetFont(Fnt(Fonts::ExtraLargeFont));
    CaptionText()->OnSetColor(Colors::QuenbarMenuTextFocused);
    OnSetBounds(JqNewRect(0, 0, 160, 54));
    OnSetWidgetOrigin(XPoint{400, 460});
    OnSetWinID(WinIDs::WIN_ID_MuteBar);
    FrameView()->OnSetVisible(true);
    OnSetOptionType(kMuteOption);
}

void CommonMuteBar::OnSetOptionType(int32_t id) {
    VolumeMuteBar::OnSetOptionType(id);
    ShowChoice(this, mute_.Load(id, this));
    if (mute_.index == 1)
        image.OnSetBitmap(Bmp(Bitmaps::HalfMuteImage));
    else if (mute_.index == 2)
        image.OnSetBitmap(Bmp(Bitmaps::FullMuteImage));
}

void CommonMuteBar::ToggleMute() {
    mute_.index = mute_.Next();
    if (OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType())) {
        OptionDatabase::WriteIndex(option, mute_.index, this);
        ShowChoice(this, ChoiceText(option, this));
    }
    image.OnSetBitmap(Bmp(Bitmaps::FullMuteImage));
    if (mute_.index == 0)
        Close();
}

AmplifierMuteBar::AmplifierMuteBar(XObject* owner, intptr_t arg) : VolumeMuteBar(owner, arg) {
    Add(&image, 0);
    CentredImage(image, JqNewRect(7, 0, 53, 43), Bitmaps::FullMuteImage);
    OnSetCaption(JqGetVariantOfString(&Strings::SID_AMPLIFIER_MUTE));
    OnSetBounds(JqNewRect(0, 0, 228, 40));
    OnSetWidgetOrigin(XPoint{704, 498});
    OnSetWinID(WinIDs::WIN_ID_MuteBar);
    OnSetOptionType(kAmplifierMuteOption);
}

void AmplifierMuteBar::OnSetOptionType(int32_t id) {
    VolumeMuteBar::OnSetOptionType(id);
    ShowChoice(this, mute_.Load(id, this));
}

void AmplifierMuteBar::ToggleMute() {
    mute_.index = mute_.Next();
    // The amplifier mutes itself over HDMI-CEC: only the shown choice changes here.
    if (OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(OnGetOptionType())) {
        option->Index = mute_.index;
        ShowChoice(this, ChoiceText(option, this));
    }
    if (mute_.index == 1)
        image.OnSetBitmap(Bmp(Bitmaps::FullMuteImage));
    if (mute_.index == 0)
        Close();
}

#define TV_MUTE_BAR_COMMON(Class)                                                                            \
    void Class::Mark() {                                                                                     \
        JqMarkObject(&image);                                                                                \
        VolumeMuteBar::Mark();                                                                               \
    }                                                                                                        \
    XObject* Class::HandleEvent(Core::Event* event) {                                                        \
        if (Core::KeyEvent* key = DownKey(event)) {                                                          \
            if (IsVolumeKey(key->Code)) {                                                                    \
                if (!PassToController(key))                                                                  \
                    RestartTimeOut();                                                                        \
                return this;                                                                                 \
            }                                                                                                \
            if (key->Code == Core::KeyCode::Mute) {                                                          \
                ToggleMute();                                                                                \
                RestartTimeOut();                                                                            \
                return this;                                                                                 \
            }                                                                                                \
        }                                                                                                    \
        return VolumeMuteBar::HandleEvent(event);                                                            \
    }                                                                                                        \
    void Class::Refresh(XObject* sender) {                                                                   \
        VolumeMuteBar::Refresh(sender);                                                                      \
        LayoutRow(&image, 7,                                                                                 \
                  std::max(0, JqGetRectW(OnGetBounds()) - 7 - JqGetRectW(image.OnGetBounds()) - 16));        \
    }
TV_MUTE_BAR_COMMON(CommonMuteBar)
TV_MUTE_BAR_COMMON(AmplifierMuteBar)
#undef TV_MUTE_BAR_COMMON

// ---------------------------------------------------------------------------------------------
// AmplifierVolumeBar

AmplifierVolumeBar::AmplifierVolumeBar(XObject* owner, intptr_t arg) : VolumeMuteBar(owner, arg) {
    Add(&icon, 0);
    Add(&direction, 0);
    CentredImage(icon, JqNewRect(7, 10, 39, 42), Bitmaps::VolumeBarImage);
    direction.OnSetBounds(JqNewRect(180, 0, 210, 20));
    direction.OnSetBitmap(Bmp(Bitmaps::AmplifierVolumePlus));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_AMPLIFIER_VOLUME));
    // Wider than the set's, its right edge where the set's is, so that the caption fits.
    OnSetBounds(JqNewRect(0, 0, 280, 40));
    OnSetWidgetOrigin(XPoint{652, 498});
    OnSetWinID(WinIDs::WIN_ID_VolumeBar);
    OnSetOptionType(kAmplifierVolumeOption);
}

void AmplifierVolumeBar::Mark() {
    JqMarkObject(&icon);
    JqMarkObject(&direction);
    VolumeMuteBar::Mark();
}

XObject* AmplifierVolumeBar::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = DownKey(event)) {
        if (IsVolumeKey(key->Code)) {
            // The amplifier sets its volume over HDMI-CEC; the bar only shows the direction.
            direction.OnSetBitmap(Bmp(key->Code == Core::KeyCode::VolumeUp ? Bitmaps::AmplifierVolumePlus
                                                                           : Bitmaps::AmplifierVolumeMinus));
            RestartTimeOut();
            return this;
        }
        if (key->Code == Core::KeyCode::Mute) {
            if (!PassToController(key))
                RestartTimeOut();
            return this;
        }
    }
    return VolumeMuteBar::HandleEvent(event);
}

void AmplifierVolumeBar::Refresh(XObject* sender) {
    VolumeMuteBar::Refresh(sender);
    // The caption takes the width the direction image leaves.
    const XRect d = direction.OnGetBounds();
    const int32_t captionWidth =
        JqGetRectW(OnGetBounds()) - 7 - JqGetRectW(icon.OnGetBounds()) - 8 - 4 - JqGetRectW(d) - 7;
    const int32_t right = LayoutRow(&icon, 7, std::max(0, captionWidth));
    const int32_t h = JqGetRectH(OnGetBounds());
    direction.OnSetBounds(JqNewRect(right + 4, (h - JqGetRectH(d)) / 2, right + 4 + JqGetRectW(d),
                                    (h - JqGetRectH(d)) / 2 + JqGetRectH(d)));
}

} // namespace NonMenuSystem
