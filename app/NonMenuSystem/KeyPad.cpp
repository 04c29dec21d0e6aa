/*
 * Lets the viewer type a label with the remote, on a grid of character keys above which an edit
 * line shows the text. KeyPad::HandleEvent feeds digits, erase and caret keys to the edit line and
 * handles the page, Latin, done and exit keys itself; an activated grid key writes to the edit
 * line through its parent pad. Caret moves signal back to the pad, which updates the scroll arrows
 * and leaves the Latin page. The pad, the edit line and the keyboard's mode each hold the Latin
 * state and must change together. The opener gets the result as a message.
 */
#include "app/NonMenuSystem/KeyPad.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"

#include <algorithm>
#include <string>

using NonMenuKeyPadButton = NonMenuSystem::KeyPadButton;
using NonMenuKeyPadModeButton = NonMenuSystem::KeyPadModeButton;
using NonMenuKeyPadEditButton = NonMenuSystem::KeyPadEditButton;
using NonMenuKeyboardForm = NonMenuSystem::KeyboardForm;
using NonMenuKeyPad = NonMenuSystem::KeyPad;
JQ_CLASS_TABLE(NonMenuKeyPadButton, "NonMenuSystem::KeyPadButton")
JQ_CLASS_TABLE(NonMenuKeyPadModeButton, "NonMenuSystem::KeyPadModeButton")
JQ_CLASS_TABLE(NonMenuKeyPadEditButton, "NonMenuSystem::KeyPadEditButton")
JQ_CLASS_TABLE(NonMenuKeyboardForm, "NonMenuSystem::KeyboardForm")
JQ_CLASS_TABLE(NonMenuKeyPad, "NonMenuSystem::KeyPad")

namespace NonMenuSystem {

namespace {
using Parts::Res;

constexpr int32_t kEraseKey = Core::KeyCode::Red;
constexpr int32_t kModeKey = Core::KeyCode::Green;
constexpr int32_t kDoneKey = Core::KeyCode::Blue;
constexpr int32_t kLatinKey = Core::KeyCode::Yellow;
constexpr int32_t kReturnKey = Core::KeyCode::Exit;
constexpr int32_t kKeysPerRow = 7;
// The pitch leaves one pixel between keys. Seven keys take 6 * 28 + 27 = 195 across, and the 33
// symbols need five rows, 4 * 28 + 27 = 139 down: the size the KeyboardForm constructor sets. A
// longer table or another row length needs that size changed too.
constexpr int32_t kKeyPitch = 28;
constexpr int32_t kKeySize = 27;
constexpr int32_t kBlinkPeriod = 600;
constexpr uint32_t kCentre = 1;

// A key's index is its place in its page's string. On both letter pages 0 to 25 are the letters in
// alphabetical order, which the Latin lookup by lastTyped_ depends on, and 26 is the space.
constexpr const char16_t* kUpper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr const char16_t* kLower = u"abcdefghijklmnopqrstuvwxyz ";
constexpr const char16_t* kDigits = u"1234567890";
constexpr const char16_t* kSymbols = u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ ";

// The Latin page of each letter that has one: the plain letter first.
struct LatinRow {
    char16_t letter;
    const char16_t* lower;
    const char16_t* upper;
};
// Both strings of a row must have the same length, because LatinVariantCount measures only the
// lower one and the keyboard uses that count for either case.
constexpr LatinRow kLatin[] = {
    {u'a', u"aàáâãäåæ", u"AÀÁÂÃÄÅÆ"}, {u'c', u"cç", u"CÇ"},           {u'e', u"eèéêë", u"EÈÉÊË"},
    {u'g', u"gğ", u"GĞ"},             {u'i', u"iìíîï", u"IÌÍÎÏ"},     {u'n', u"nñ", u"NÑ"},
    {u'o', u"oòóôõöœ", u"OÒÓÔÕÖŒ"},   {u's', u"sş", u"SŞ"},           {u'u', u"uùúûü", u"UÙÚÛÜ"},
    {u'y', u"yÿ", u"YŸ"},
};

// The argument is a key index, not a character: 4 finds the row of 'e', while 1, for 'b', finds
// none and gives null.
const LatinRow* LatinOf(int32_t letter) {
    for (const LatinRow& r : kLatin)
        if (r.letter - u'a' == letter)
            return &r;
    return nullptr;
}

int32_t Length(const char16_t* s) {
    return int32_t(std::char_traits<char16_t>::length(s));
}

// An index outside the table gives null instead of reading past its end.
XString CharAt(const char16_t* table, int32_t i) {
    return i >= 0 && i < Length(table) ? JqNewStringChar(table[i], 1) : nullptr;
}

const XResourceVariant* const kPageIcons[KeyPad::kPages] = {&Bitmaps::KeyPadUpperA, &Bitmaps::KeyPadLowerA,
                                                            &Bitmaps::KeyPadNum, &Bitmaps::KeyPadSymbol};
const XResourceVariant* const kPageFocusIcons[KeyPad::kPages] = {
    &Bitmaps::KeyPadUpperAFocus, &Bitmaps::KeyPadLowerAFocus, &Bitmaps::KeyPadNumFocus,
    &Bitmaps::KeyPadSymbolFocus};

// The width of count characters from start (the font reads a count of 0 as "to the end").
int32_t Width(Resources::Font* font, XString s, int32_t start, int32_t count) {
    return font && count > 0 ? font->GetTextWidth(s, start, count) : 0;
}

// Looks at the low four bits only, so flags above them do not matter. Whatever is not one of the
// three named pages counts as upper case.
int32_t PageIndex(uint8_t mode) {
    switch (mode & 15) {
    case KeyPages::Lower: return 1;
    case KeyPages::Digits: return 2;
    case KeyPages::Symbols: return 3;
    default: return 0;
    }
}
} // namespace

int32_t LatinVariantCount(int32_t letter) {
    const LatinRow* r = LatinOf(letter);
    return r ? Length(r->lower) : 0;
}

XString LatinVariant(int32_t letter, int32_t key, bool upper) {
    const LatinRow* r = LatinOf(letter);
    return r ? CharAt(upper ? r->upper : r->lower, key) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// KeyPadButton

KeyPadButton::KeyPadButton(XObject* owner, intptr_t arg) : SkinBin::Button(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, kKeySize, kKeySize));
    OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::KeyPadButtonNonfocus));
    OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::KeyPadButtonFocus));
    OnSetNonfocused_TextColor(Colors::StandardTextColor);
    OnSetFocused_TextColor(Colors::StandardTextColor);
    OnSetTextAlignH(kCentre);
    OnSetActivateKey(Core::KeyCode::Ok);
}

