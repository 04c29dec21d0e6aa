/*
 * Edits the renderer name held on a button and stores it when the viewer is done. OK on the name
 * hides the dialog and opens the key pad; the result returns as a MSG_LABEL_CHANGE message, and
 * HandleMessage either puts the text on the button or shows a refusal bar whose time-out reopens
 * the key pad. The button text is the working copy: Done hands it to the media wrapper, while
 * Reset changes the wrapper at once. Initialize registers with the message agent and Close
 * unregisters. messageBar_ is set while a refusal shows, and the Exit key depends on it.
 */
#include "app/MediaPlayer/DeviceName.h"

#include <algorithm>

#include "app/Screens/Agent.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupParts.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Font.h"

using MediaPlayer_DeviceNameSetupDialog = MediaPlayer::DeviceNameSetupDialog;
JQ_CLASS_TABLE(MediaPlayer_DeviceNameSetupDialog, "MediaPlayer::DeviceNameSetupDialog")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using SetupParts::HelpList;
using SetupParts::KeyDown;

constexpr XColor kGrey{200, 200, 200, 0xFF};
// Contains the bit of kReturnMask plus 0x200. It goes with the two-entry help lists, kReturnMask
// with the single Back text of a refusal.
constexpr int32_t kOkReturnMask = 0x40200;
constexpr int32_t kReturnMask = 0x40000;
// Travels to the key pad as the request's Value. It is not the limit on a name: that is
// kMaxNameLength, applied by IsValidName once the text is back.
constexpr int32_t kNameLabelLength = 255;
constexpr int32_t kRefusalTime = 2000;

// The help text and mask are stored on the button so that DoFocus can read them from whichever
// button has the focus. The text may be null, as for the name, which Initialize fills in.
void InitButton(SkinBin::Button* b, XRect bounds, XString text, XString help) {
    b->OnSetBounds(bounds);
    b->OnSetText(text);
    b->OnSetNonfocused_TextColor(Colors::White);
    b->OnSetFocused_TextColor(Colors::White);
    b->OnSetHelpString(help);
    b->OnSetHelpMask(kOkReturnMask);
}

} // namespace

DeviceNameSetupDialog::DeviceNameSetupDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialogTemplate(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&label_, &name_, &done_, &reset_})
        Add(v, 0);
    OnSetBounds(JqNewRect(0, 0, 450, 200));
    OnSetCaption(JqGetVariantOfString(&S::SID_DEVICE_NAME_SETUP));
    MessageText()->OnSetString(JqGetVariantOfString(&S::SID_ENTER_DEVICE_NAME));
    // Each sentence on one line, as the message breaks them: in the medium font the first wraps
    // and the third line runs into the name field.
    MessageText()->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::SmallFont));
    label_.OnSetBounds(JqNewRect(20, 104, 113, 126));
    label_.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    label_.OnSetColor(kGrey);
    // Size and text must be settled before the name field is placed, because its left edge is read
    // from these bounds.
    label_.OnSetAutoSize(true);
    label_.OnSetString(JqGetVariantOfString(&S::SID_DEVICE_NAME_COLON));
    // The name field starts after the label as the set's font draws it; the name is in the small
    // font so that the default name fits whole inside the focus frame beside the longer labels.
    InitButton(&name_, JqNewRect(std::max(140, label_.OnGetBounds().X2 + 6), 100, 342, 130), nullptr,
               HelpList({&S::SID_EDIT, &S::SID_BACK}));
    name_.OnSetTextAlignH(1);
    Resources::Font* nameFont = JqLoadResource<Resources::Font>(&Fonts::SmallFont);
    // The font is set for each button state; setting one alone would let the name change its look
    // as the focus moves.
    name_.OnSetDefault_TextFont(nameFont);
    name_.OnSetDisabled_TextFont(nameFont);
    name_.OnSetNonfocused_TextFont(nameFont);
    name_.OnSetFocused_TextFont(nameFont);
    InitButton(&done_, JqNewRect(169, 150, 292, 180), JqGetVariantOfString(&S::SID_DONE),
               HelpList({&S::SID_ENTER, &S::SID_BACK}));
    // Wider than 80 and nearer the edge: the Spanish "Reset" needs the room.
    InitButton(&reset_, JqNewRect(348, 100, 442, 130), JqGetVariantOfString(&S::SID_RESET_BUTTON),
               HelpList({&S::SID_ENTER, &S::SID_BACK}));
    for (SkinBin::Button* b : {&name_, &done_, &reset_})
        b->OnSetOnFocus(JqSlot<&DeviceNameSetupDialog::DoFocus>(this));
    OnSetFocus(&name_);
}

