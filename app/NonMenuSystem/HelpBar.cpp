#include "app/NonMenuSystem/HelpBar.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

#include <algorithm>
#include <vector>

using NonMenuHelpButton = NonMenuSystem::HelpButton;
using NonMenuHelpBar = NonMenuSystem::HelpBar;
JQ_CLASS_TABLE(NonMenuHelpButton, "NonMenuSystem::HelpButton")
JQ_CLASS_TABLE(NonMenuHelpBar, "NonMenuSystem::HelpBar")

namespace NonMenuSystem {

XString HelpTexts(std::initializer_list<XString> texts) {
    XString joined = nullptr;
    for (XString t : texts)
        joined = JqGetStringLength(joined) ? JqConcatString(JqConcatStringChar(joined, u','), t) : t;
    return joined;
}

namespace {
// The icon of each help key, by mask bit.
constexpr const XResourceVariant* kHelpIcons[20] = {
    &Bitmaps::HelpBarCursor,     &Bitmaps::HelpBarNum,       &Bitmaps::HelpBarLeftRight,
    &Bitmaps::HelpBarLeft,       &Bitmaps::HelpBarRight,     &Bitmaps::HelpBarUpDown,
    &Bitmaps::HelpBarUp,         &Bitmaps::HelpBarDown,      &Bitmaps::HelpBarUpDownLeftRight,
    &Bitmaps::HelpBarOk,         &Bitmaps::HelpBarQuick,     &Bitmaps::HelpBarPageUpDown,
    &Bitmaps::HelpBarRedBall,    &Bitmaps::HelpBarGreenBall, &Bitmaps::HelpBarYellowBall,
    &Bitmaps::HelpBarBlueBall,   &Bitmaps::HelpBarPageLeftRight, &Bitmaps::HelpBarRecord,
    &Bitmaps::HelpBarReturn,     &Bitmaps::HelpBarExit,
};
constexpr uint32_t kShortBarBit = 1u << 28;

// The room between a help row's text box and the next icon, the least it gets in a row too long
// for its panel, and the least between an icon and its own text there.
constexpr int32_t kHelpRowGap = 10;
constexpr int32_t kHelpRowLeastGap = 4;
constexpr int32_t kTightTextGap = 4;

} // namespace

// ---------------------------------------------------------------------------------------------
// HelpButton

HelpButton::HelpButton(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 60, 37));
    FrameView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(false);
    // The same font and colour in every state of the button.
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    OnSetDisabled_TextFont(font);
    OnSetDefault_TextFont(font);
    OnSetNonfocused_TextFont(font);
    OnSetFocused_TextFont(font);
    OnSetDisabled_TextColor(Colors::White);
    OnSetDefault_TextColor(Colors::White);
    OnSetNonfocused_TextColor(Colors::White);
    OnSetFocused_TextColor(Colors::White);
    CaptionView()->OnSetFont(font);
    CaptionView()->OnSetColor(Colors::White);
    CaptionView()->OnSetAlignH(0);
    CaptionView()->OnSetAutoSize(true);
    IconView()->OnSetAlignV(1);
    OnSetIcon(JqLoadResource<Resources::Bitmap>(&Bitmaps::HelpBarOk));
    OnSetText(JqGetVariantOfString(&Strings::SID_ENTER));
}

// The icon is the key's own in every state.
void HelpButton::RefreshCtrlState(uint16_t state) {
    Button::RefreshCtrlState(state);
}

void HelpButton::FitWidth() {
    Resources::Font* font = OnGetNonfocused_TextFont();
    const int32_t text = font ? font->GetTextWidth(OnGetText(), 0, 0) : 0;
    Resources::Bitmap* icon = OnGetIcon();
    const int32_t iconW = icon ? icon->OnGetFrameSize().X : 0;
    OnSetBounds(JqSetRectW(OnGetBounds(), iconW + text + 3));
}