void KeyPadButton::Refresh(XObject* sender) {
    SkinBin::Button::Refresh(sender);
    CaptionView()->OnSetBounds(JqSetRectY1(CaptionView()->OnGetBounds(), 1));
}

// ---------------------------------------------------------------------------------------------
// KeyPadModeButton

KeyPadModeButton::KeyPadModeButton(XObject* owner, intptr_t arg) : IconButton(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 18, 20));
    OnSetText(JqGetVariantOfString(&Strings::SID_ENTER));
    OnSetNonfocused_Bitmap(nullptr);
    OnSetFocused_Bitmap(nullptr);
    // The icon's size comes from Refresh, which spreads it over the whole button, and not from its
    // picture.
    IconView()->OnSetAutoSize(false);
    CaptionView()->OnSetVisible(false);
    FrameView()->OnSetVisible(false);
    ImageView()->OnSetVisible(false);
    RectangleView()->OnSetVisible(false);
}

void KeyPadModeButton::Refresh(XObject* sender) {
    IconButton::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    IconView()->OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
}

// ---------------------------------------------------------------------------------------------
// KeyPadEditButton

KeyPadEditButton::KeyPadEditButton(XObject* owner, intptr_t arg) : TextEdit(owner, arg) {
    Add(&field_, 0);
    Add(&line_, 0);
    Add(&previewBg_, 0);
    Add(&preview_, 0);
    Add(&caret_, 0);
    OnSetBounds(JqNewRect(0, 0, 194, 26));
    OnSetNonfocused_Bitmap(nullptr);
    OnSetFocused_Bitmap(nullptr);
    field_.OnSetColor(Colors::White);
    CaptionView()->OnSetVisible(false); // the line view draws the text, scrolled
    OnSetCursorString(nullptr);
    // A starting limit only: KeyPad replaces it through OnSetMaxLabelLength.
    OnSetMaxLength(1000);
    OnSetEraseKey(kEraseKey);
    OnSetEditModeEnabled(true);
    Parts::SetText(&line_, JqNewRect(6, 0, 194, 26), nullptr, Colors::Black);
    line_.OnSetAlignV(kCentre);
    caret_.OnSetColor(Colors::Black);
    previewBg_.OnSetColor(Colors::Black);
    previewBg_.OnSetVisible(false);
    Parts::SetText(&preview_, JqNewRect(0, 0, 0, 26), nullptr, Colors::Yellow);
    preview_.OnSetAlignV(kCentre);
    preview_.OnSetVisible(false);
    blink_.OnSetBegin(kBlinkPeriod);
    blink_.OnSetPeriod(kBlinkPeriod);
    blink_.OnSetOnTrigger(JqSlot<&KeyPadEditButton::CursorSlot>(this));
    blink_.OnSetEnabled(true);
}

