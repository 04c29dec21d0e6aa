/*
 * Shows a column of buttons that set the wrapper's sleep timer. Buttons, texts and minutes share
 * one index, which is how a pressed button finds its time. The constructor gives the buttons only
 * their size; Refresh places them, because Initialize may widen the dialog when a timer is already
 * running.
 */
#include "app/NonMenuSystem/SleepTimer.h"

#include "app/Resources/Bitmaps.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

using NonMenuSleepTimerDialog = NonMenuSystem::SleepTimerDialog;
JQ_CLASS_TABLE(NonMenuSleepTimerDialog, "NonMenuSystem::SleepTimerDialog")

namespace NonMenuSystem {

using Parts::Res;

namespace {
constexpr int32_t kButtonW = 180, kButtonH = 27, kGap = 4, kWideWidth = 450;
// Must keep the order of kMinutes: text i labels the button that sets kMinutes[i], so entry 3 is
// the 45-minute text and sets 45.
const XStringVariant* const kTexts[SleepTimerDialog::kChoices] = {
    &Strings::SID_LEAVE_STB_ON,   &Strings::SID_15_MINUTES, &Strings::SID_30_MINUTES,
    &Strings::SID_SLEEP_45_MINUTES, &Strings::SID_60_MINUTES, &Strings::SID_90_MINUTES,
    &Strings::SID_120_MINUTES};
} // namespace

SleepTimerDialog::SleepTimerDialog(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 300, 360));
    OnSetFrameWidth(0);
    OnSetWidgetOrigin(JqNewPoint(60, 60));
    OnSetCaption(JqGetVariantOfString(&Strings::SID_SLEEP));
    // The picture-size dialog has the same id: each replaces the other.
    OnSetWinID(0x2000028);
    for (int32_t i = 0; i < kChoices; ++i) {
        SkinBin::Button& b = buttons_[i];
        Add(&b, 0);
        b.OnSetBounds(JqNewRect(0, 0, kButtonW, kButtonH));
        b.OnSetText(JqGetVariantOfString(kTexts[i]));
        b.OnSetFocused_Bitmap(Res<Resources::Bitmap>(Bitmaps::TimeZoneListButtonFocus));
        b.OnSetOnActivate(JqSlot<&SleepTimerDialog::DoActivate>(this));
    }
    OnSetFocus(&buttons_[0]);
}

void SleepTimerDialog::Mark() {
    for (auto& b : buttons_)
        JqMarkObject(&b);
    RDXWidgetClass::Mark();
}

void SleepTimerDialog::ReInit() {
    RDXWidgetClass::ReInit();
    for (auto& b : buttons_)
        b.ReInit();
}

// With less than one minute left, or no wrapper, the narrow dialog and its plain caption stay.
// Otherwise the number of minutes is set between two texts, and the dialog grows from 300 to 450
// to hold the longer caption.
void SleepTimerDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    RDXWidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t left = w ? w->OnGetRemainSleepTime() : 0;
    if (left < 1)
        return;
    OnSetBounds(JqSetRectW(OnGetBounds(), kWideWidth));
    XString caption = JqGetVariantOfString(&Strings::SID_SLEEP);
    caption = JqConcatString(caption, JqNewString(u": "));
    caption = JqConcatString(caption, JqGetVariantOfString(&Strings::SID_STB_WILL_TURN_OFF_IN));
    caption = JqConcatString(caption, JqNewStringInt(left, 0));
    caption = JqConcatString(caption, JqGetVariantOfString(&Strings::SID_MINUTES_LEFT_SUFFIX));
    OnSetCaption(caption);
}

XObject* SleepTimerDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = Parts::KeyDown(event);
    if (!key || (key->Code != Core::KeyCode::Up && key->Code != Core::KeyCode::Down))
        return RDXWidgetClass::HandleEvent(event);
    // Starts from the first button if none of them has the focus.
    int32_t at = 0;
    for (int32_t i = 0; i < kChoices; ++i)
        if (OnGetFocus() == &buttons_[i])
            at = i;
    // Up adds 6 rather than subtracting 1, which keeps the remainder from going negative: from
    // button 0 it gives 6, the last one. Down from 6 gives 0.
    at = (at + (key->Code == Core::KeyCode::Down ? 1 : kChoices - 1)) % kChoices;
    OnSetFocus(&buttons_[at]);
    RestartTimeOut();
    return this;
}

void SleepTimerDialog::Refresh(XObject* sender) {
    RDXWidgetClass::Refresh(sender);
    // Centred on the present width: x is 60 in the 300-pixel dialog and 135 in the 450-pixel one.
    const int32_t x = (JqGetRectW(OnGetBounds()) - kButtonW) / 2;
    // Read after the base class has refreshed, so the column hangs from the divider's current
    // place. Rows are 31 apart: button 2 begins 62 below top.
    const int32_t top = Divider()->OnGetBounds().Y2 + 14;
    for (int32_t k = 0; k < kChoices; ++k)
        buttons_[k].OnSetBounds(
            JqNewRect(x, top + k * (kButtonH + kGap), x + kButtonW, top + k * (kButtonH + kGap) + kButtonH));
}

// The button is found by its address; an unknown sender does nothing. The dialog closes even when
// there is no wrapper to take the time.
void SleepTimerDialog::DoActivate(XObject* sender) {
    for (int32_t i = 0; i < kChoices; ++i)
        if (sender == &buttons_[i]) {
            if (SkinBin::Wrapper* w = MainApp::TheWrapper())
                w->SetSleepTimer(kMinutes[i]);
            Close();
            return;
        }
}

} // namespace NonMenuSystem
