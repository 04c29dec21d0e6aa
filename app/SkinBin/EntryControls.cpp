/*
 * Runs three rows of boxes for typing a number, a time and a PIN. In the number and time fields a
 * key passes through HandleEntryKey, which updates the digit count and last digit and then has
 * RefreshButtons show the digit and move the focus. The box texts are the working state: OK reads
 * the value back from them, stores it and signals the change. The PIN row instead draws itself
 * from the digit count its base class keeps, and signals once the row is full.
 */
#include "app/SkinBin/EntryControls.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Wrapper/Wrapper.h"
#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"

namespace SkinBin {

JQ_CLASS_TABLE(NumberInput, "SkinBin::NumberInput")
JQ_CLASS_TABLE(EnterTime, "SkinBin::EnterTime")
JQ_CLASS_TABLE(PinEntry, "SkinBin::PinEntry")

namespace {

namespace K = Core::KeyCode;

// The keys of the number and time fields: only key-downs below 42 count. OK stores the
// value, Down clears, a digit is taken while fewer than max are typed, Exit cancels; each
// of these restarts the owner's time-out and is handled, also a refused digit.
template <class Field, class OnOk, class Refresh>
XObject* HandleEntryKey(Field* field, Core::Event* event, int32_t& count, int32_t max, XStringField& last,
                        XSlot onResetTimeout, XSlot onCancel, OnOk onOk, Refresh refresh) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Returning null reports the event as not handled and leaves the time-out alone.
    if (!key || !key->Down || key->Code > K::Exit)
        return nullptr;
    if (key->Code == K::Ok) {
        onOk();
    } else if (key->Code == K::Down) {
        // A count of 0 is what makes the refresh put all the typed boxes back to dashes.
        count = 0;
        refresh();
    } else if (key->Code >= K::Digit0 && key->Code <= K::Digit0 + 9) {
        // After three digits NumberInput refuses more until Down clears it. EnterTime sets its
        // count back to 2 after the third digit, so it never reaches this limit.
        if (count < max) {
            // The digit and the raised count must both be in place before the refresh, which uses
            // them to choose the box and its text. The refresh may lower the count again to reject
            // the digit.
            last = JqNewStringChar(char16_t(u'0' + (key->Code - K::Digit0)), 1);
            ++count;
            refresh();
        }
    } else if (key->Code == K::Exit) {
        JqSignal(onCancel, field);
    } else {
        return nullptr;
    }
    JqSignal(onResetTimeout, field);
    return field;
}

// The boxes in a row centred in the form, gap pixels apart (negative: overlapping), each
// centred vertically.
void LayoutRow(SkinBin::Button* const* boxes, int32_t n, XPoint size, int32_t gap) {
    // Three boxes 20 wide with a gap of -6 make a row of 60 - 12 = 48. In a form 245 wide the row
    // starts at (245 - 48) / 2 = 98, and the boxes stand at 98, 112 and 126.
    int32_t row = gap * (n - 1);
    for (int32_t i = 0; i < n; ++i)
        row += JqGetRectW(boxes[i]->OnGetBounds());
    int32_t x = (size.X - row) / 2;
    for (int32_t i = 0; i < n; ++i) {
        const XRect b = boxes[i]->OnGetBounds();
        // Only the origin moves; each box keeps its size.
        boxes[i]->OnSetBounds(JqSetRectOrigin(b, XPoint{x, (size.Y - JqGetRectH(b)) / 2}));
        x += JqGetRectW(b) + gap;
    }
}

void InitBox(SkinBin::Button* box, XRect bounds, const char* text) {
    box->OnSetBounds(bounds);
    box->OnSetText(JqNewStringAnsi(text));
}

XString Dash() {
    return JqNewStringAnsi("-");
}

bool ShowsDash(SkinBin::Button* box) {
    return JqCompString(box->OnGetText(), Dash()) == 0;
}

// The digit a box shows, or -1 for anything else ("-").
int32_t DigitOf(SkinBin::Button* box) {
    XString t = box->OnGetText();
    // The length is tested first, so an empty text is never indexed.
    if (JqGetStringLength(t) != 1)
        return -1;
    const char16_t c = JqGetStringChar(t, 0);
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

void MarkBoxes(SkinBin::Button* const* boxes, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        JqMarkObject(boxes[i]);
}

void ReInitBoxes(SkinBin::Button* const* boxes, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        boxes[i]->ReInit();
}

void AddBoxes(Core::Group* form, SkinBin::Button* const* boxes, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        form->Add(boxes[i], 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// NumberInput

NumberInput::NumberInput(XObject* owner, intptr_t arg) : Form(owner, arg) {
    Add(&background_, 0);
    AddBoxes(this, boxes_, kBoxes);
    // This runs the row layout before the boxes get their rectangles below. Those rectangles
    // therefore stand until the bounds are set again, when the first box goes from x 96 to 98 at
    // the same size.
    OnSetBounds(JqNewRect(0, 0, 245, 25));
    background_.OnSetBounds(JqNewRect(0, 0, 245, 25));
    OnSetBgColor(Colors::DefaultOptionBgColor);
    const XRect at[kBoxes] = {{96, 2, 116, 22}, {112, 2, 132, 22}, {128, 2, 148, 22}};
    for (int32_t i = 0; i < kBoxes; ++i) {
        InitBox(boxes_[i], at[i], "-");
        boxes_[i]->OnSetFocused_TextColor(Colors::QuenbarMenuTextFocused);
        boxes_[i]->OnSetNonfocused_BackgroundColor(XColor{});
        boxes_[i]->OnSetFocused_BackgroundColor(XColor{});
    }
    max_ = kBoxes;
    OnSetFocus(&box1_);
}

void NumberInput::Mark() {
    JqMarkObject(&background_);
    MarkBoxes(boxes_, kBoxes);
    JqMarkSlot(OnResetTimeout_);
    JqMarkSlot(OnNumChanged_);
    JqMarkSlot(OnCancelChange_);
    Form::Mark();
}

void NumberInput::ReInit() {
    Form::ReInit();
    background_.ReInit();
    ReInitBoxes(boxes_, kBoxes);
}

void NumberInput::OnSetBgColor(XColor value) {
    BgColor_ = value;
    background_.OnSetColor(value);
}

void NumberInput::OnSetBounds(XRect value) {
    Form::OnSetBounds(value);
    const XPoint size = JqGetRectSize(value);
    background_.OnSetBounds(JqGetRectORect(value));
    // The negative gap makes neighbouring boxes overlap by 6 pixels.
    LayoutRow(boxes_, kBoxes, size, -6);
}

// Joins the boxes from left to right and skips dashes, so "1", "2", "-" gives the text "12". With
// nothing typed, a null string goes to the conversion.
int32_t NumberInput::GetNum() {
    XString digits = nullptr;
    for (SkinBin::Button* box : boxes_)
        if (!ShowsDash(box))
            digits = JqConcatString(digits, box->OnGetText());
    return Wrapper::Wrapper::String2Int(digits);
}

void NumberInput::RefreshButtons() {
    if (count_ <= 0) {
        OnSetFocus(&box1_);
        for (SkinBin::Button* box : boxes_)
            box->OnSetText(Dash());
        return;
    }
    // The count already includes the new digit, so digit n belongs in box n - 1. The clamp keeps a
    // count above the number of boxes on the last one.
    const int32_t i = count_ > kBoxes ? kBoxes - 1 : count_ - 1;
    boxes_[i]->OnSetText(lastDigit_);
    // After the last digit the focus stays on the last box.
    if (i + 1 < kBoxes)
        OnSetFocus(boxes_[i + 1]);
}

XObject* NumberInput::HandleEvent(Core::Event* event) {
    return HandleEntryKey(
        this, event, count_, max_, lastDigit_, OnResetTimeout_, OnCancelChange_,
        [this] {
            // Stored before the signal, so that a receiver finds the new number in place.
            num_ = GetNum();
            JqSignal(OnNumChanged_, this);
        },
        [this] { RefreshButtons(); });
}

// ---------------------------------------------------------------------------------------------
// EnterTime

EnterTime::EnterTime(XObject* owner, intptr_t arg) : Form(owner, arg) {
    Add(&background_, 0);
    AddBoxes(this, boxes_, kBoxes);
    OnSetBounds(JqNewRect(0, 0, 245, 25));
    background_.OnSetColor(XColor{0x18, 0x1A, 0x1B, 0xFF});
    InitBox(&hourTens_, JqNewRect(76, 2, 96, 22), "-");
    InitBox(&hourUnits_, JqNewRect(97, 2, 117, 22), "-");
    InitBox(&separator_, JqNewRect(118, 2, 128, 22), ":");
    InitBox(&minuteTens_, JqNewRect(129, 2, 149, 22), "-");
    InitBox(&minuteUnits_, JqNewRect(150, 2, 170, 22), "0");
    // The minute units are a fixed "0", so times move in steps of ten minutes and only three
    // digits are typed, which is the maximum set below.
    minuteUnits_.OnSetIsDisabled(true);
    minuteUnits_.OnSetDisabled_BackgroundColor(XColor{0x28, 0x29, 0x2A, 0xFF});
    max_ = 3;
    OnSetFocus(&hourTens_);
}

void EnterTime::Mark() {
    JqMarkObject(&background_);
    MarkBoxes(boxes_, kBoxes);
    JqMarkSlot(OnResetTimeout_);
    JqMarkSlot(OnTimeChanged_);
    JqMarkSlot(OnCancelChange_);
    Form::Mark();
}

void EnterTime::ReInit() {
    Form::ReInit();
    background_.ReInit();
    ReInitBoxes(boxes_, kBoxes);
}

void EnterTime::OnSetBounds(XRect value) {
    Form::OnSetBounds(value);
    background_.OnSetBounds(JqGetRectORect(value));
    // The separator is laid out as one of the boxes, with the same gap on both sides.
    LayoutRow(boxes_, kBoxes, JqGetRectSize(value), 1);
}

// Gives the time in minutes: "1", "1", "3" is 11 * 60 + 3 * 10 = 690, and "1" alone is 10 * 60 =
// 600. Boxes still showing a dash count as 0.
int32_t EnterTime::GetTimeIndex() {
    const int32_t tens = DigitOf(&hourTens_), units = DigitOf(&hourUnits_);
    // A tens digit alone reads as that digit with a "0" behind it.
    const int32_t hours = tens < 0 ? 0 : tens * 10 + (units < 0 ? 0 : units);
    const int32_t minutes = DigitOf(&minuteTens_);
    return hours * 60 + (minutes < 0 ? 0 : minutes) * 10;
}

// The count tells which box the last digit is meant for. A refused hour digit takes the count back
// by one and leaves text and focus alone, so the next key tries the same box again.
void EnterTime::RefreshButtons() {
    const char16_t d = JqGetStringLength(lastDigit_) > 0 ? JqGetStringChar(lastDigit_, 0) : u'0';
    switch (count_) {
    case 1:
        // The hour tens can only be 0 or 1.
        if (d >= u'2') {
            --count_;
            return;
        }
        hourTens_.OnSetText(lastDigit_);
        OnSetFocus(&hourUnits_);
        return;
    case 2:
        // Behind a 1 the units stop at 2, so hours run up to 12; behind a 0 any digit fits.
        if (DigitOf(&hourTens_) != 0 && d >= u'3') {
            --count_;
            return;
        }
        hourUnits_.OnSetText(lastDigit_);
        OnSetFocus(&minuteTens_);
        return;
    case 3: {
        // 12 o'clock is the last hour: only 12:00 is left there.
        const bool noon = DigitOf(&hourTens_) == 1 && DigitOf(&hourUnits_) == 2;
        // A digit that does not fit leaves the box as it was; typing 1, 1, 3 and then 4 turns
        // 11:30 into 11:40.
        if (noon ? d == u'0' : d < u'6')
            minuteTens_.OnSetText(lastDigit_);
        count_ = 2; // further digits replace the minute tens
        return;
    }
    default:
        OnSetFocus(&hourTens_);
        // The separator and the minute units are left out, since their ":" and "0" are fixed.
        for (SkinBin::Button* box : {&hourTens_, &hourUnits_, &minuteTens_})
            box->OnSetText(Dash());
        return;
    }
}

XObject* EnterTime::HandleEvent(Core::Event* event) {
    return HandleEntryKey(
        this, event, count_, max_, lastDigit_, OnResetTimeout_, OnCancelChange_,
        [this] {
            // Stored before the signal, as in NumberInput.
            time_ = GetTimeIndex();
            JqSignal(OnTimeChanged_, this);
        },
        [this] { RefreshButtons(); });
}

// ---------------------------------------------------------------------------------------------
// PinEntry

PinEntry::PinEntry(XObject* owner, intptr_t arg) : ::PinEntry::PinEntry(owner, arg) {
    AddBoxes(this, boxes_, kBoxes);
    OnSetBounds(JqNewRect(0, 0, 210, 110));
    // Ties the base class's digit limit to the number of boxes, so a full entry fills the row
    // exactly.
    OnSetMaxNumDigits(kBoxes);
    const XRect at[kBoxes] = {{37, 40, 69, 72}, {73, 40, 105, 72}, {109, 40, 141, 72}, {145, 40, 177, 72}};
    // Each bitmap is loaded once and shared by all the boxes.
    Resources::Bitmap* normal = JqLoadResource<Resources::Bitmap>(&Bitmaps::PinButtonNonfocus);
    Resources::Bitmap* focused = JqLoadResource<Resources::Bitmap>(&Bitmaps::PinButtonFocus);
    for (int32_t i = 0; i < kBoxes; ++i) {
        InitBox(boxes_[i], at[i], "");
        boxes_[i]->OnSetNonfocused_Bitmap(normal);
        boxes_[i]->OnSetFocused_Bitmap(focused);
    }
    Indicator_ = u'*';
    OnSetFocus(&box1_);
}

void PinEntry::Mark() {
    MarkBoxes(boxes_, kBoxes);
    JqMarkSlot(OnCompleteEntry_);
    ::PinEntry::PinEntry::Mark();
}

void PinEntry::ReInit() {
    ::PinEntry::PinEntry::ReInit();
    ReInitBoxes(boxes_, kBoxes);
}

void PinEntry::OnSetBounds(XRect value) {
    ::PinEntry::PinEntry::OnSetBounds(value);
    // Four boxes 32 wide with gaps of 3 take 137 pixels, so at 210 by 110 the first box goes to
    // 36, 39, one pixel off the constructor's rectangle.
    LayoutRow(boxes_, kBoxes, JqGetRectSize(value), 3);
}

void PinEntry::refreshPin() {
    const int32_t n = std::min(DigitCount(), kBoxes);
    // All boxes are rewritten each time, so indicators of digits no longer counted disappear.
    for (int32_t i = 0; i < kBoxes; ++i)
        boxes_[i]->OnSetText(i < n ? JqNewStringChar(Indicator_, 1) : nullptr);
    if (n < kBoxes) {
        OnSetFocus(boxes_[n]);
        // Must follow the loop, which has just emptied this box. With two digits entered, the row
        // shows two indicators, then the pending text in the focused third box, then an empty box.
        boxes_[n]->OnSetText(nextDigitText_);
        return;
    }
    // Reached on every refresh that finds the row full, not only on the first.
    JqSignal(OnCompleteEntry_, this);
}

} // namespace SkinBin
