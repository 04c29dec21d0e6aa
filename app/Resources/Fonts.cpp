/*
 * Links each font constant to its compiled record through a chain of constant tables. A variant
 * points at a one-entry table, the entry holds the address of a record, and the record points at
 * its face, the shared code range and the shared mode. RecordOf follows that chain from a constant
 * back to its record.
 */
#include "app/Resources/Fonts.h"

namespace Fonts {
namespace {

// Every code of the 16-bit range comes from the one face.
constexpr GenCodeRange kAllCodes[] = {{0x0000, 0xFFFF, 0, 0}};
// A named object because the records store a pointer to the mode, not the mode itself.
constexpr int32_t kGrey = GEN_FONT_MODE_GREY;

// FONT_RECORD(SmallFont, 19) makes SmallFontFace, SmallFontRecord and SmallFontEntries, in that
// order because each later table refers to the one before.
#define FONT_RECORD(Name, Size)                                                                  \
    constexpr GenFontFace Name##Face[] = {{FaceName, Size, 0, 0, 1.0f}};                      \
    constexpr GenFontResource Name##Record = {Name##Face, kAllCodes, 1, 1, &kGrey};           \
    constexpr XVariantEntry<const void*> Name##Entries[] = {{0, &Name##Record}};
FONT_RECORD(ExtraLargeFont, 30)
FONT_RECORD(LargeFont, 28)
FONT_RECORD(MediumFont, 22)
FONT_RECORD(SmallFont, 19)
FONT_RECORD(ExtraSmallFont, 18)
FONT_RECORD(SmallestFont, 16)
FONT_RECORD(BannerBasicInfo, 23)
FONT_RECORD(BannerChannelNumber, 43)
FONT_RECORD(BannerDescription, 18)
FONT_RECORD(EPGListFont, 24)
FONT_RECORD(EPGListFont0, 20)
FONT_RECORD(SubMenuItem, 25)
FONT_RECORD(FocusedButton, 33)
#undef FONT_RECORD

} // namespace

const XResourceVariant ExtraLargeFont = {ExtraLargeFontEntries, 1, nullptr};
const XResourceVariant LargeFont = {LargeFontEntries, 1, nullptr};
const XResourceVariant MediumFont = {MediumFontEntries, 1, nullptr};
const XResourceVariant SmallFont = {SmallFontEntries, 1, nullptr};
const XResourceVariant ExtraSmallFont = {ExtraSmallFontEntries, 1, nullptr};
const XResourceVariant SmallestFont = {SmallestFontEntries, 1, nullptr};
const XResourceVariant BannerBasicInfo = {BannerBasicInfoEntries, 1, nullptr};
const XResourceVariant BannerChannelNumber = {BannerChannelNumberEntries, 1, nullptr};
const XResourceVariant BannerDescription = {BannerDescriptionEntries, 1, nullptr};
const XResourceVariant EPGListFont = {EPGListFontEntries, 1, nullptr};
const XResourceVariant EPGListFont0 = {EPGListFont0Entries, 1, nullptr};
const XResourceVariant SubMenuItem = {SubMenuItemEntries, 1, nullptr};
const XResourceVariant FocusedButton = {FocusedButtonEntries, 1, nullptr};

// The lookup yields a pointer to the entry's value, which is itself the record's address, hence
// the extra dereference. A null lookup result is passed on as null.
const GenFontResource* RecordOf(const XResourceVariant& font) {
    const void* const* record = JqGetVariantOf(&font);
    return record ? static_cast<const GenFontResource*>(*record) : nullptr;
}

} // namespace Fonts