void HelpButton::OnSetIcon(Resources::Bitmap* value) {
    IconButton::OnSetIcon(value);
    const XPoint size = value ? value->OnGetFrameSize() : XPoint{};
    IconView()->OnSetBounds(JqSetRectSize(IconView()->OnGetBounds(), size));
    FitWidth();
}

void HelpButton::OnSetText(XString value) {
    IconButton::OnSetText(value);
    FitWidth();
}

void HelpButton::Refresh(XObject* sender) {
    Button::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    const XPoint icon = JqGetRectSize(IconView()->OnGetBounds());
    IconView()->OnSetBounds(JqNewRect(0, (size.Y - icon.Y) / 2, icon.X, (size.Y - icon.Y) / 2 + icon.Y));
    CaptionView()->OnSetAutoSize(false);
    CaptionView()->OnSetAlignV(1);
    CaptionView()->OnSetBounds(JqNewRect(icon.X + 3, 4, size.X, size.Y));
}

// ---------------------------------------------------------------------------------------------
// HelpBar

HelpBar::HelpBar(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    for (int32_t bit = 0; bit < 20; ++bit)
        icons_[bit] = JqLoadResource<Resources::Bitmap>(kHelpIcons[bit]);
    HelpStringList_ = JqGetVariantOfString(&Strings::SID_ENTER);
    OnSetWinID(WinIDs::WIN_ID_HelpBar);
    OnSetLayer(0x40);
    OnSetBounds(JqNewRect(0, 0, 960, 37));
    OnSetWidgetOrigin(JqNewPoint(0, 503));
    OnSetFocusOnOpen(false);
    OnSetOnTimeOut(JqNullSlot);
    Background()->OnSetColor(XColor{0x00, 0x00, 0x00, 0xB0});
    RestackBack(FrameView());
}

void HelpBar::Mark() {
    for (Resources::Bitmap* icon : icons_)
        JqMarkObject(icon);
    WidgetClass::Mark();
}

// A language change shows "Enter" again under the current mask until the screen sends its texts.
void HelpBar::ReInit() {
    WidgetClass::ReInit();
    HelpStringList_ = JqGetVariantOfString(&Strings::SID_ENTER);
    built_ = false; // the same list may read differently in the new language
    UpdateHelp();
}

// At most 16 keys fit; further set bits are left out.
void HelpBar::ParseHelpMask() {
    buttonCount_ = 0;
    for (int32_t bit = 0; bit <= 27 && buttonCount_ < kMaxButtons; ++bit)
        if (HelpButtonMask_ & (1u << bit))
            buttonBits_[buttonCount_++] = bit;
}

void HelpBar::RemoveAllButtons() {
    built_ = false;
    for (Core::View* v = FirstChild(); v;) {
        Core::View* next = v->NextSibling();
        if (JqCast<HelpButton>(v))
            Remove(v);
        v = next;
    }
}

void HelpBar::UpdateHelp() {
    if (built_ && builtMask_ == HelpButtonMask_ && JqCompString(builtList_, HelpStringList_) == 0)
        return;
    ParseHelpMask();
    built_ = true;
    builtMask_ = HelpButtonMask_;
    builtList_ = HelpStringList_;
    // The buttons there are take the new keys in their order (a focus move between rows with
    // other help leaves no garbage); only the count's difference is made or taken out.
    HelpButton* shown[kMaxButtons];
    int32_t have = 0;
    for (Core::View* v = FirstChild(); v;) {
        Core::View* next = v->NextSibling();
        if (auto* b = JqCast<HelpButton>(v)) {
            if (have < buttonCount_)
                shown[have++] = b;
            else
                Remove(b);
        }
        v = next;
    }
    for (int32_t i = 0; i < buttonCount_; ++i) {
        HelpButton* b = i < have ? shown[i] : JqNew<HelpButton>();
        b->OnSetIcon(icons_[buttonBits_[i]]);
        b->OnSetText(MainApp::TheWrapper()->ParseStringItem(HelpStringList_, i, JqNewString(u",")));
        b->OnSetVisible(true);
        if (i >= have)
            Add(b, 0);
        else
            b->PostRefresh(); // lays its icon and text out again, as a new one does
    }
    const bool shortBar = HelpButtonMask_ & kShortBarBit;
    OnSetBounds(JqSetRectW(OnGetBounds(), shortBar ? 295 : 960));
    OnSetWidgetOrigin(shortBar ? JqNewPoint(660, 498) : JqNewPoint(0, 503));
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
}