void KeyPadEditButton::Mark() {
    JqMarkObject(&field_);
    JqMarkObject(&line_);
    JqMarkObject(&caret_);
    JqMarkObject(&blink_);
    JqMarkObject(&previewBg_);
    JqMarkObject(&preview_);
    JqMarkSlot(OnRefreshArrows_);
    JqMarkSlot(OnExitLatinMode_);
    TextEdit::Mark();
}

void KeyPadEditButton::ReInit() {
    TextEdit::ReInit();
    line_.ReInit();
    preview_.ReInit();
}

// The text is set before the cursor because OnSetCursorPos clamps to the text's present length.
// With "AB" and the cursor at 2, inserting "C" first makes 3 a valid position; the other way round
// the cursor would stop at 2.
void KeyPadEditButton::InsertAtCursor(XString sub) {
    OnSetTextString(JqStringInsert(OnGetTextString(), sub, CursorPos_));
    OnSetCursorPos(CursorPos_ + JqGetStringLength(sub));
}

// Swaps the character left of the cursor: "CAFE" with the cursor at 4 becomes "CAFÉ". With the
// cursor at 0 there is nothing to swap.
void KeyPadEditButton::ReplaceBeforeCursor(XString sub) {
    if (CursorPos_ < 1)
        return;
    XString t = JqStringRemove(OnGetTextString(), CursorPos_ - 1, 1);
    OnSetTextString(JqStringInsert(t, sub, CursorPos_ - 1));
    // The position is unchanged, but the call is needed for its effects: it redraws the line,
    // updates the arrows and ends Latin mode.
    OnSetCursorPos(CursorPos_);
}

// The erase key and digits are consumed even when they change nothing, as with an empty text or a
// full one, so they do not travel on to the base. Anything but a key press, or any event while
// editing is off, goes to the base untouched.
XObject* KeyPadEditButton::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key || !OnGetEditModeEnabled())
        return TextEdit::HandleEvent(event);
    const int32_t length = JqGetStringLength(OnGetTextString());
    const int32_t code = key->Code;
    if (code == OnGetEraseKey()) {
        // No erasing in Latin mode, where the character before the cursor is the one being
        // replaced.
        if (OnGetEnableEraseKey() && length > 0 && CursorPos_ > 0 && !IsLatinMode_) {
            OnSetTextString(JqStringRemove(OnGetTextString(), CursorPos_ - 1, 1));
            OnSetCursorPos(CursorPos_ - 1);
        }
        return this;
    }
    if (code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit0 + 9) {
        if (length < OnGetMaxLength())
            InsertAtCursor(JqNewStringChar(char16_t(u'0' + (code - Core::KeyCode::Digit0)), 1));
        return this;
    }
    switch (code) {
    case Core::KeyCode::PageUp:
        OnSetCursorPos(0);
        return this;
    case Core::KeyCode::PageDown:
        OnSetCursorPos(length);
        return this;
    case Core::KeyCode::ScrollUp:
        // No bounds check is needed for a step left or right, as OnSetCursorPos clamps it.
        OnSetCursorPos(CursorPos_ - 1);
        return this;
    case Core::KeyCode::ScrollDown:
        OnSetCursorPos(CursorPos_ + 1);
        return this;
    default: return TextEdit::HandleEvent(event);
    }
}

// The order matters. Leaving Latin mode comes first, so that Refresh already draws the plain
// caret; Refresh then works out HiddenLeft_ and HiddenRight_, which the pad reads when the arrows
// signal arrives. The signal to leave Latin mode goes out even if the position stays the same.
void KeyPadEditButton::OnSetCursorPos(int32_t value) {
    CursorPos_ = std::clamp(value, 0, JqGetStringLength(OnGetTextString()));
    if (IsLatinMode_)
        JqSignal(OnExitLatinMode_, this);
    Refresh(this);
    JqSignal(OnRefreshArrows_, this);
}

// In Latin mode the blinking preview of the character before the cursor takes the place of the
// caret.
void KeyPadEditButton::OnSetIsLatinMode(bool value) {
    IsLatinMode_ = value;
    caret_.OnSetVisible(!value);
    PlacePreview();
}

