/*
 * Builds three dialogs on one template: two hold a list with a Done button, the third shows
 * read-only texts. The constructors place the embedded views, and Initialize fills them once the
 * template's own Initialize has run. The list dialogs share StartList for opening and
 * ListDialogKey for focus moves and refills; keys that neither it nor the dialog takes go on to
 * the template. Controller changes go to the media wrapper at two moments, a removal at its key
 * press and the registrations at Done. Done then leaves through SetupParts::WalkOn, so the next
 * state has to be set before that.
 */
#include "app/MediaPlayer/DeviceDialogs.h"

#include "app/Resources/Bitmaps.h"
#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MaxVolume.h"
#include "app/MediaPlayer/MediaSetup.h"
#include "app/MediaPlayer/SetupParts.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using MediaPlayer_SelectMediaControllerDialog = MediaPlayer::SelectMediaControllerDialog;
using MediaPlayer_MediaServerSetupDialog = MediaPlayer::MediaServerSetupDialog;
using MediaPlayer_DmsDeviceInfo = MediaPlayer::DmsDeviceInfo;
JQ_CLASS_TABLE(MediaPlayer_SelectMediaControllerDialog, "MediaPlayer::SelectMediaControllerDialog")
JQ_CLASS_TABLE(MediaPlayer_MediaServerSetupDialog, "MediaPlayer::MediaServerSetupDialog")
JQ_CLASS_TABLE(MediaPlayer_DmsDeviceInfo, "MediaPlayer::DmsDeviceInfo")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using NonMenuSystem::Parts::FitAboutCentre;
using NonMenuSystem::Parts::Res;
using SetupParts::HelpList;
using SetupParts::KeyDown;

constexpr XColor kGrey{200, 200, 200, 0xFF};
// A mask and the texts passed with it belong together: this one has four bits set and goes with
// four help texts. kDeleteHelpMask adds the single bit 0x8000 (0x41A00 + 0x8000 = 0x49A00) and
// goes with a fifth text, placed before the last one.
constexpr int32_t kListHelpMask = 0x41A00;   // OK, page up/down, red ball, return
constexpr int32_t kDeleteHelpMask = 0x49A00; // and the blue ball
constexpr int32_t kReturnMask = 0x40000;
// These keys must stay the coloured balls that the masks above announce, or the help bar would
// name a key that does something else.
constexpr int32_t kUpdateKey = Core::KeyCode::Red;
constexpr int32_t kDeleteKey = Core::KeyCode::Blue;

// Font and string are set before the fitting, which depends on both. A centred title is fitted
// about the middle of its bounds, so a longer translation grows to both sides; the other kind
// sizes itself to its text.
void Title(Views::Text* t, XRect bounds, const XStringVariant* text, XColor colour, bool centred) {
    t->OnSetBounds(bounds);
    t->OnSetFont(Res<Resources::Font>(Fonts::MediumFont));
    t->OnSetColor(colour);
    t->OnSetString(JqGetVariantOfString(text));
    if (centred) {
        t->OnSetAlignH(1);
        t->OnSetAlignV(1);
        FitAboutCentre(t);
    } else {
        t->OnSetAutoSize(true);
    }
}

void InitDone(SkinBin::Button* b, XRect bounds, const XResourceVariant& off, const XResourceVariant& on) {
    b->OnSetBounds(bounds);
    b->OnSetText(JqGetVariantOfString(&S::SID_DONE));
    b->OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(off));
    b->OnSetFocused_Bitmap(Res<Resources::Bitmap>(on));
}

// Fills the list by running its Initialize with a fresh parameter that names the dialog as owner.
// It serves the first filling as well as later ones, so the list's Initialize must bear being
// called repeatedly on the same object.
void InitList(Core::Group* owner, ListForm::ListClass* list) {
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = owner;
    list->Initialize(p);
}

// The list dialogs open with the list's help and their list filled.
void StartList(NonMenuSystem::WidgetClass* dialog, ListForm::ListClass* list) {
    // Without a NonMenuSystem only the help is skipped; the list is filled either way.
    if (NonMenuSystem::NonMenuSystem* n = dialog->OnGetNonMenuSystem())
        n->UpdateHelp(kListHelpMask,
                      HelpList({&S::SID_SELECT_DESELECT, &S::SID_PAGE, &S::SID_UPDATE, &S::SID_BACK}));
    InitList(dialog, list);
}