// A new member view or object pointer has to be marked here too, before the base marks its own.
void DeviceNameSetupDialog::Mark() {
    JqMarkObject(&label_);
    JqMarkObject(&name_);
    JqMarkObject(&done_);
    JqMarkObject(&reset_);
    JqMarkObject(messageBar_);
    MediaPlayerConfirmDialogTemplate::Mark();
}

void DeviceNameSetupDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerConfirmDialogTemplate::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    // Reading the name from the wrapper drops an edit that was never confirmed with Done.
    name_.OnSetText(MainApp::TheMediaWrapper()->GetDmrName());
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // During installation the dialog is one step in a chain between the on/off dialog and access
    // control. Otherwise, and without a wrapper, both directions lead to the set-up menu.
    if (w && w->OnGetIsMediaRenderInstallation() != 0) {
        OnSetNextState(&AccessControlSelectDialog::JqClass);
        OnSetPrevState(&MediaRendererOnOffDialog::JqClass);
    } else {
        OnSetNextState(&MediaRenderSetupMenu::JqClass);
        OnSetPrevState(&MediaRenderSetupMenu::JqClass);
    }
}

void DeviceNameSetupDialog::Close() {
    MediaPlayerConfirmDialogTemplate::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void DeviceNameSetupDialog::Refresh(XObject* sender) {
    MediaPlayerConfirmDialogTemplate::Refresh(sender);
    for (SkinBin::Button* b : {&name_, &done_, &reset_})
        b->RectangleView()->OnSetVisible(true);
}

// Replaces the base method, which looks for an OptionButton; the buttons here are plain Button
// objects. A null or foreign control leaves the help bar as it is.
void DeviceNameSetupDialog::DoFocus(XObject* control) {
    auto* button = JqCast<SkinBin::Button>(control);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem(); button && n)
        n->UpdateHelp(int32_t(button->OnGetHelpMask()), button->OnGetHelpString());
}

// Coming back from the key pad or a refusal does not move the focus, so the button's help has to
// be put back by hand.
void DeviceNameSetupDialog::ShowFocusedHelp() {
    DoFocus(OnGetFocus());
}

void DeviceNameSetupDialog::ShowSWK() {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    // Hidden only after the check above, so that without a menu system the dialog stays on screen.
    OnSetVisible(false);
    auto* ref = JqNew<SkinBin::UserRefInt>();
    ref->Flag = 1;
    ref->Value = kNameLabelLength;
    ref->OpenMode = OpenMode();
    ref->Text = name_.OnGetText();
    SubSystem::State* state = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, ref);
    state->PrevClass = JqGetClass();
    n->ChangeState(state);
}

// Hides the contents, not the dialog, which ends up visible either way: the refusal bar is its
// child, and ShowSWK had hidden the whole dialog. Showing the contents again also closes a refusal
// bar still open.
void DeviceNameSetupDialog::HideSelf(bool hide) {
    for (Core::View* v : std::initializer_list<Core::View*>{&name_, &done_, &reset_, MessageText(),
                                                            FrameView(), &label_, CaptionText()})
        v->OnSetVisible(!hide);
    if (!hide && messageBar_) {
        NonMenuSystem::DirectMessageBar* bar = messageBar_;
        // Cleared before the close, so that code run by the close already finds no bar.
        messageBar_ = nullptr;
        bar->Close();
    }
    OnSetVisible(true);
}

// The key pad opens again with the last accepted name, since a refused text never reaches name_.
void DeviceNameSetupDialog::OnMsgTimeout(XObject*) {
    if (NonMenuSystem::DirectMessageBar* bar = messageBar_) {
        messageBar_ = nullptr;
        bar->Close();
    }
    ShowSWK();
}

