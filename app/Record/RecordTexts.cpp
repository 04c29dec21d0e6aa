#include "app/Record/RecordTexts.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

namespace Record {

void DateNames::Load() {
    static const XStringVariant* const days[7] = {&Strings::Sun, &Strings::Mon, &Strings::Tue, &Strings::Wed,
                                                  &Strings::Thu, &Strings::Fri, &Strings::Sat};
    static const XStringVariant* const months[12] = {
        &Strings::Jan, &Strings::Feb, &Strings::Mar, &Strings::Apr, &Strings::May, &Strings::Jun,
        &Strings::Jul, &Strings::Aug, &Strings::Sep, &Strings::Oct, &Strings::Nov, &Strings::Dec};
    for (int32_t i = 0; i < 7; ++i)
        weekdays_[i] = JqGetVariantOfString(days[i]);
    for (int32_t i = 0; i < 12; ++i)
        months_[i] = JqGetVariantOfString(months[i]);
}

XString DateNames::ClockText(const Structures::LocalTime* t) const {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!t || !w)
        return nullptr;
    // A middleware value out of range shows no name rather than reading past the tables.
    XString day = t->wday >= 0 && t->wday < 7 ? XString(weekdays_[t->wday]) : nullptr;
    XString month = t->mon >= 0 && t->mon < 12 ? XString(months_[t->mon]) : nullptr;
    XString s = JqConcatString(day, JqNewString(u", "));
    s = JqConcatStringChar(JqConcatString(s, month), u' ');
    s = JqConcatString(JqConcatString(s, JqNewStringInt(t->day, 0)), JqNewString(u", "));
    return JqConcatString(s, w->GetTimeAMPM(t->hour, t->min));
}

XString AppendRatingName(XString text, XString name) {
    if (JqCompString(text, JqGetVariantOfString(&Strings::SID_NONE)) == 0)
        text = nullptr;
    else if (JqGetStringLength(text))
        text = JqConcatStringChar(text, u' ');
    return JqConcatString(text, name);
}

XString UsRatingText(SkinBin::Wrapper* w, int32_t word) {
    if (!w)
        return nullptr;
    const int32_t age = SkinBin::Wrapper::GetUsRatingIndex(word & ~0xF);
    XString text = age >= 0 && age < 7 ? w->GetUsRatingName(age) : nullptr;
    if (w->GetUsTVContent(word, JqNewStringAnsi("FV"))) {
        text = JqConcatString(text, JqNewStringAnsi("-FV"));
    } else {
        for (const char* letter : {"D", "L", "S", "V"})
            if (w->GetUsTVContent(word, JqNewStringAnsi(letter)))
                text = JqConcatString(JqConcatStringChar(text, u'-'), JqNewStringAnsi(letter));
    }
    const int32_t movie = SkinBin::Wrapper::GetUsRatingIndex(word & 0xF);
    if (movie >= 7 && movie <= 14)
        text = AppendRatingName(text, w->GetUsRatingName(movie));
    return text;
}

} // namespace Record