// Draws the character before the cursor again, in yellow on a black box. With the cursor at 3 in
// "ABC" that is index 2, placed at the line's left edge plus the width of "AB". It reads the
// line's bounds, so Refresh must place the line first.
void KeyPadEditButton::PlacePreview() {
    const bool show = IsLatinMode_ && CursorPos_ > 0 && JqGetStringLength(OnGetTextString()) > 0;
    preview_.OnSetVisible(show);
    previewBg_.OnSetVisible(show);
    if (!show)
        return;
    XString text = OnGetTextString();
    Resources::Font* font = line_.OnGetFont();
    const int32_t x = line_.OnGetBounds().X1 + Width(font, text, 0, CursorPos_ - 1);
    const int32_t w = Width(font, text, CursorPos_ - 1, 1);
    const int32_t right = JqGetRectW(OnGetBounds());
    preview_.OnSetString(JqStringMiddle(text, CursorPos_ - 1, 1));
    preview_.OnSetBounds(JqNewRect(x, 0, right, JqGetRectH(OnGetBounds())));
    previewBg_.OnSetBounds(JqNewRect(x, 3, x + w, JqGetRectH(OnGetBounds()) - 3));
}

// Runs on each tick of the blink timer and toggles only what marks the position in the current
// mode.
void KeyPadEditButton::CursorSlot(XObject*) {
    if (IsLatinMode_) {
        const bool v = !preview_.OnGetVisible();
        preview_.OnSetVisible(v);
        previewBg_.OnSetVisible(v);
    } else {
        caret_.OnSetVisible(!caret_.OnGetVisible());
    }
}

void KeyPadEditButton::Refresh(XObject* sender) {
    TextEdit::Refresh(sender);
    const XPoint size = JqGetRectSize(OnGetBounds());
    XString text = OnGetTextString();
    Resources::Font* font = line_.OnGetFont();
    const int32_t before = Width(font, text, 0, CursorPos_);
    const int32_t whole = Width(font, text, 0, JqGetStringLength(text));
    // The space the text may fill before it scrolls. If both margins were 6, a width of 194 would
    // leave 182; a caret 200 into the text then puts the start at 6 - 18 = -12 and the caret at
    // 188, just at the right margin.
    const int32_t room = size.X - LeftMargin_ - RightMargin_;
    field_.OnSetBounds(JqNewRect(0, 0, size.X, size.Y));
    // Keep the caret inside the line: the text moves left once it would pass the margin.
    const int32_t start = before > room ? LeftMargin_ - (before - room) : LeftMargin_;
    line_.OnSetString(text);
    // At least one pixel wide, also for an empty text.
    line_.OnSetBounds(JqNewRect(start, 0, start + std::max(whole, 1), size.Y));
    // The text may start left of its margin and still be fully visible; it counts as hidden only
    // once it passes the button's own edge.
    HiddenLeft_ = start < 0;
    HiddenRight_ = start + whole > size.X;
    caret_.OnSetBounds(JqNewRect(start + before, 2, start + before + 2, size.Y));
    PlacePreview();
}

// ---------------------------------------------------------------------------------------------
// KeyboardForm

KeyboardForm::KeyboardForm(XObject* owner, intptr_t arg) : KeyRoutingForm(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 195, 139));
    // The keyboard takes no action of its own on a time-out. Its FocusMove slot resets the pad's
    // time-out instead.
    OnSetOnTimeOut(XSlot{});
}

void KeyboardForm::Mark() {
    JqMarkSlot(FocusMove_);
    KeyRoutingForm::Mark();
}

// Finds a key by its Index among the children, whatever their order, and gives null if the page
// has no such key.
KeyPadButton* KeyboardForm::Key(int32_t i) const {
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* k = JqCast<KeyPadButton>(v); k && k->Index == i)
            return k;
    return nullptr;
}

// On a Latin page the labels are the variants of the letter typed last, in the case of the letter
// page beneath it.
XString KeyboardForm::GetItemLabel(int32_t key) const {
    if (KeyboardMode_ & KeyPages::Latin)
        return LatinVariant(lastTyped_, key, (KeyboardMode_ & 15) == KeyPages::Upper);
    switch (KeyboardMode_) {
    case KeyPages::Lower: return CharAt(kLower, key);
    case KeyPages::Digits: return CharAt(kDigits, key);
    case KeyPages::Symbols: return CharAt(kSymbols, key);
    default: return CharAt(kUpper, key);
    }
}

// Sets count_ for the new page before LoadKeyboard, which makes that many keys. The grid is
// rebuilt even if the mode is unchanged.
void KeyboardForm::OnSetKeyboardMode(uint8_t value) {
    KeyboardMode_ = value;
    if (value & KeyPages::Latin)
        count_ = LatinVariantCount(lastTyped_);
    else if (value == KeyPages::Digits)
        count_ = Length(kDigits);
    else if (value == KeyPages::Symbols)
        count_ = Length(kSymbols);
    else
        count_ = Length(kUpper);
    LoadKeyboard();
}