// Their keys: right to Done, left back to the list, the update key fills the list again. Answers
// whether the key was one of them.
bool ListDialogKey(Core::Group* dialog, int32_t code, ListForm::ListClass* list, Core::View* done) {
    switch (code) {
    case Core::KeyCode::Right:
        dialog->OnSetFocus(done);
        return true;
    case Core::KeyCode::Left:
        dialog->OnSetFocus(list);
        return true;
    case kUpdateKey:
        InitList(dialog, list);
        return true;
    default:
        // False lets the dialog try keys of its own before the template gets the event.
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// SelectMediaControllerDialog

SelectMediaControllerDialog::SelectMediaControllerDialog(XObject* owner, intptr_t arg)
    : MediaPlayerDialogTemplate(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&nameTitle_, &macTitle_, &list_, &done_})
        Add(v, 0);
    OnSetBounds(JqNewRect(0, 0, 660, 410));
    OnSetCaption(JqGetVariantOfString(&S::SID_SELECT_CONTROLLER));
    OnSetFrameWidth(0);
    Title(&nameTitle_, JqNewRect(63, 50, 152, 72), &S::SID_DEVICE_NAME, kGrey, false);
    Title(&macTitle_, JqNewRect(280, 50, 368, 72), &S::SID_MAC_ADDRESS, kGrey, false); // over its column
    // The list ends at x 486 and Done starts at 496, a gap of 10, and both end at y 316. Move one
    // and the other has to follow.
    list_.OnSetBounds(JqNewRect(26, 76, 486, 316));
    // Focus changes in the list and on Done end in the same slot, which tells them apart by the
    // sender. That is how the delete hint comes and goes with the focus.
    list_.OnSetOnFocusOption(JqSlot<&SelectMediaControllerDialog::UpdateHelp>(this));
    InitDone(&done_, JqNewRect(496, 286, 566, 316), Bitmaps::ChannelLockButtonNonfocus,
             Bitmaps::ChannelLockButtonFocus);
    done_.OnSetOnActivate(JqSlot<&SelectMediaControllerDialog::DoDone>(this));
    done_.OnSetOnFocus(JqSlot<&SelectMediaControllerDialog::UpdateHelp>(this));
    // The button only stores its help here; UpdateHelp reads it back when Done takes the focus.
    done_.OnSetHelpString(HelpList({&S::SID_ENTER, &S::SID_PAGE, &S::SID_UPDATE, &S::SID_BACK}));
    done_.OnSetHelpMask(kListHelpMask);
    OnSetFocus(&list_);
}

void SelectMediaControllerDialog::Mark() {
    // The same views as in the constructor's Add loop. A view added there belongs here too, so
    // that the collector reaches what it refers to.
    for (Core::View* v : std::initializer_list<Core::View*>{&nameTitle_, &macTitle_, &list_, &done_})
        JqMarkObject(v);
    MediaPlayerDialogTemplate::Mark();
}

// The member hides the free function of the same name, hence the full qualification; a bare call
// would look for the member and not compile.
void SelectMediaControllerDialog::InitList() {
    ::MediaPlayer::InitList(this, &list_);
}

void SelectMediaControllerDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerDialogTemplate::Initialize(param);
    StartList(this, &list_);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // During the installation this dialog is one step of a fixed chain, so both neighbours are set
    // here. Otherwise Done leads back to the state the dialog came from. If that is null, DoDone
    // finds no next state and returns early.
    if (w && w->OnGetIsMediaRenderInstallation() != 0) {
        OnSetNextState(&MaximumVolumeSetupDialog::JqClass);
        OnSetPrevState(&SelectMediaControllerConfirmDialog::JqClass);
    } else {
        OnSetNextState(OnGetPrevState());
    }
}

void SelectMediaControllerDialog::UpdateHelp(XObject* sender) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    if (!n)
        return;
    // Any sender but Done counts as the list, where the delete key works, so its help has the
    // delete entry that Done's lacks.
    if (sender == &done_)
        n->UpdateHelp(int32_t(done_.OnGetHelpMask()), done_.OnGetHelpString());
    else
        n->UpdateHelp(kDeleteHelpMask, HelpList({&S::SID_SELECT_DESELECT, &S::SID_PAGE, &S::SID_UPDATE,
                                                 &S::SID_DELETE, &S::SID_BACK}));
}

