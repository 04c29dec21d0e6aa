/*
 * Gives list rows their channel records, number text, icons and placement. The channel lookups
 * start at Binding() and fetch the table or the current channel afresh on each call, so no pointer
 * is kept here between calls. Without a binding they answer null, 0 or false instead of failing.
 * CurrentChannelRow reads its entries through ChannelAt and so shares its bounds checks.
 */
#include "app/ListForm/RowViews.h"

#include "app/Controls/Button.h"
#include "kit/units/Resources/Bitmap.h"

namespace ListForm {

// Even with create the result is null when there is no binding, so callers still have to check it.
SkinBin::ChannelListData* ChannelTable(bool create) {
    SkinBin::Wrapper* w = Binding();
    if (!w)
        return nullptr;
    auto* table = JqCast<SkinBin::ChannelListData>(w->OnGetChannelList());
    if (!table && create) {
        table = JqNew<SkinBin::ChannelListData>();
        w->OnSetChannelList(table);
    }
    return table;
}

int32_t ChannelCount() {
    SkinBin::ChannelListData* t = ChannelTable(false);
    return t ? std::max(t->GetNumChannels(), 0) : 0;
}

SkinBin::ChannelData* ChannelAt(int32_t row) {
    SkinBin::ChannelListData* t = ChannelTable(false);
    // The count is data while Channels has a fixed size, so a row must pass both limits; a slot
    // within them may still be null.
    if (!t || row < 0 || row >= t->GetNumChannels() || row >= SkinBin::ChannelListData::kCapacity)
        return nullptr;
    return t->Channels[row];
}

// A display minor of 0 counts as set: display 0 with Minor 3 shows 0, display -1 shows 3.
int32_t ShownMinor(const SkinBin::ChannelData* entry) {
    return entry->DisplayMinor() >= 0 ? entry->DisplayMinor() : entry->Minor;
}

XString ChannelNumberText(bool showZeroMinor, int32_t major, int32_t minor) {
    if (SkinBin::Wrapper* w = Binding())
        return w->GetChannelNumberStr(showZeroMinor, major, minor);
    return nullptr;
}

// Compares the stored Minor, not the number ShownMinor gives: an entry with display minor 2 and
// Minor 5 matches on 5.
bool IsCurrentChannel(int32_t major, int32_t minor) {
    SkinBin::Wrapper* w = Binding();
    const Structures::VirtualChannel* cur = w ? w->GetCurrentChannel() : nullptr;
    return cur && cur->Major == major && cur->Minor == minor;
}

Structures::VirtualChannel* ChannelPair(int32_t major, int32_t minor) {
    auto* c = JqNew<Structures::VirtualChannel>();
    c->Major = major;
    c->Minor = minor;
    return c;
}

// A match in the first row also answers 0; IsCurrentChannel on that entry's numbers tells it from
// no match.
int32_t CurrentChannelRow(int32_t rows) {
    SkinBin::Wrapper* w = Binding();
    const Structures::VirtualChannel* cur = w ? w->GetCurrentChannel() : nullptr;
    if (!cur)
        return 0;
    for (int32_t r = 0; r < rows; ++r)
        if (SkinBin::ChannelData* e = ChannelAt(r); e && e->Major == cur->Major && e->Minor == cur->Minor)
            return r;
    return 0;
}

Resources::Bitmap* LoadBitmap(const XResourceVariant& bitmap) {
    return JqLoadResource<Resources::Bitmap>(&bitmap);
}

XString Text(const XStringVariant& text) {
    return JqGetVariantOfString(&text);
}

Resources::Bitmap* SourceTypeIcon(int32_t type) {
    switch (type) {
    case 1:
        return LoadBitmap(Bitmaps::BannerRF1Input);
    case 2:
    case 3:
        return LoadBitmap(Bitmaps::BannerVideoInput);
    case 4:
        return LoadBitmap(Bitmaps::BannerHDInput);
    case 5:
    case 10:
        return LoadBitmap(Bitmaps::BannerHDMIInput);
    case 6:
        return LoadBitmap(Bitmaps::BannerPCInput);
    case 12:
        return LoadBitmap(Bitmaps::BannerRF2Input);
    default:
        return nullptr;
    }
}

// Copies font and colour only, and calls a setter only where the two views differ.
void FollowCaption(Views::Text* text, ::Button::Button* row) {
    Views::Text* caption = row->CaptionView();
    if (text->OnGetFont() != caption->OnGetFont())
        text->OnSetFont(caption->OnGetFont());
    if (text->OnGetColor() != caption->OnGetColor())
        text->OnSetColor(caption->OnGetColor());
}

// A 20 high image in a 27 high row gets y = 7 / 2 = 3; one taller than the row gets a negative y
// and sticks out on both sides.
void PlaceCentredV(Views::Image* view, int32_t x, int32_t rowHeight) {
    const XRect b = view->OnGetBounds();
    view->OnSetBounds(JqSetRectOrigin(b, XPoint{x, (rowHeight - JqGetRectH(b)) / 2}));
}

} // namespace ListForm
