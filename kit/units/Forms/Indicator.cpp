#include "kit/units/Forms/Indicator.h"

#include "kit/runtime/jqgc.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Forms::Indicator, "Forms::Indicator")
JQ_CLASS_TABLE(Forms::ImageIndicator, "Forms::ImageIndicator")

namespace Forms {

void Indicator::Mark() {
    JqMarkSlot(onScroll_);
    Group::Mark();
}

void Indicator::UpdateIndicator(bool) {}

void Indicator::OnSetEnabled(bool value) {
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateIndicator(value);
}

bool Indicator::Scroll() {
    if (!enabled_ || !onScroll_.Object)
        return false;
    JqSignal(onScroll_, this);
    return true;
}

bool Indicator::Inside(XPoint localPos) const {
    return JqIsPointInRect(JqGetRectORect(OnGetBounds()), localPos);
}

Core::View* Indicator::CursorHitTest(int32_t finger, XPoint pos, int32_t, View*) {
    const XRect b = OnGetBounds();
    if (finger == 0 && enabled_ && onScroll_.Object && Inside(JqMovePointNeg(pos, XPoint{b.X1, b.Y1})))
        return this;
    return nullptr;
}

XObject* Indicator::HandleEvent(Core::Event* event) {
    auto* e = JqCast<Core::CursorEvent>(event);
    if (!e || e->Finger != 0)
        return Group::HandleEvent(event);
    if (!e->Down) {
        pressed_ = false;
        return this;
    }
    if (!enabled_ || !onScroll_.Object)
        return Group::HandleEvent(event);
    if (e->HoldTime == 0) {
        if (Inside(e->CurrentPos)) {
            pressed_ = true;
            Scroll();
        }
    } else if (pressed_ && IsRepeatHoldTime(e->HoldTime) && Inside(e->CurrentPos)) {
        Scroll();
    }
    return this;
}

// ---------------------------------------------------------------------------------------------

ImageIndicator::ImageIndicator(XObject* owner, intptr_t arg) : Indicator(owner, arg) {
    Add(&image_, 0);
    OnSetBounds(JqNewRect(0, 0, 60, 60));
    image_.OnSetAlignH(1);
    image_.OnSetAlignV(1);
}

void ImageIndicator::Mark() {
    JqMarkObject(&image_);
    JqMarkObject(disabledBitmap_);
    JqMarkObject(enabledBitmap_);
    Indicator::Mark();
}

void ImageIndicator::ReInit() {
    Indicator::ReInit();
    image_.ReInit();
}

void ImageIndicator::OnSetBounds(XRect value) {
    Indicator::OnSetBounds(value);
    image_.OnSetBounds(JqGetRectORect(OnGetBounds()));
}

void ImageIndicator::UpdateIndicator(bool enabled) {
    image_.OnSetBitmap(enabled ? enabledBitmap_ : disabledBitmap_);
}

void ImageIndicator::OnSetDisabledBitmap(Resources::Bitmap* value) {
    disabledBitmap_ = value;
    if (!OnGetEnabled())
        image_.OnSetBitmap(value);
}

void ImageIndicator::OnSetEnabledBitmap(Resources::Bitmap* value) {
    enabledBitmap_ = value;
    if (OnGetEnabled())
        image_.OnSetBitmap(value);
}

} // namespace Forms
