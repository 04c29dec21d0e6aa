/*
 * Builds the text of a US rating word in two halves, the TV part with its content letters first
 * and the movie part after it, joined by AppendRatingName.
 */
#include "app/Record/RecordTexts.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

namespace Record {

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
    // The TV rating sits above the low four bits; indexes 0 to 6 name one.
    const int32_t age = SkinBin::Wrapper::GetUsRatingIndex(word & ~0xF);
    XString text = age >= 0 && age < 7 ? w->GetUsRatingName(age) : nullptr;
    // FV rules out the single letters, so they are tried only without it.
    if (w->GetUsTVContent(word, JqNewStringAnsi("FV"))) {
        text = JqConcatString(text, JqNewStringAnsi("-FV"));
    } else {
        for (const char* letter : {"D", "L", "S", "V"})
            if (w->GetUsTVContent(word, JqNewStringAnsi(letter)))
                text = JqConcatString(JqConcatStringChar(text, u'-'), JqNewStringAnsi(letter));
    }
    // The low four bits give the movie rating, indexes 7 to 14: "TV-14-V" and "R" become "TV-14-V
    // R".
    const int32_t movie = SkinBin::Wrapper::GetUsRatingIndex(word & 0xF);
    if (movie >= 7 && movie <= 14)
        text = AppendRatingName(text, w->GetUsRatingName(movie));
    return text;
}

} // namespace Record
