// The settings-menu-like scene of the drawing benchmarks, as the application sets views up:
// a full-screen opaque picture (blended, the views' default), a scrolling form of 12 text
// rows with a focus frame and a scroll bar, and a half-transparent panel with text over the
// picture (the usual on-screen display over video).
#pragma once

#include "kit/runtime/jq.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Forms/ScrollBar.h"
#include "kit/units/Forms/ScrollForm.h"
#include "kit/units/Graphics/Canvas.h"
#include "kit/units/Resources/Font.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

#include <vector>

namespace bench_scene {

constexpr int kWidth = 960, kHeight = 540, kRows = 12, kRowHeight = 36;
// The picture's border colour, read back to check that the scene was drawn.
constexpr uint32_t kPictureEdge = 0xFF141E3C;

struct Menu {
    Views::Image* picture{};
    Views::Image* spare{}; // hidden: keeps the other picture in the tree
    Forms::ScrollForm* menu{};
    Views::Frame* focusFrame{};
    std::vector<Forms::Ctrl*> rows;
    bool down = true;
};

inline Graphics::Canvas* FilledCanvas(int32_t w, int32_t h, XColor outer, XColor inner, int32_t inset) {
    auto* c = JqNew<Graphics::Canvas>();
    c->OnSetSize(XPoint{w, h});
    c->DrawRectangle(XRect{0, 0, w, h}, XRect{0, 0, w, h}, outer, 0);
    c->DrawRectangle(XRect{0, 0, w, h}, XRect{inset, inset, w - inset, h - inset}, inner, 0);
    return c;
}

inline Views::Text* Caption(Resources::Font* font, XRect bounds, const char* text) {
    auto* caption = JqNew<Views::Text>();
    caption->OnSetFont(font);
    caption->OnSetBounds(bounds);
    caption->OnSetAlignV(1);
    caption->OnSetEllipsis(true);
    caption->OnSetShadow(1);
    caption->OnSetString(JqNewStringAnsi(text));
    return caption;
}

// Adds the scene to parent (a 960 x 540 root); the objects stay reachable from it.
inline Menu* BuildMenu(Core::Group* parent) {
    static GenFontFace face{"TiresiasScreenfont", 20, 0, 0, 1.0f};
    static int32_t mode = GEN_FONT_MODE_GREY;
    static GenFontResource record{&face, nullptr, 1, 0, &mode};
    auto* m = new Menu;

    m->spare = JqNew<Views::Image>();
    m->spare->OnSetVisible(false);
    m->spare->OnSetBitmap(FilledCanvas(kWidth, kHeight, XColor{20, 30, 60, 255}, XColor{90, 40, 50, 255}, 40));
    parent->Add(m->spare, 0);
    m->picture = JqNew<Views::Image>();
    m->picture->OnSetBounds(JqNewRect(0, 0, kWidth, kHeight));
    m->picture->OnSetBitmap(FilledCanvas(kWidth, kHeight, XColor{20, 30, 60, 255}, XColor{40, 60, 110, 255}, 40));
    parent->Add(m->picture, 0);

    auto* font = JqNew<Resources::Font>(reinterpret_cast<intptr_t>(&record));
    m->menu = JqNew<Forms::ScrollForm>();
    m->menu->OnSetBounds(JqNewRect(180, 40, 780, 440));
    parent->Add(m->menu, 0);
    static const char* const kCaptions[kRows] = {
        "Picture Mode", "Backlight",   "Contrast",        "Brightness",   "Colour",   "Tint",
        "Sharpness",    "Colour Temp", "Noise Reduction", "Aspect Ratio", "Overscan", "Reset Picture",
    };
    for (int i = 0; i < kRows; ++i) {
        auto* row = JqNew<Forms::Ctrl>();
        row->OnSetBounds(JqNewRect(0, i * kRowHeight, 560, (i + 1) * kRowHeight));
        row->Add(Caption(font, JqNewRect(16, 4, 544, kRowHeight - 4), kCaptions[i]), 0);
        m->menu->Add(row, 0);
        m->rows.push_back(row);
    }
    auto* bar = JqNew<Forms::ScrollBar>();
    bar->OnSetBounds(JqNewRect(570, 0, 590, 400));
    auto* thumb = JqNew<Views::Rectangle>();
    thumb->OnSetBounds(JqNewRect(4, 0, 16, 120));
    thumb->OnSetColor(XColor{200, 200, 220, 255});
    bar->Add(thumb, 0);
    m->menu->Add(bar, 0);
    m->menu->OnSetVertScrollBar(bar);

    m->focusFrame = JqNew<Views::Frame>();
    m->focusFrame->OnSetBitmap(FilledCanvas(30, 30, XColor{255, 200, 0, 255}, XColor{255, 200, 0, 60}, 4));
    m->menu->Add(m->focusFrame, 0);
    m->menu->OnSetAutoScroll(true);
    m->menu->OnSetFocus(m->rows[0]);
    m->focusFrame->OnSetBounds(m->rows[0]->OnGetBounds());

    // The half-transparent panel with text over the picture.
    auto* panel = JqNew<Views::Rectangle>();
    panel->OnSetBounds(JqNewRect(40, 456, 920, 516));
    panel->OnSetColor(XColor{10, 10, 20, 160});
    parent->Add(panel, 0);
    parent->Add(Caption(font, JqNewRect(60, 462, 900, 510), "HDMI 1   1920 x 1080 60 Hz   Stereo   Sleep timer 30 min"),
                0);
    return m;
}

// One key press of the menu: the focus moves one row (down, then back up), the frame follows.
inline void MoveFocus(Menu* m) {
    Forms::Ctrl* target = m->down ? m->menu->SelectLower() : m->menu->SelectUpper();
    if (target)
        m->focusFrame->OnSetBounds(target->OnGetBounds());
    m->down = !m->down;
}

// A change of the whole screen: the other picture.
inline void ChangeScreen(Menu* m) {
    Resources::Bitmap* shown = m->picture->OnGetBitmap();
    m->picture->OnSetBitmap(m->spare->OnGetBitmap());
    m->spare->OnSetBitmap(shown);
}

} // namespace bench_scene