// Every controller the library knows is told whether it is registered; a controller the list
// holds no mark for keeps its registration.
void SelectMediaControllerDialog::DoDone(XObject*) {
    NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
    // Checked before the loop, so no registration changes when the dialog could not move on
    // afterwards.
    if (!n || !OnGetNextState())
        return;
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    const int32_t count = media->GetMediaControllorCount();
    for (int32_t i = 0; i < count; ++i) {
        Media::MediaControllor* c = media->GetMediaControllor(i);
        // The second argument is the answer for a row without a mark. Say row 0 is ticked, row 1
        // unticked and row 2 unmarked with Allowed true: 0 and 2 are registered, 1 is
        // unregistered. A null controller without a mark counts as not allowed.
        if (list_.RowChecked(i, c && c->Allowed))
            media->RegisterMediaControllor(i);
        else
            media->UnRegisterMediaControllor(i);
    }
    SetupParts::WalkOn(this);
}

XObject* SelectMediaControllerDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        // The shared keys come first; the delete key is this dialog's own.
        if (ListDialogKey(this, key->Code, &list_, &done_))
            return this;
        if (key->Code == kDeleteKey) {
            auto* row = JqCast<ListForm::MediaControllerListItem>(list_.OnGetFocus());
            Media::MediaWrapper* media = MainApp::TheMediaWrapper();
            // The list can keep a focused row while Done has the dialog's focus, so both are
            // checked. The index must also still fit the library's present count: with 3
            // controllers 0 to 2 pass, -1 and 3 do not. A delete key that fails the test is still
            // consumed.
            if (row && OnGetFocus() == &list_ && row->OnGetDataIndex() >= 0 &&
                row->OnGetDataIndex() < media->GetMediaControllorCount()) {
                media->RemoveMediaControllor(row->OnGetDataIndex());
                // The rows were built from the list before the removal, so they are built again at
                // once.
                InitList();
            }
            return this;
        }
    }
    return MediaPlayerDialogTemplate::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// MediaServerSetupDialog

MediaServerSetupDialog::MediaServerSetupDialog(XObject* owner, intptr_t arg)
    : MediaPlayerDialogTemplate(owner, arg) {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&nameTitle_, &macTitle_, &wakeTitle_, &list_, &done_})
        Add(v, 0);
    // With the origin below, the bottom edge is at 95 + 400 = 495, 8 above the help bar. A taller
    // dialog needs a smaller y there.
    OnSetBounds(JqNewRect(0, 0, 730, 400));
    // Its bottom edge above the help bar (at y 503), which a top edge at 105 would reach under.
    OnSetWidgetOrigin(XPoint{120, 95});
    OnSetCaption(JqGetVariantOfString(&S::SID_MEDIA_SERVER_SETTINGS));
    OnSetNextState(&MediaPlayerSetupMenu::JqClass);
    Title(&nameTitle_, JqNewRect(110, 46, 199, 68), &S::SID_DEVICE_NAME, Colors::White, true);
    Title(&macTitle_, JqNewRect(295, 46, 383, 68), &S::SID_MAC_ADDRESS, Colors::White, true);
    // The Wake-on-LAN heading is centred over its column, from the column's divider to the row's
    // end; the list's arrows and Done follow the row's width.
    constexpr int32_t kListX = 26, kRow = ListForm::MediaServerListItem::kRowWidth;
    Title(&wakeTitle_, JqNewRect(kListX + 402, 46, kListX + kRow, 68), &S::SID_WAKE_ON_LAN, Colors::White,
          true);
    list_.OnSetBounds(JqNewRect(kListX, 76, kListX + kRow + 20, 296));
    // Moving through the list counts as activity and restarts the dialog's timeout.
    list_.OnSetOnFocusOption(JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(this));
    // Placed from the row width: the list ends at kListX + kRow + 20, so Done keeps a gap of 10
    // whatever kRowWidth is.
    InitDone(&done_, JqNewRect(kListX + kRow + 30, 266, kListX + kRow + 110, 291),
             Bitmaps::SelectButtonNonFocused, Bitmaps::SelectButtonFocused);
    done_.OnSetOnActivate(JqSlot<&MediaServerSetupDialog::DoDone>(this));
    OnSetFocus(&list_);
}

void MediaServerSetupDialog::Mark() {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&nameTitle_, &macTitle_, &wakeTitle_, &list_, &done_})
        JqMarkObject(v);
    MediaPlayerDialogTemplate::Mark();
}

void MediaServerSetupDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerDialogTemplate::Initialize(param);
    StartList(this, &list_);
}

