// The pages of the wireless setup wizard: Network::NetworkWidgetClass, the page base (caption,
// info and help texts, the busy state with the waiting circle, the key rules, the walk to the
// next page, the cancel protocol and the standby rule), and Network::CancelDialog, which asks
// "Do you want to cancel?" over a busy page and keeps a result that arrives meanwhile.
#pragma once

#include <initializer_list>

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace Network {

// The open-mode words and help masks the wizard pages use.
namespace Help {
inline constexpr uint32_t Back = 0x40000;
inline constexpr uint32_t Enter = 0x200;
inline constexpr uint32_t EnterBack = 0x40200;
inline constexpr uint32_t EnterScanBack = 0x41200;
inline constexpr uint32_t SelectEnterBack = 0x40204;
} // namespace Help

inline constexpr int32_t kIdleTimeOut = 60000;

class NetworkWidgetClass : public NonMenuSystem::WidgetClass {
    JQ_CLASS(NetworkWidgetClass, NonMenuSystem::WidgetClass)
public:
    NetworkWidgetClass(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // Keeps the flag only: network pages keep their own time-outs.
    void OnSetMenuTriggered(bool value) override;
    void EnterNextState(XObject* sender) override;
    // Stops what the page started and closes it.
    virtual void DoCancel();

    // Hides the page and asks whether to cancel it.
    void CheckCancel();
    // Shows the page again as it was, with its help and the focus.
    void UndoCancel();

    bool PromptCancel = false;
    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    XString OnGetInfo() const { return Info_; }
    void OnSetInfo(XString value);
    XString OnGetHelpString() const { return HelpString_; }
    void OnSetHelpString(XString value) { HelpString_ = value; }
    uint32_t OnGetHelpMask() const { return HelpMask_; }
    void OnSetHelpMask(uint32_t value) { HelpMask_ = value; }
    int32_t OnGetShowWaiting() const { return ShowWaiting_; }
    // 1 shows the waiting circle, 2 hides it, 0 removes it; below 0 sends nothing.
    void OnSetShowWaiting(int32_t value);
    bool Busy() const { return ShowWaiting_ == 1; }
    // Busy: the circle, and onBusyTimeOut after busyTimeOut ms (0 keeps the time-out's value);
    // idle: the minute that closes every screen. Either restarts the time-out.
    void SetBusy(bool busy, int32_t busyTimeOut, XSlot onBusyTimeOut);

    // The page's help on the help bar.
    void ShowHelp();
    // Help texts joined with ","; mask as the help bar takes it.
    void SetHelp(std::initializer_list<const XStringVariant*> texts, uint32_t mask);

    Views::Border* BorderView() { return &border_; }
    Views::Text* CaptionView() { return &captionText_; }
    Views::MultilineText* InfoView() { return &infoText_; }

protected:
    // Opens cls as the next page, handing on the open-mode word and this page's caption.
    void OpenNext(const XClass* cls);
    // The focus among the page's controls (Up and Down).
    void MoveFocus(bool forward);

private:
    Views::Border border_{this, 0};
    Views::Text captionText_{this, 0};
    XStringField Caption_{};
    XStringField HelpString_{};
    uint32_t HelpMask_ = Help::Back;
    XStringField Info_{};
    Views::MultilineText infoText_{this, 0};
    int32_t ShowWaiting_ = -1;
};

class CancelDialog : public NetworkWidgetClass {
    JQ_CLASS(CancelDialog, NetworkWidgetClass)
public:
    CancelDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // "Yes": cancels the page and opens its previous page.
    void EnterNextState(XObject* sender) override;
    // "No", back or the time-out: the page again, with a result that came meanwhile.
    void EnterPrevState(XObject* sender) override;
    void DoActivate(XObject* sender);

    SkinBin::OptionButton* Button() { return &button_; }
    NetworkWidgetClass* Page() const { return page_; }

private:
    SkinBin::OptionButton button_{this, 0};
    NetworkWidgetClass* page_ = nullptr;
    Core::Event* kept_ = nullptr;
};

} // namespace Network
