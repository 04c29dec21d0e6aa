#include "app/SkinBin/TextForm.h"

#include <algorithm>

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Shapes.h"

namespace SkinBin {

JQ_CLASS_TABLE(MultilineText, "SkinBin::MultilineText")
JQ_CLASS_TABLE(TextForm, "SkinBin::TextForm")

// ---------------------------------------------------------------------------------------------
// MultilineText

void MultilineText::Forget() {
    lastTop_ = lastY_ = lastRecord_ = 0;
    std::fill(std::begin(tops_), std::end(tops_), 0);
    std::fill(std::begin(lineYs_), std::end(lineYs_), 0);
    std::fill(std::begin(records_), std::end(records_), 0);
}

void MultilineText::Draw(Graphics::Canvas* canvas, XRect clip, XPoint offset) {
    Resources::Font* font = OnGetFont();
    XString display = DisplayString();
    const int32_t length = JqGetStringLength(display);
    const XRect r = JqMoveRectPos(OnGetBounds(), offset);
    const int32_t height = JqGetRectH(r);
    // A view without height shows nothing (and gives no scroll fraction).
    if (!font || length < 2 || height <= 0)
        return;
    // Starting points index the records of the string that made them; a new text would
    // start them in the middle of a record.
    if (drawn_ != display) {
        Forget();
        drawn_ = display;
    }
    clip = JqIntersectRect(clip, r);
    const int32_t pitch = LinePitch(), s = OnGetShadow();
    const int32_t top = Views::AlignCell(r, XPoint{0, BlockHeight(display[0])}, 0, OnGetAlignV()).Y;
    // The scrolled part of the text in percent; a block below the view's top counts from 0.
    const int32_t key = int32_t((int64_t(offset.Y - top) * 100 / height) % 100 + 100) % 100;

    int32_t y = top, record = 1;
    if (lastRecord_ >= 2 && lastTop_ - 30 < top && top <= lastTop_) {
        y = lastY_ - (lastTop_ - top);
        record = lastRecord_;
    } else if (records_[key] != 0) {
        y = top + lineYs_[key] - tops_[key];
        record = records_[key];
    }
    // A starting point below the clip's top would leave the lines above it out.
    if (y > clip.Y1 || !IsRecord(display, length, record)) {
        y = top;
        record = 1;
    }
    while (IsRecord(display, length, record) && y + pitch + s <= clip.Y1) {
        y += pitch;
        record += display[record];
    }
    lastTop_ = top;
    lastY_ = y;
    lastRecord_ = record;
    if (records_[key] == 0) {
        tops_[key] = top;
        lineYs_[key] = y;
        records_[key] = record;
    }

    const uint16_t alignH = OnGetAlignH();
    for (; IsRecord(display, length, record) && y < clip.Y2; record += display[record], y += pitch) {
        const int32_t start = record + 2;
        int32_t count = display[record] - 2;
        const bool lineFeed = count > 0 && display[start + count - 1] == u'\n';
        if (lineFeed)
            --count;
        if (count == 0)
            continue;
        const bool followed = IsRecord(display, length, record + display[record]) || BottomEllipsis();
        const int32_t justify =
            alignH == Views::kAlignJustified && !lineFeed && followed ? JqGetRectW(r) - s : 0;
        canvas->DrawTextEx(clip, XPoint{LineX(r, display, start, count), y + font->OnGetAscent()}, justify,
                           OnGetColor(), OnGetShadowColor(), s, font, display, start, count, OnGetMode());
    }
}

// ---------------------------------------------------------------------------------------------
// TextForm

TextForm::TextForm(XObject* owner, intptr_t arg) : ScrollForm(owner, arg) {
    text_.OnSetBounds(JqNewRect(0, 0, 200, 100));
    text_.OnSetAutoSize(true);
    Add(&text_, 0);
    OnSetColor(XColor{0xFF, 0xFF, 0xFF, 0xFF});
    OnSetShadowColor(XColor{0, 0, 0, 0x40});
}

void TextForm::Mark() {
    JqMarkObject(&text_);
    JqMarkObject(Font_);
    JqMarkSlot(OnResetTimeout_);
    ScrollForm::Mark();
}

void TextForm::ReInit() {
    ScrollForm::ReInit();
    text_.ReInit();
}

XRect TextForm::GetTextViewArea() {
    return JqGetRectORect(OnGetBounds());
}

void TextForm::OnSetAlignH(uint32_t value) {
    if (uint16_t(value) == AlignH_)
        return;
    AlignH_ = uint16_t(value);
    text_.OnSetAlignH(value);
}

void TextForm::OnSetFont(Resources::Font* value) {
    if (value == Font_)
        return;
    Font_ = value;
    text_.OnSetFont(value);
}

void TextForm::OnSetString(XString value) {
    if (JqCompString(value, String_) == 0)
        return;
    String_ = value;
    text_.OnSetString(value);
}

void TextForm::OnSetColor(XColor value) {
    if (value == Color_)
        return;
    Color_ = value;
    text_.OnSetColor(value);
}

void TextForm::OnSetShadow(int32_t value) {
    value = std::clamp(value, 0, 3);
    if (value == Shadow_)
        return;
    Shadow_ = value;
    text_.OnSetShadow(value);
}

void TextForm::OnSetShadowColor(XColor value) {
    if (value == ShadowColor_)
        return;
    ShadowColor_ = value;
    text_.OnSetShadowColor(value);
}

bool TextForm::Moved(void (ScrollForm::*scroll)(int32_t, int32_t), int32_t dx, int32_t dy) {
    const XPoint before = OnGetScrollPos();
    (this->*scroll)(dx, dy);
    return OnGetScrollPos() != before;
}

XObject* TextForm::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return ScrollForm::HandleEvent(event);
    namespace K = Core::KeyCode;
    bool moved = false;
    if (PageUpKey_ != 0 && key->Code == PageUpKey_)
        moved = Moved(&ScrollForm::ScrollPages, 0, -1);
    else if (PageDownKey_ != 0 && key->Code == PageDownKey_)
        moved = Moved(&ScrollForm::ScrollPages, 0, 1);
    else if (key->Code == K::Up)
        moved = Moved(&ScrollForm::ScrollLines, 0, -1);
    else if (key->Code == K::Down)
        moved = Moved(&ScrollForm::ScrollLines, 0, 1);
    else if (key->Code == K::Left || key->Code == K::Right) {
        ScrollLines(key->Code == K::Left ? -1 : 1, 0);
        JqSignal(OnResetTimeout_, this);
        return this;
    } else
        return ScrollForm::HandleEvent(event);
    // A key that moves nothing is left to the owner (it may move the focus on).
    if (!moved)
        return nullptr;
    JqSignal(OnResetTimeout_, this);
    return this;
}

void TextForm::OnSetBounds(XRect value) {
    const int32_t oldWidth = JqGetRectW(OnGetBounds());
    ScrollForm::OnSetBounds(value);
    if (JqGetRectW(value) == oldWidth)
        return;
    text_.OnSetBounds(GetTextViewArea());
    text_.AdjustBounds();
}

} // namespace SkinBin