void KeyboardForm::RemoveAllButtons() {
    for (Core::View* v = FirstChild(); v;) {
        // The next sibling is taken before Remove can unlink this view from the child list.
        Core::View* next = v->NextSibling();
        if (JqCast<KeyPadButton>(v))
            Remove(v);
        v = next;
    }
}

// Makes the page's keys anew and picks the focus. Key 16, for instance, has column 16 % 7 = 2 and
// row 16 / 7 = 2, so it covers 56 to 83 both ways.
void KeyboardForm::LoadKeyboard() {
    RemoveAllButtons();
    for (int32_t i = 0; i < count_; ++i) {
        auto* k = JqNew<KeyPadButton>();
        k->Index = i;
        k->OnSetText(GetItemLabel(i));
        k->OnSetOnActivate(JqSlot<&KeyboardForm::DoActivate>(this));
        const int32_t x = kKeyPitch * (i % kKeysPerRow), y = kKeyPitch * (i / kKeysPerRow);
        k->OnSetBounds(JqNewRect(x, y, x + kKeySize, y + kKeySize));
        Add(k, 0);
    }
    JqPostSignal(JqSlot<&KeyRoutingForm::Refresh>(this));
    if (!typed_)
        lastTyped_ = 0;
    // A Latin page starts on the plain letter. Coming back from it, the focus returns to the
    // letter it was opened for, since lastTyped_ still holds that index; when nothing counts as
    // typed, it goes to the first key. The min keeps an index from a longer page within this one.
    const int32_t focus = KeyboardMode_ & KeyPages::Latin ? 0 : std::min(lastTyped_, count_ - 1);
    if (KeyPadButton* k = Key(focus))
        OnSetFocus(k);
}

// Places the keys by Index again and does not call the base.
void KeyboardForm::Refresh(XObject*) {
    for (Core::View* v = FirstChild(); v; v = v->NextSibling())
        if (auto* k = JqCast<KeyPadButton>(v)) {
            const int32_t x = kKeyPitch * (k->Index % kKeysPerRow), y = kKeyPitch * (k->Index / kKeysPerRow);
            k->OnSetBounds(JqNewRect(x, y, x + kKeySize, y + kKeySize));
        }
}

// Toggles the Latin page and tells whether anything changed. It opens only from a letter page and
// only if the last letter has more than its plain form: after 'e' (index 4) there are five keys,
// after 'b' the result is false. The page bits stay set beside the Latin flag, so clearing the
// flag leads back to the same page.
bool KeyboardForm::SwitchLatinMode() {
    if (KeyboardMode_ & KeyPages::Latin) {
        OnSetKeyboardMode(uint8_t(KeyboardMode_ & ~KeyPages::Latin));
        return true;
    }
    if ((KeyboardMode_ == KeyPages::Upper || KeyboardMode_ == KeyPages::Lower) && lastTyped_ < 26 &&
        LatinVariantCount(lastTyped_) > 1) {
        OnSetKeyboardMode(uint8_t(KeyboardMode_ | KeyPages::Latin));
        return true;
    }
    return false;
}

// Moves the focus within the current row or column and wraps there, never into the next one. On a
// letter page the last row holds keys 21 to 26: right from 26 goes to 21, and down from 20, which
// has no key below, goes to 6. It compares edges, so the keys must already have their bounds.
void KeyboardForm::SelectWrap(int32_t key) {
    auto* focused = JqCast<KeyPadButton>(OnGetFocus());
    const bool forward = key == Core::KeyCode::Down || key == Core::KeyCode::Right;
    KeyPadButton* target = nullptr;
    if (!focused) {
        // With no key focused, down and right start at the first key, up and left at the last.
        target = Key(forward ? 0 : count_ - 1);
    } else {
        const bool vertical = key == Core::KeyCode::Up || key == Core::KeyCode::Down;
        const XRect f = focused->OnGetBounds();
        // Along the column (same left edge) or the row (same top edge): the nearest key in the
        // direction, else the farthest one the other way.
        KeyPadButton* nearest = nullptr;
        KeyPadButton* farthest = nullptr;
        for (Core::View* v = FirstChild(); v; v = v->NextSibling()) {
            auto* k = JqCast<KeyPadButton>(v);
            if (!k || k == focused)
                continue;
            const XRect b = k->OnGetBounds();
            if (vertical ? b.X1 != f.X1 : b.Y1 != f.Y1)
                continue;
            // d is the signed distance from the focused key; ahead is the same distance counted
            // along the direction of travel. Keys with a positive ahead compete for nearest, the
            // others for farthest.
            const int32_t d = vertical ? b.Y1 - f.Y1 : b.X1 - f.X1;
            const int32_t ahead = forward ? d : -d;
            if (ahead > 0) {
                const XRect n = nearest ? nearest->OnGetBounds() : XRect{};
                const int32_t nd = nearest ? (vertical ? n.Y1 - f.Y1 : n.X1 - f.X1) : 0;
                if (!nearest || (forward ? d < nd : d > nd))
                    nearest = k;
            } else {
                const XRect n = farthest ? farthest->OnGetBounds() : XRect{};
                const int32_t nd = farthest ? (vertical ? n.Y1 - f.Y1 : n.X1 - f.X1) : 0;
                if (!farthest || (forward ? d < nd : d > nd))
                    farthest = k;
            }
        }
        target = nearest ? nearest : farthest;
    }
    if (target)
        OnSetFocus(target);
    // Signalled even if the key is alone in its line and the focus stays, so any arrow press keeps
    // the pad open.
    JqSignal(FocusMove_, this);
}

