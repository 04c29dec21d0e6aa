// What the media screens share: the base of the media player's pop-up dialogs, the base of its
// message-and-buttons dialogs, and the record that carries the browsing context from one media
// screen to the next (device chooser, browser, full-screen player and back).
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "kit/runtime/jq.h"
#include "kit/units/Views/Text.h"

namespace MediaPlayer {

// Centred 450 x 200 panel without a frame margin; its 60 s time-out does nothing unless a
// subclass gives it a slot. OK walks on to NextState; Exit also abandons the renderer set-up.
class MediaPlayerDialogTemplate : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(MediaPlayerDialogTemplate, NonMenuSystem::RDXWidgetClass)
public:
    MediaPlayerDialogTemplate(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
};

// A question or explanation above the subclass's buttons. Only the keys that the buttons and
// the dialog use pass; every other key (the volume keys too) is swallowed.
class MediaPlayerConfirmDialogTemplate : public MediaPlayerDialogTemplate {
    JQ_CLASS(MediaPlayerConfirmDialogTemplate, MediaPlayerDialogTemplate)
public:
    MediaPlayerConfirmDialogTemplate(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    // A button of the subclass gained the focus: the help bar shows that button's help.
    virtual void DoFocus(XObject* control);

    Views::MultilineText* MessageText() { return &messageText_; }

    // The key-down codes that reach the dialog; the rest are consumed.
    static bool PassesKey(int32_t code);

private:
    Views::MultilineText messageText_{this, 0};
};

// The browsing context handed from one media screen to the next. Made fresh for each state
// change; the receiving screen copies what it needs.
class SelectedParam : public XObject {
    JQ_CLASS(SelectedParam, XObject)
public:
    using XObject::XObject;

    int32_t MediumIndex{};
    // The chosen browser row, or the code of the device just connected.
    int32_t ItemIndex{};
    // The screen that the opened screen returns to.
    const XClass* PrevStateClass{};
    XStringField Title{};
    XStringField SecondText{};
};

} // namespace MediaPlayer
