// The quick settings pages that quick-menu items open: picture, sound, the scale window (position
// and size of the video window) and background music for the photo viewer. Each is a fixed
// column of quick items that change their option at once; Back and the Quick key return to a new
// quick menu.
#pragma once

#include "app/QuickMenu/QuickItems.h"

namespace QuickMenu {

// One item of a page: caption (a string id, or a literal of the unit), kind, option id or
// confirm type, the screen it opens, and its top when it is not the next 28 lower.
struct PageRow {
    const XStringVariant* caption;
    const XClass* kind;
    uint32_t option;
    const XClass* next;
    int32_t top;
};

struct PageLayout {
    const XStringVariant* caption;
    int32_t winId;
    XPoint origin;
    int32_t height;
    const PageRow* rows;
    int32_t count;
};

// The common construction of the quick settings pages.
void BuildQuickPage(QuickMenuClass* page, const PageLayout& layout);

class PictureMenu : public QuickMenuClass {
    JQ_CLASS(PictureMenu, QuickMenuClass)
public:
    PictureMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class AudioMenu : public QuickMenuClass {
    JQ_CLASS(AudioMenu, QuickMenuClass)
public:
    AudioMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
};

class ScaleWindowMenu : public QuickMenuClass {
    JQ_CLASS(ScaleWindowMenu, QuickMenuClass)
public:
    ScaleWindowMenu(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // After a slider changed its option: the movie list's preview keeps its place.
    void DoValueChanged(XObject* sender);
};

class BgMusicMenu : public QuickMenuClass {
    JQ_CLASS(BgMusicMenu, QuickMenuClass)
public:
    BgMusicMenu(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // After the background-music option changed: music stops or starts to match.
    void BgmChange(XObject* sender);
};

} // namespace QuickMenu