// Works only as a direct child of a KeyPad, whose edit line takes the text. The time-out is reset
// before the checks, so a press on a full label counts as activity too.
void KeyboardForm::DoActivate(XObject* sender) {
    JqSignal(FocusMove_, this);
    auto* key = JqCast<KeyPadButton>(sender);
    auto* pad = JqCast<KeyPad>(OnGetParent());
    if (!key || !pad || JqGetStringLength(pad->OnGetLabelString()) >= pad->OnGetMaxLabelLength())
        return;
    // The text is read before the edit, because a replacement leaves the Latin page and so removes
    // this very key from the grid.
    XString text = key->OnGetText();
    if (KeyboardMode_ & KeyPages::Latin) {
        pad->Edit()->ReplaceBeforeCursor(text); // moving the caret leaves the Latin page
    } else {
        // Only letters typed from a normal page are remembered. A Latin key's index counts
        // variants, and storing it would make the next lookup take it for another letter.
        lastTyped_ = key->Index;
        pad->Edit()->InsertAtCursor(text);
    }
    typed_ = true;
}

XObject* KeyboardForm::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // The range test relies on the four arrow codes being consecutive, from Up to Right.
    if (key && key->Code >= Core::KeyCode::Up && key->Code <= Core::KeyCode::Right) {
        SelectWrap(key->Code);
        return this;
    }
    return KeyRoutingForm::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// KeyPad

KeyPad::KeyPad(XObject* owner, intptr_t arg) : BorderWidgetClass(owner, arg) {
    for (KeyPadModeButton& m : modes_)
        Add(&m, 0);
    Add(&edit_, 0);
    Add(&keyboard_, 0);
    Add(&leftArrow_, 0);
    Add(&rightArrow_, 0);
    OnSetBounds(JqNewRect(0, 0, 240, 216));
    OnSetLayer(0x80);
    OnSetWinID(WinIDs::WIN_ID_KeyPad);
    Background()->OnSetVisible(false);
    FrameView()->OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::KeyPadBg));
    FrameView()->OnSetVisible(true);
    BorderView()->OnSetVisible(false);
    ShowPageIcons();
    edit_.OnSetBounds(JqNewRect(23, 35, 23 + 194, 35 + 26));
    keyboard_.OnSetBounds(JqNewRect(23, 70, 23 + 195, 70 + 139));
    leftArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::KeyPadLeftArrow));
    leftArrow_.OnSetBounds(JqNewRect(3, 35, 19, 61));
    leftArrow_.OnSetAutoSize(true);
    leftArrow_.OnSetVisible(false);
    rightArrow_.OnSetBitmap(Res<Resources::Bitmap>(Bitmaps::KeyPadRightArrow));
    rightArrow_.OnSetBounds(JqNewRect(220, 34, 236, 60));
    rightArrow_.OnSetAutoSize(true);
    rightArrow_.OnSetVisible(false);
    edit_.OnSetOnRefreshArrows(JqSlot<&KeyPad::RefreshArrows>(this));
    edit_.OnSetOnExitLatinMode(JqSlot<&KeyPad::ExitLatinMode>(this));
    keyboard_.OnSetFocusMove(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    OnSetMaxLabelLength(100);
    // The focus stays on the keyboard; the edit line gets its keys from KeyPad::HandleEvent.
    OnSetFocus(&keyboard_);
}

