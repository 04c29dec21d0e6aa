// The help bar along the bottom of the screen: one small button per remote key that the screen
// in front answers to, an icon and a short text each, centred in the bar.
#pragma once

#include "app/Controls/Button.h"
#include "app/NonMenuSystem/Widgets.h"

#include <initializer_list>
#include <span>

namespace NonMenuSystem {

// The texts of a help bar's keys as the bar takes them: one after another, separated by ','.
XString HelpTexts(std::initializer_list<XString> texts);

class HelpButton : public ::Button::IconButton {
    JQ_CLASS(HelpButton, ::Button::IconButton)
public:
    HelpButton(XObject* owner, intptr_t arg);

    void Refresh(XObject* sender) override;
    void RefreshCtrlState(uint16_t state) override;
    // Both resize the button: icon width + text width + 3.
    void OnSetIcon(Resources::Bitmap* value) override;
    void OnSetText(XString value) override;

private:
    void FitWidth();
};

class HelpBar : public WidgetClass {
    JQ_CLASS(HelpBar, WidgetClass)
public:
    HelpBar(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Refresh(XObject* sender) override;
    // Shows the keys of the mask with the texts; bit 28 makes the short bar. The help the bar
    // already shows is left as it stands, so a focus move between rows with the same help does
    // not redraw the bar; other help goes into the buttons there are.
    void UpdateHelp();
    void ParseHelpMask();
    void RemoveAllButtons();

    uint32_t OnGetHelpButtonMask() const { return HelpButtonMask_; }
    void OnSetHelpButtonMask(uint32_t value) { HelpButtonMask_ = value; }
    XString OnGetHelpStringList() const { return HelpStringList_; }
    void OnSetHelpStringList(XString value) { HelpStringList_ = value; }
    int32_t ButtonCount() const { return buttonCount_; }
    int32_t ButtonBit(int32_t i) const { return i >= 0 && i < buttonCount_ ? buttonBits_[i] : -1; }

    static constexpr int32_t kMaxButtons = 16;
    static constexpr int32_t kSpacing = 14;

private:
    Resources::Bitmap* icons_[32]{};
    XStringField HelpStringList_{};
    uint32_t HelpButtonMask_{};
    int32_t buttonBits_[kMaxButtons]{};
    int32_t buttonCount_{};
    // What the buttons were last built from; cleared when they must be built again.
    bool built_{};
    uint32_t builtMask_{};
    XStringField builtList_{};
};

// One key of a help row that a screen draws itself: its icon and its text, at the x the screen's
// layout gives them.
struct HelpRowItem {
    Views::Image* icon;
    Views::Text* text;
    int32_t iconX;
    int32_t textX;
};

// Lays a help row out between left and right, its texts measured in their fonts: an item keeps
// its x where it starts a clear gap after the text before it, else follows that text. A row that
// then passes right gives up the room between items beyond that gap, from the right, and then
// moves left; one that still does not fit draws its texts closer to their icons and the items
// closer together. The icons' and texts' heights stay as they are.
void LayOutHelpRow(std::span<const HelpRowItem> items, int32_t left, int32_t right);

} // namespace NonMenuSystem