void HelpBar::Refresh(XObject* sender) {
    WidgetClass::Refresh(sender);
    int32_t total = 0;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* b = JqCast<HelpButton>(v))
            total += JqGetRectW(b->OnGetBounds()) + kSpacing;
    int32_t x = (JqGetRectW(OnGetBounds()) + kSpacing - total) / 2;
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* b = JqCast<HelpButton>(v)) {
            b->OnSetBounds(JqSetRectOrigin(b->OnGetBounds(), JqNewPoint(x, 0)));
            x += JqGetRectW(b->OnGetBounds()) + kSpacing;
        }
}

// ---------------------------------------------------------------------------------------------
// Help rows drawn by the screens themselves

void LayOutHelpRow(std::span<const HelpRowItem> items, int32_t left, int32_t right) {
    const int32_t n = int32_t(items.size());
    if (n == 0)
        return;
    std::vector<int32_t> x(n), offset(n), textW(n), iconW(n);
    auto width = [&](int32_t i) { return textW[i] > 0 ? offset[i] + textW[i] : iconW[i]; };
    for (int32_t i = 0; i < n; ++i) {
        iconW[i] = JqGetRectW(items[i].icon->OnGetBounds());
        offset[i] = items[i].textX - items[i].iconX;
        textW[i] = Parts::FittingWidth(items[i].text);
        x[i] = i == 0 ? items[i].iconX : std::max(items[i].iconX, x[i - 1] + width(i - 1) + kHelpRowGap);
    }
    // Past the right edge: each item moves left only as far as the one after it needs.
    for (int32_t i = n - 1, limit = right; i >= 0; --i) {
        x[i] = std::min(x[i], limit - width(i));
        limit = x[i] - kHelpRowGap;
    }
    if (x[0] < left) {
        // Too long for its room even so: the items closer together down to the least gap, then
        // the texts nearer their icons, as far as they must.
        int32_t total = 0;
        for (int32_t i = 0; i < n; ++i)
            total += width(i);
        const int32_t excess = total + (n - 1) * kHelpRowLeastGap - (right - left);
        if (excess > 0) {
            total = 0;
            for (int32_t i = 0; i < n; ++i) {
                offset[i] =
                    std::max(std::min(offset[i], iconW[i] + kTightTextGap), offset[i] - (excess + n - 1) / n);
                total += width(i);
            }
        }
        const int32_t gap = n > 1 ? std::clamp((right - left - total) / (n - 1), 0, kHelpRowGap) : 0;
        x[0] = std::max(left, right - total - gap * (n - 1));
        for (int32_t i = 1; i < n; ++i)
            x[i] = x[i - 1] + width(i - 1) + gap;
    }
    for (int32_t i = 0; i < n; ++i) {
        const XRect icon = items[i].icon->OnGetBounds();
        items[i].icon->OnSetBounds(JqNewRect(x[i], icon.Y1, x[i] + iconW[i], icon.Y2));
        const XRect text = items[i].text->OnGetBounds();
        const int32_t tx = x[i] + offset[i];
        items[i].text->OnSetBounds(
            JqNewRect(tx, text.Y1, tx + (textW[i] > 0 ? textW[i] : JqGetRectW(text)), text.Y2));
    }
}

} // namespace NonMenuSystem
