// The settings page base: a framed page with a caption band and up to eight visible rows, each an
// item widget bound to one option or to a target screen. Up and Down move the focus with
// wrap-around, Exit steps back by level, activation opens the row's target, and the focused row's
// keys reach the help bar.
#pragma once

#include "app/Controls/Button.h"
#include "app/Screens/SubSystem.h"
#include "kit/runtime/jqresource.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {

class MenuSystem;

// One row of a settings page: caption, item class, target screen, option id (or the number
// handed to the target).
struct SettingsRow {
    const XStringVariant* caption;
    const XClass* itemClass;
    const XClass* next;
    int32_t option;
};

// The page itself: window id, level, parent (previous state), caption.
struct SettingsPage {
    int32_t winId;
    int32_t level;
    const XClass* prev;
    const XStringVariant* caption;
};

class ThirdMenu : public SubSystem::MenuClass {
    JQ_CLASS(ThirdMenu, SubSystem::MenuClass)
public:
    ThirdMenu(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    bool IsExcluded(Core::View* view) override;
    XRect GetPageArea() override { return PageArea; }
    void DoActivate(XObject* item) override;
    void DoFocus(XObject* item) override;
    void DoTimeout(XObject* sender) override;
    // (Re)reads every bound option into its row.
    virtual void LoadSettings();

    void RefreshArrow();

    // Builds the page from its tables: the rows in display order bound to the page's slots.
    void Build(const SettingsPage& page, const SettingsRow* rows, int32_t count);

    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    BUTTON_STORED(bool, IsShortcut)
    bool ReturnMode = false;

    static constexpr XRect PageArea{18, 40, 508, 247};
    static constexpr int32_t kRowsShown = 8;

    Views::MultilineText* CaptionView() { return &CaptionText; }
    Views::Rectangle* BodyView() { return &BodyRect; }
    Views::Rectangle* TitleView() { return &TitleRect; }
    Views::Image* UpArrowView() { return &UpArrow; }
    Views::Image* DownArrowView() { return &DownArrow; }

protected:
    MenuSystem* Controller() const;
    // Exit (key 41): back to the parent page, the returning screen or the root tree.
    void StepBack();

private:
    // The enabled controls, back to front.
    Forms::Ctrl* FirstEnabled();
    Forms::Ctrl* LastEnabled();
    void MoveFocus(bool down);

    bool IsShortcut_ = false;
    Views::Rectangle BodyRect{this, 0};
    Views::Rectangle TitleRect{this, 0};
    Views::Border FrameBorder{this, 0};
    Views::MultilineText CaptionText{this, 0};
    XStringField Caption_{};
    Views::Image UpArrow{this, 0};
    Views::Image DownArrow{this, 0};
};

} // namespace MenuSystem