XObject* MediaServerSetupDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event); key && ListDialogKey(this, key->Code, &list_, &done_))
        return this;
    return MediaPlayerDialogTemplate::HandleEvent(event);
}

// Nothing is read from the list here, unlike in the controller dialog; Done only moves on to the
// setup menu set in the constructor.
void MediaServerSetupDialog::DoDone(XObject*) {
    SetupParts::WalkOn(this);
}

// ---------------------------------------------------------------------------------------------
// DmsDeviceInfo

DmsDeviceInfo::DmsDeviceInfo(XObject* owner, intptr_t arg) : MediaPlayerDialogTemplate(owner, arg) {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&nameLabel_, &addressLabel_, &nameValue_, &addressValue_})
        Add(v, 0);
    OnSetBounds(JqNewRect(0, 0, 620, 200));
    OnSetWidgetOrigin(XPoint{190, 220});
    OnSetWinID(0x2000030);
    // Without a key it closes after a minute.
    OnSetOnTimeOut(JqSlot<&NonMenuSystem::WidgetClass::Exit>(this));
    OnSetCaption(JqGetVariantOfString(&S::SID_DLNA_DEVICE_INFORMATION));
    OnSetFrameWidth(0);
    const XString colon = JqNewStringAnsi(":");
    struct Place {
        SkinBin::Button* b;
        XRect at;
        XString text;
    };
    // The labels end at x 165, where the values begin. The values have no text until Initialize
    // supplies it.
    const Place places[] = {
        {&nameLabel_, JqNewRect(25, 58, 165, 83),
         JqConcatString(JqGetVariantOfString(&S::SID_DLNA_DEVICE_NAME), colon)},
        {&addressLabel_, JqNewRect(25, 85, 165, 110),
         JqConcatString(JqGetVariantOfString(&S::SID_IP_ADDRESS), colon)},
        {&nameValue_, JqNewRect(165, 58, 525, 83), nullptr},
        {&addressValue_, JqNewRect(165, 85, 525, 110), nullptr},
    };
    const XColor none{};
    for (const Place& p : places) {
        p.b->OnSetBounds(p.at);
        p.b->OnSetText(p.text);
        p.b->OnSetTextAlignH(1);
        // The same colour for each of these states, so that disabling the button below does not
        // change how the text looks.
        p.b->OnSetDefault_TextColor(kGrey);
        p.b->OnSetNonfocused_TextColor(kGrey);
        p.b->OnSetDisabled_TextColor(kGrey);
        p.b->OnSetDefault_BackgroundColor(none);
        p.b->OnSetNonfocused_BackgroundColor(none);
        p.b->OnSetDisabled_BackgroundColor(none);
        p.b->OnSetFocused_BackgroundColor(none);
        // Plain texts: no button bitmap behind them.
        p.b->FrameView()->OnSetVisible(false);
        p.b->ImageView()->OnSetVisible(false);
        p.b->OnSetEnabled(false);
    }
}

void DmsDeviceInfo::Mark() {
    for (Core::View* v :
         std::initializer_list<Core::View*>{&nameLabel_, &addressLabel_, &nameValue_, &addressValue_})
        JqMarkObject(v);
    MediaPlayerDialogTemplate::Mark();
}

void DmsDeviceInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    MediaPlayerDialogTemplate::Initialize(param);
    // The four buttons are disabled, so none of them is to hold the focus.
    OnSetFocus(nullptr);
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    Media::MediumDevice* current = media->GetCurMedium();
    // With no current medium, or no detail for its Uri, the texts stay as they were.
    if (!current)
        return;
    Media::MediumDevice* detail = media->GetMediumDetail(current->Uri);
    if (!detail)
        return;
    nameValue_.OnSetText(detail->Name);
    // The cast gives null for a medium that is not a media server. Its name is still shown, but
    // the address row is hidden.
    auto* server = JqCast<Media::MediaServer>(detail);
    if (server)
        addressValue_.OnSetText(server->IpAddress);
    // Set in both directions, so a later Initialize with a server brings the row back.
    addressLabel_.OnSetVisible(server != nullptr);
    addressValue_.OnSetVisible(server != nullptr);
}

// The template refreshes first, then the help is reduced to the return key, the one bit of
// kReturnMask.
void DmsDeviceInfo::Refresh(XObject* sender) {
    MediaPlayerDialogTemplate::Refresh(sender);
    if (NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem())
        n->UpdateHelp(kReturnMask, JqGetVariantOfString(&S::SID_BACK));
}

} // namespace MediaPlayer