void KeyPad::Mark() {
    for (KeyPadModeButton& m : modes_)
        JqMarkObject(&m);
    JqMarkObject(&edit_);
    JqMarkObject(&keyboard_);
    JqMarkObject(&leftArrow_);
    JqMarkObject(&rightArrow_);
    BorderWidgetClass::Mark();
}

void KeyPad::ReInit() {
    BorderWidgetClass::ReInit();
    for (KeyPadModeButton& m : modes_)
        m.ReInit();
    edit_.ReInit();
    keyboard_.ReInit();
}

// A negative limit becomes 0. The edit line gets the same limit, so typing and setting the label
// agree on it.
void KeyPad::OnSetMaxLabelLength(int32_t value) {
    MaxLabelLength_ = std::max(value, 0);
    edit_.OnSetMaxLength(MaxLabelLength_);
}

void KeyPad::OnSetLabelString(XString value) {
    edit_.OnSetTextString(value); // cut to the maximum length
    // Read back from the edit line so that the stored original is the text after any cut.
    OriginalLabel_ = edit_.OnGetTextString();
    // Setting the cursor to its own position clamps it to the new text and refreshes the line and
    // arrows.
    edit_.OnSetCursorPos(edit_.OnGetCursorPos());
}

void KeyPad::OnSetCursorPos(int32_t value) {
    edit_.OnSetCursorPos(value);
    // Read back because the edit line clamps the value.
    CursorPos_ = edit_.OnGetCursorPos();
}

void KeyPad::OnSetIsLatinMode(bool value) {
    IsLatinMode_ = value;
    edit_.OnSetIsLatinMode(value);
}

void KeyPad::ShowPageIcons() {
    const int32_t active = PageIndex(KeyboardMode_);
    for (int32_t i = 0; i < kPages; ++i) {
        // The same picture goes into every state of a button, since the active page decides it and
        // not the focus.
        Resources::Bitmap* b = Res<Resources::Bitmap>(*(i == active ? kPageFocusIcons[i] : kPageIcons[i]));
        KeyPadModeButton& m = modes_[i];
        m.OnSetNonfocused_Icon(b);
        m.OnSetFocused_Icon(b);
        m.OnSetDisabled_Icon(b);
        m.OnSetDefault_Icon(b);
        m.OnSetIcon(b);
    }
}

void KeyPad::Initialize(Primitives::KeyRoutingParameter* param) {
    BorderWidgetClass::Initialize(param);
    // The opener may pass a limit, a starting text and a flag, where 0 allows the Latin key.
    // Without such data the present settings stay.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr) {
        LatinEnabled_ = p->Flag == 0;
        // The limit must be set before the text, which is cut to it.
        OnSetMaxLabelLength(p->Value);
        OnSetLabelString(p->Text.Get());
    }
    OnSetCursorPos(JqGetStringLength(OnGetLabelString()));
    MainApp::TheMessageAgent()->Register(this);
    UpdateHelp(LatinEnabled_);
    auto* kp = JqNew<Primitives::KeyRoutingParameter>();
    kp->Owner = this;
    keyboard_.Initialize(kp);
    // This makes the first keys; the constructor leaves the grid empty.
    keyboard_.OnSetKeyboardMode(KeyPages::Upper);
}

void KeyPad::Close() {
    MainApp::TheMessageAgent()->UnRegister(this);
    BorderWidgetClass::Close();
}

// The texts must follow the mask's bits from the lowest up. 0xF203 has bits 0, 1, 9 and 12 to 15:
// cursor, number, OK, red, green, yellow, blue. 0xB203 lacks bit 14, the yellow key, so its text
// goes in just before the last one or is left out with it.
void KeyPad::UpdateHelp(bool latin) {
    NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    XString texts = Parts::HelpTexts(
        {&Strings::SID_CURSOR, &Strings::SID_INPUT, &Strings::SID_ENTER, &Strings::SID_DELETE, &Strings::SID_MODE});
    if (latin)
        texts = JqConcatString(texts, JqNewString(u",âëí"));
    texts = JqConcatString(texts, JqConcatString(JqNewString(u","), JqGetVariantOfString(&Strings::SID_DONE)));
    n->UpdateHelp(latin ? 0xF203 : 0xB203, texts);
}

void KeyPad::SwitchKeyboardMode() {
    // Doubling relies on each page's value being twice that of the page before; after the symbols
    // it starts again at upper case.
    KeyboardMode_ = KeyboardMode_ >= KeyPages::Symbols ? KeyPages::Upper : uint8_t(KeyboardMode_ * 2);
    ShowPageIcons();
    // Cleared before the new page is loaded, so that the focus starts on its first key and the
    // Latin key waits for a newly typed letter.
    keyboard_.ClearTyped();
    keyboard_.OnSetKeyboardMode(KeyboardMode_);
    UpdateHelp(LatinEnabled_ && KeyboardMode_ <= KeyPages::Lower);
}