bool DeviceNameSetupDialog::IsValidName(XString text) {
    const int32_t n = JqGetStringLength(text);
    if (n > kMaxNameLength)
        return false;
    for (int32_t i = 0; i < n; ++i)
        switch (JqGetStringChar(text, i)) {
        case u'#':
        case u'$':
        case u'@':
        case u'[':
        case u'\\':
        case u']':
        case u'^':
        case u'`':
        case u'{':
        case u'}':
        case u'~':
            return false;
        default:
            break;
        }
    // The test for zero keeps an empty text from being read at index -1, and makes it a valid
    // name. "TV " is refused, " TV" is accepted.
    return n == 0 || JqGetStringChar(text, n - 1) != u' ';
}

void DeviceNameSetupDialog::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE ||
        !JqCast<SkinBin::Button>(OnGetFocus()))
        return;
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    auto* entered = JqCast<Structures::RefString>(message->MessageData);
    if (!entered) {
        // The key pad was left: the name stays as it was.
        HideSelf(false);
        ShowFocusedHelp();
        if (n)
            n->OnSetFocus(this);
        return;
    }
    if (IsValidName(entered->Value)) {
        HideSelf(false);
        ShowFocusedHelp();
        if (n)
            n->OnSetFocus(this);
        // The text goes to the button that has the focus; OK on name_ opens the key pad without
        // moving it. The wrapper learns of it only on Done.
        if (auto* field = JqCast<SkinBin::Button>(OnGetFocus()))
            field->OnSetText(entered->Value);
        return;
    }
    HideSelf(true);
    auto* bar = JqNew<NonMenuSystem::DirectMessageBar>();
    bar->Initialize(nullptr);
    bar->OnSetMessageInfo(JqGetVariantOfString(&S::SID_DLNA_DMR_INVALID_STRING));
    bar->OnSetTimeOutValue(kRefusalTime);
    bar->OnSetOnTimeOut(JqSlot<&DeviceNameSetupDialog::OnMsgTimeout>(this));
    bar->OnSetParent(this);
    // Stored before Open, so that Mark, the time-out and the Exit key find the bar.
    messageBar_ = bar;
    bar->Open();
    if (n) {
        n->OnSetFocus(this);
        n->UpdateHelp(kReturnMask, JqGetVariantOfString(&S::SID_BACK));
    }
}

XObject* DeviceNameSetupDialog::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return MediaPlayerConfirmDialogTemplate::HandleEvent(event);
    Core::View* focus = OnGetFocus();
    switch (key->Code) {
    case Core::KeyCode::Ok:
        if (focus == &name_) {
            ShowSWK();
        } else if (focus == &reset_) {
            Media::MediaWrapper* media = MainApp::TheMediaWrapper();
            media->ResetDmrName();
            name_.OnSetText(media->GetDmrName());
            OnSetFocus(&name_);
        } else if (focus == &done_ && OnGetNextState()) {
            MainApp::TheMediaWrapper()->SetDmrName(name_.OnGetText());
            SetupParts::WalkOn(this);
        }
        return this;
    // Up and Down must be taken here, because the base's PassesKey swallows them.
    case Core::KeyCode::Up:
        OnSetFocus(&name_);
        return this;
    case Core::KeyCode::Down:
        OnSetFocus(&done_);
        return this;
    case Core::KeyCode::Right:
        if (focus == &name_)
            OnSetFocus(&reset_);
        return this;
    case Core::KeyCode::Left:
        if (focus == &reset_)
            OnSetFocus(&name_);
        return this;
    case Core::KeyCode::Exit:
        // While a refusal shows, Exit only dismisses it and brings the contents back; otherwise
        // the base leaves the dialog.
        if (messageBar_) {
            HideSelf(false);
            ShowFocusedHelp();
            return this;
        }
        break;
    default:
        break;
    }
    return MediaPlayerConfirmDialogTemplate::HandleEvent(event);
}

} // namespace MediaPlayer
