// The font resources of the screens: one face of "TiresiasScreenfont" (regular, aspect 1.0)
// in thirteen pixel sizes, each a resource constant with a single variant.
#pragma once

#include "kit/GE/GenFont.h"
#include "kit/runtime/jqresource.h"

namespace Fonts {

// The face every font resource uses; the GUI thread registers the file that serves it.
inline constexpr const char* FaceName = "TiresiasScreenfont";

extern const XResourceVariant ExtraLargeFont; // 30 pixels
extern const XResourceVariant LargeFont; // 28 pixels
extern const XResourceVariant MediumFont; // 22 pixels
extern const XResourceVariant SmallFont; // 19 pixels
extern const XResourceVariant ExtraSmallFont; // 18 pixels
extern const XResourceVariant SmallestFont; // 16 pixels
extern const XResourceVariant BannerBasicInfo; // 23 pixels
extern const XResourceVariant BannerChannelNumber; // 43 pixels
extern const XResourceVariant BannerDescription; // 18 pixels
extern const XResourceVariant EPGListFont; // 24 pixels
extern const XResourceVariant EPGListFont0; // 20 pixels
extern const XResourceVariant SubMenuItem; // 25 pixels
extern const XResourceVariant FocusedButton; // 33 pixels

// The compiled record of a font constant (what the resource object is made from).
const GenFontResource* RecordOf(const XResourceVariant& font);

} // namespace Fonts