// Reached from the edit line whenever the cursor is set in Latin mode. The help shows the Latin
// key again once the letter page is back.
void KeyPad::ExitLatinMode(XObject*) {
    if (keyboard_.SwitchLatinMode()) {
        const bool latin = (keyboard_.OnGetKeyboardMode() & KeyPages::Latin) != 0;
        UpdateHelp(!latin);
        OnSetIsLatinMode(latin);
    }
}

void KeyPad::RefreshArrows(XObject*) {
    leftArrow_.OnSetVisible(edit_.HiddenLeft());
    rightArrow_.OnSetVisible(edit_.HiddenRight());
}

// The done key sends the label with the message; the exit key sends it without, and the opener's
// screens can tell the two apart by the data.
void KeyPad::NotifyLabelChanged(bool withText) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_LABEL_CHANGE;
    if (withText) {
        auto* s = JqNew<Structures::RefString>();
        s->Value = OnGetLabelString();
        m->MessageData = s;
    }
    // To the opener's screens only: the text may be a network key.
    MainApp::TheMessageAgent()->DispatchToOpener(m, OnGetPrevState());
}

XObject* KeyPad::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    // A remote with a keyboard types its letters, punctuation and space straight in, as the
    // digit keys do.
    if (const char16_t c = key && key->Code >= Core::KeyCode::LetterA ? Core::KeyCodeToChar(key->Code) : 0) {
        // A letter typed this way does not come from the grid, so it must not open the Latin page
        // of an earlier one.
        keyboard_.ClearTyped();
        if (JqGetStringLength(OnGetLabelString()) < MaxLabelLength_)
            edit_.InsertAtCursor(JqNewStringChar(c, 1));
        RestartTimeOut();
        return this;
    }
    if (!key || key->Code < Core::KeyCode::Digit0 || key->Code > Core::KeyCode::ScrollDown)
        return BorderWidgetClass::HandleEvent(event);
    const int32_t code = key->Code;
    if ((code >= Core::KeyCode::Digit0 && code <= Core::KeyCode::Digit9) || code == kEraseKey) {
        keyboard_.ClearTyped();
        edit_.HandleEvent(event);
    } else if (code == kModeKey) {
        // Pages do not change while a Latin page is up: SwitchKeyboardMode leaves IsLatinMode_
        // alone, and the edit line would go on showing its preview over a normal page.
        if (!(keyboard_.OnGetKeyboardMode() & KeyPages::Latin) && !IsLatinMode_)
            SwitchKeyboardMode();
    } else if (code == kDoneKey) {
        NotifyLabelChanged(true);
        Close();
        return this;
    } else if (code == kLatinKey) {
        if (!LatinEnabled_)
            return this;
        // Typed() comes first, so the page is switched only after a letter from the grid. The help
        // and the edit line then follow the mode the keyboard really took.
        if (keyboard_.Typed() && keyboard_.SwitchLatinMode()) {
            const bool latin = (keyboard_.OnGetKeyboardMode() & KeyPages::Latin) != 0;
            UpdateHelp(!latin);
            OnSetIsLatinMode(latin);
        }
    } else if (code == Core::KeyCode::PageUp || code == Core::KeyCode::PageDown ||
               code == Core::KeyCode::ScrollUp || code == Core::KeyCode::ScrollDown) {
        edit_.HandleEvent(event);
    } else if (code == kReturnKey) {
        NotifyLabelChanged(false);
        Close();
    } else {
        return BorderWidgetClass::HandleEvent(event);
    }
    RestartTimeOut();
    return this;
}

void KeyPad::Refresh(XObject* sender) {
    BorderWidgetClass::Refresh(sender);
    // The icons are 18 wide at a pitch of 19. The fourth ends at 142 + 57 + 18 = 217, in line with
    // the right edge of the edit line at 23 + 194.
    for (int32_t i = 0; i < kPages; ++i)
        modes_[i].OnSetBounds(JqNewRect(142 + 19 * i, 8, 142 + 19 * i + 18, 28));
    edit_.OnSetBounds(JqSetRectOrigin(edit_.OnGetBounds(), XPoint{23, 35}));
    keyboard_.OnSetBounds(JqSetRectOrigin(keyboard_.OnGetBounds(), XPoint{23, 70}));
}

} // namespace NonMenuSystem
