/*
 * Gives the media dialogs their shared key handling. In a confirm dialog a key-down first meets
 * the PassesKey filter and then the base template, which turns OK into a change of state and hands
 * other keys to the widget class. A subclass that wants a filtered key has to take it in its own
 * HandleEvent before calling the base.
 */
#include "app/MediaPlayer/DialogTemplates.h"

#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Controls.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(MediaPlayer::MediaPlayerDialogTemplate, "MediaPlayer::MediaPlayerDialogTemplate")
JQ_CLASS_TABLE(MediaPlayer::MediaPlayerConfirmDialogTemplate, "MediaPlayer::MediaPlayerConfirmDialogTemplate")
JQ_CLASS_TABLE(MediaPlayer::SelectedParam, "MediaPlayer::SelectedParam")

namespace MediaPlayer {

namespace {
constexpr int32_t kDialogTimeOut = 60000;
constexpr XColor kMessageColor{200, 200, 200, 0xFF};
} // namespace

MediaPlayerDialogTemplate::MediaPlayerDialogTemplate(XObject* owner, intptr_t arg) : RDXWidgetClass(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 450, 200));
    OnSetTimeOutValue(kDialogTimeOut);
    OnSetOnTimeOut(XSlot{});
    OnSetFrameWidth(0);
    RestackTop(CaptionText());
}

XObject* MediaPlayerDialogTemplate::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return RDXWidgetClass::HandleEvent(event);
    switch (key->Code) {
    case Core::KeyCode::Ok:
        if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem()) {
            // The state is built from the next class before Close. With no next class OK merely
            // closes the dialog; without a menu system the key goes on to the widget class.
            SubSystem::State* next = OnGetNextState() ? SubSystem::NewState(OnGetNextState()) : nullptr;
            Close();
            if (next)
                n->ChangeState(next);
            return this;
        }
        break;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        // Ends the installation walk, so that dialogs such as DeviceNameSetupDialog go back to
        // their menu targets. The widget class still handles the key itself.
        MainApp::TheWrapper()->OnSetIsMediaRenderInstallation(0);
        break;
    default: break;
    }
    return RDXWidgetClass::HandleEvent(event);
}

MediaPlayerConfirmDialogTemplate::MediaPlayerConfirmDialogTemplate(XObject* owner, intptr_t arg)
    : MediaPlayerDialogTemplate(owner, arg) {
    Add(&messageText_, 0);
    // Its first line clear of the caption's rule, as the delete dialog's message.
    messageText_.OnSetBounds(JqNewRect(30, 37, 410, 150));
    messageText_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    messageText_.OnSetColor(kMessageColor);
    // A placeholder that subclasses replace with their own text.
    messageText_.OnSetString(JqNewString(u"Message Text"));
}

// Up and Down are not in the list, which is why DeviceNameSetupDialog handles them itself.
bool MediaPlayerConfirmDialogTemplate::PassesKey(int32_t code) {
    switch (code) {
    case Core::KeyCode::Ok:
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::Menu:
    case Core::KeyCode::Left:
    case Core::KeyCode::Right:
    case Core::KeyCode::Red:
    case Core::KeyCode::Exit:
    case Core::KeyCode::CloseAll:
        return true;
    default: return false;
    }
}

XObject* MediaPlayerConfirmDialogTemplate::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    // Returning this marks the key as handled. Key releases and events other than keys are not
    // filtered.
    if (key && key->Down && !PassesKey(key->Code))
        return this;
    return MediaPlayerDialogTemplate::HandleEvent(event);
}

// Serves OptionButton controls only; a dialog with another kind of button overrides it.
void MediaPlayerConfirmDialogTemplate::DoFocus(XObject* control) {
    auto* button = JqCast<SkinBin::OptionButton>(control);
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (button && n)
        n->UpdateHelp(int32_t(button->OnGetHelpMask()), button->OnGetHelpString());
}

} // namespace MediaPlayer
