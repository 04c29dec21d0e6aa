// What several list families share: the binding and its channel table, the channel-number
// text, bitmaps and texts by name, and the source-type icon of a row.
#pragma once

#include "app/Resources/Bitmaps.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace Resources {
class Bitmap;
}
namespace Button {
class Button;
}

namespace ListForm {

// Remote keys the lists answer beside the arrows.
namespace Keys {
inline constexpr uint16_t Red = 20;
inline constexpr uint16_t Green = 21;
inline constexpr uint16_t PageUp = 39;
inline constexpr uint16_t PageDown = 40;
inline constexpr uint16_t Record = 52;
} // namespace Keys

inline SkinBin::Wrapper* Binding() {
    return MainApp::TheWrapper();
}

// The binding's channel table, made when missing (create) or null.
SkinBin::ChannelListData* ChannelTable(bool create);
// The table's entry at row: null without a table, outside its count or for an empty slot, so
// that a row index kept from an older load never reads past the current table.
SkinBin::ChannelData* ChannelAt(int32_t row);
// The number of entries of the table (0 without one).
int32_t ChannelCount();
// The minor number a row shows: the display minor when set, else the minor.
int32_t ShownMinor(const SkinBin::ChannelData* entry);
// "---" for major -2, the major alone, or major-minor (a minor of 0 only with showZeroMinor).
XString ChannelNumberText(bool showZeroMinor, int32_t major, int32_t minor);
// The row of the current channel in the table's first `rows` entries; 0 when none matches.
int32_t CurrentChannelRow(int32_t rows);
bool IsCurrentChannel(int32_t major, int32_t minor);
// A new channel record of the numbers, as ring and lock edits take them.
Structures::VirtualChannel* ChannelPair(int32_t major, int32_t minor);

Resources::Bitmap* LoadBitmap(const XResourceVariant& bitmap);
XString Text(const XStringVariant& text);
// The banner icon of a source type (1 and 12 the tuners, 2 and 3 video, 4 component, 5 and
// 10 HDMI, 6 PC); null for any other.
Resources::Bitmap* SourceTypeIcon(int32_t type);
inline bool IsTunerType(int32_t type) {
    return type == 1 || type == 12;
}
inline bool IsHdmiType(int32_t type) {
    return type == 5 || type == 10;
}

// A text column of a row: font, colour and bounds follow the row's caption.
void FollowCaption(Views::Text* text, ::Button::Button* row);
// Places an image at x with its own size, centred vertically in a row of the given height.
void PlaceCentredV(Views::Image* view, int32_t x, int32_t rowHeight);

} // namespace ListForm
