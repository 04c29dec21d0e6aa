/*
 * Builds the wallpaper setup pages and the delete confirmation on top of two shared layers.
 * PreviewMenuTemplate supplies the framed page, its rows, focus wrapping and the change to another
 * screen through the menu controller; PhotoFrameMenuTemplate adds the wallpaper preview, loaded
 * when idle and drawn from the bitmap's change notice. The setup page leads to the photo chooser,
 * the edit page and the photo frame, while the edit page rotates or deletes the picture. The pages
 * share the stored path and orientation, and the media source selected by the setup page has to be
 * given back on the ways out of the menus.
 */
#include "app/MediaPlayer/PhotoFrameSetup.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/MediaPlayer/SetupParts.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoFrame.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PreferencePages.h"
#include "app/MenuSystem/SettingsItems.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/OptionDatabase/OptionData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/runtime/jqresource.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

using MediaPlayer_PreviewMenuTemplate = MediaPlayer::PreviewMenuTemplate;
using MediaPlayer_PhotoFrameMenuTemplate = MediaPlayer::PhotoFrameMenuTemplate;
using MediaPlayer_PhotoFrameSetup = MediaPlayer::PhotoFrameSetup;
using MediaPlayer_PhotoFrameEdit = MediaPlayer::PhotoFrameEdit;
JQ_CLASS_TABLE(MediaPlayer_PreviewMenuTemplate, "MediaPlayer::PreviewMenuTemplate")
JQ_CLASS_TABLE(MediaPlayer_PhotoFrameMenuTemplate, "MediaPlayer::PhotoFrameMenuTemplate")
JQ_CLASS_TABLE(MediaPlayer_PhotoFrameSetup, "MediaPlayer::PhotoFrameSetup")
JQ_CLASS_TABLE(MediaPlayer_PhotoFrameEdit, "MediaPlayer::PhotoFrameEdit")
using MediaPlayer_DeletePhotoFramePhotoDialog = MediaPlayer::DeletePhotoFramePhotoDialog;
JQ_CLASS_TABLE(MediaPlayer_DeletePhotoFramePhotoDialog, "MediaPlayer::DeletePhotoFramePhotoDialog")

namespace MediaPlayer {

namespace {

namespace S = Strings;
using MenuSystem::SubMenuItem;
using MenuSystem::SubMenuItemValue;
using MenuSystem::SubMenuItemValueSelect;
using SetupParts::HelpList;
using SetupParts::KeyDown;

constexpr int32_t kExtSource = 22;
constexpr int32_t kAutoPowerOffOption = int32_t(0x86000007);
constexpr int32_t kPickWallpaper = 2; // the device chooser's photo mode
constexpr int32_t kOkReturnMask = 0x40200;
// The same bits as kOkReturnMask plus 0x4, which adds the left/right hint.
constexpr int32_t kSelectMask = 0x40204; // left/right, OK, return
constexpr int32_t kYesNoOption = int32_t(0x86000000);
constexpr int32_t kYes = 0;
// This pair has the same values as in PhotoFrame.cpp, because both places react to the same status
// event; change them together.
constexpr uint16_t kMediumStatus = 18;
constexpr int32_t kMediumAttached = 4;

template <class T> T* Res(const XResourceVariant* v) {
    return JqLoadResource<T>(v);
}

// Reaches the help bar through the message agent, so the dialog can use it without a menu
// controller. The pages' own focus handling goes through UpdateHelp instead.
void ShowHelp(int32_t mask, XString texts) {
    auto* data = JqNew<Structures::RefString>();
    data->Value = texts;
    MainApp::TheMessageAgent()->Send(Constants::MSG_UPDATE_HELP_BAR, &NonMenuSystem::NonMenuSystem::JqClass,
                                     data, mask);
}

void BackToLastSource() {
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetLastSource();
}

// Selects the source only when another one is active, so coming back from the edit page, which
// keeps the source, does not switch it again.
void HoldMediaSource() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && w->GetCurrentSource(0) != kExtSource)
        w->SetSource(0, kExtSource);
}

// The choice of a value row from its option, as the settings pages load it.
void LoadValueRow(SubMenuItemValue* row, XObject* sender) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(row->OnGetOptionType());
    if (!option)
        return;
    option->Initialize(sender);
    row->ChoiceCount = option->OnGetNum();
    // Only an option bound to a stored setting has a reference object; without one, the value the
    // option already holds is used.
    if (option->OnGetRefValue().Object)
        option->Value = JqOnGetInt32(option->OnGetRefValue());
    row->OnSetValue(option->Value);
    // The order matters: Val2Id and GetData work on the value settled above, so the index is read
    // after the first and the text after the second.
    option->Val2Id(sender);
    row->ValueIndex = option->Index;
    option->GetData(sender);
    if (auto* c = JqCast<OptionDatabase::OptionCourier>(option->Courier))
        row->OnSetValueString(c->Text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PreviewMenuTemplate

PreviewMenuTemplate::PreviewMenuTemplate(XObject* owner, intptr_t arg) : MenuClass(owner, arg) {
    for (Core::View* v : std::initializer_list<Core::View*>{&background_, &captionBar_, &frame_,
                                                            &captionText_, &preview_, &upArrow_, &downArrow_})
        Add(v, 0);
    background_.OnSetColor(XColor{9, 10, 11, 0xFF});
    captionBar_.OnSetColor(Colors::Black);
    captionBar_.OnSetVisible(false);
    frame_.OnSetWidth(1);
    frame_.OnSetColor(Colors::DefaultTextColor);
    captionText_.OnSetBounds(JqNewRect(20, 0, 365, 35));
    captionText_.OnSetFont(Res<Resources::Font>(&Fonts::MediumFont));
    captionText_.OnSetColor(Colors::StandardTextColor);
    captionText_.OnSetAlignH(0);
    captionText_.OnSetAlignV(1);
    captionText_.OnSetAutoSize(true);
    preview_.OnSetBounds(JqNewRect(235, 45, 725, 374));
    preview_.OnSetAutoSize(false);
    upArrow_.OnSetBitmap(Res<Resources::Bitmap>(&Bitmaps::OptionButtonUpArrow));
    upArrow_.OnSetAutoSize(true);
    upArrow_.OnSetBounds(JqNewRect(730, 403, 743, 413));
    upArrow_.OnSetVisible(false);
    downArrow_.OnSetBitmap(Res<Resources::Bitmap>(&Bitmaps::OptionButtonDownArrow));
    downArrow_.OnSetAutoSize(true);
    downArrow_.OnSetBounds(JqNewRect(730, 467, 743, 477));
    downArrow_.OnSetVisible(false);
    OnSetBounds(JqNewRect(0, 0, 960, 504));
    OnSetLayer(8);
    OnSetSubSystemClass(&MenuSystem::MenuSystem::JqClass);
    // MenuLevel selects the slot in which the controller remembers this page's current row. Pages
    // that can be open one after the other need different levels, so the edit page uses 5 and
    // leaves the setup page's row at 4 alone.
    MenuLevel = 4;
    ArrangeMode = 1;
    OnSetPreemptiveFocus(true);
    OnSetOnTimeOut(XSlot{});
}

void PreviewMenuTemplate::Mark() {
    JqMarkObject(LowerestItem);
    JqMarkObject(UpperestItem);
    PreviewMenuTemplate::MenuClass::Mark();
}

// Gives null when the page has no menu system of this type, so callers test the result before they
// use it.
MenuSystem::MenuSystem* PreviewMenuTemplate::Controller() const {
    return JqCast<MenuSystem::MenuSystem>(OnGetMenuSystem());
}

// Gives the row its text and place and connects it to the shared handlers. A page that wants its
// own action must set OnActivate after this call, as the edit page does, or it would be
// overwritten here.
void PreviewMenuTemplate::AddMenuItem(SubMenuItem* item, const XStringVariant* caption, XRect bounds) {
    item->OnSetText(JqGetVariantOfString(caption));
    item->OnSetBounds(bounds);
    item->OnSetOnActivate(JqSlot<&PreviewMenuTemplate::DoActivate>(this));
    item->OnSetOnFocus(JqSlot<&PreviewMenuTemplate::DoFocus>(this));
    Add(item, 0);
}

// Starts from KeyRoutingScrollForm rather than MenuClass, then restores the row remembered for
// this level. The setup and edit pages set their own focus after this.
void PreviewMenuTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingScrollForm::Initialize(param);
    if (MenuSystem::MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(MenuLevel));
}

// The items keep the places they were given: only the page's own parts follow its size.
void PreviewMenuTemplate::Refresh(XObject* sender) {
    KeyRoutingScrollForm::Refresh(sender);
    const XRect own = JqGetRectORect(OnGetBounds());
    background_.OnSetBounds(own);
    frame_.OnSetBounds(own);
    // The bar is as tall as the caption text, 35 pixels, and follows the page's width.
    captionBar_.OnSetBounds(JqNewRect(own.X1, own.Y1, own.X2, own.Y1 + 35));
}

// Moves the rectangle to the origin and keeps its size, so a page asked for (100, 50, 1060, 554)
// still covers (0, 0, 960, 504).
void PreviewMenuTemplate::OnSetBounds(XRect value) {
    MenuClass::OnSetBounds(JqSetRectOrigin(value, XPoint{0, 0}));
}

void PreviewMenuTemplate::OnSetCaption(XString value) {
    Caption_ = value;
    captionText_.OnSetString(value);
}

void PreviewMenuTemplate::DoFocus(XObject* item) {
    auto* row = JqCast<SubMenuItem>(item);
    if (MenuSystem::MenuSystem* m = Controller(); row && m)
        m->UpdateHelp(row->OnGetHelpMask(), row->OnGetHelpString());
}

// Opens the row's next screen. A row without one, such as the auto power-off row, does nothing
// here.
void PreviewMenuTemplate::DoActivate(XObject* item) {
    auto* row = JqCast<SubMenuItem>(item);
    MenuSystem::MenuSystem* m = Controller();
    if (!row || !row->OnGetNextState() || !m)
        return;
    auto* value = JqNew<SkinBin::UserRefInt>();
    // The option type travels with the request, so the target learns how it was opened: the photo
    // select row hands its mode 2 to the device chooser this way.
    value->Value = row->OnGetOptionType();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(row->OnGetNextState(), value);
    // Records this page as the one the target came from.
    state->PrevClass = JqGetClass();
    if (JqCast<SubMenuItemValue>(row) || JqCast<MenuSystem::SubMenuItemAdjust>(row))
        m->ClearHelpBar();
    // The index is read before Close and stored before the state change, so it reflects the row
    // the user activated and is in place when the page is opened again.
    const int32_t index = OnGetCurrentItemIndex();
    Close();
    m->SetMenuIndex(MenuLevel, index);
    m->ChangeState(state);
}

// Returning this marks the key as used, while nullptr leaves it for others. Only used keys reach
// ResetTimeout at the end.
XObject* PreviewMenuTemplate::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    // This relies on the order of the key codes: VolumeUp and everything above it is passed on
    // without a look.
    if (!key || key->Code >= Core::KeyCode::VolumeUp)
        return nullptr;
    switch (key->Code) {
    case Core::KeyCode::Up:
        // From the top row Up jumps to the bottom one, and Down does the reverse. Without both end
        // items set, the ordinary selection step is taken.
        if (OnGetFocus() == UpperestItem && LowerestItem)
            OnSetFocus(LowerestItem);
        else
            SelectUpper();
        break;
    case Core::KeyCode::Down:
        if (OnGetFocus() == LowerestItem && UpperestItem)
            OnSetFocus(UpperestItem);
        else
            SelectLower();
        break;
    case Core::KeyCode::Exit:
        // Needs a controller and a previous screen; if either is missing, the page stays open but
        // the key still counts as used.
        if (MenuSystem::MenuSystem* m = Controller(); MenuLevel >= 4 && m && OnGetPrevState()) {
            // Leaving backwards forgets the row the user was on, unlike DoActivate, which saves
            // it.
            m->SetMenuIndex(MenuLevel, 1);
            // Read before Close, as it is needed for the state change that follows.
            const XClass* prev = OnGetPrevState();
            Close();
            m->ChangeState(SubSystem::NewState(prev));
        }
        break;
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::CloseAll:
        Close();
        // The page closes itself but does not claim the key, so other receivers can close as well.
        return nullptr;
    default:
        return nullptr;
    }
    ResetTimeout(this);
    return this;
}

// ---------------------------------------------------------------------------------------------
// PhotoFrameMenuTemplate

PhotoFrameMenuTemplate::PhotoFrameMenuTemplate(XObject* owner, intptr_t arg)
    : PreviewMenuTemplate(owner, arg) {
    // The bitmap has the size of the preview area below: 725 - 235 = 490 wide and 375 - 45 = 330
    // high.
    wallpaper_.OnSetSize(XPoint{490, 330});
    OnSetTimeOutValue(0);
    CaptionView()->OnSetColor(XColor{200, 200, 200, 0xFF});
    Preview()->OnSetBounds(JqNewRect(235, 45, 725, 375));
    // The preview stays empty until Update brings the first loaded picture.
    Preview()->OnSetBitmap(nullptr);
}

void PhotoFrameMenuTemplate::Mark() {
    JqMarkObject(&wallpaper_);
    PreviewMenuTemplate::Mark();
}

// Runs on opening, and again on an open page after a deletion, when the path has to be read
// afresh.
void PhotoFrameMenuTemplate::Initialize(Primitives::KeyRoutingParameter* param) {
    PreviewMenuTemplate::Initialize(param);
    JqAttachObjObserver(JqSlot<&PhotoFrameMenuTemplate::Update>(this), &wallpaper_, 0);
    WallpaperPath = MainApp::TheMediaWrapper()->GetWallpaperPath();
    // Loading waits for an idle moment, so opening the page does not wait for the picture to be
    // decoded.
    JqIdleSignal(JqSlot<&PhotoFrameMenuTemplate::LoadWallpaper>(this));
}

void PhotoFrameMenuTemplate::LoadWallpaper(XObject*) {
    // Set before the file name, so that a change notice raised by that assignment already finds
    // it.
    OrientPending = true;
    wallpaper_.OnSetFileName(WallpaperPath);
}

// Told on every change of the bitmap, the turns included: only the first picture from the file
// is turned here.
void PhotoFrameMenuTemplate::Update(XObject*) {
    if (OrientPending) {
        // Later notices, for instance those caused by DoRotate, find the flag off and only redraw;
        // turning there would add the stored angle to a picture that already has it.
        OrientPending = false;
        OrientWallpaper(&wallpaper_, WallpaperPath, PictureSize);
    }
    Preview()->OnSetBitmap(&wallpaper_);
    Invalidate(Preview()->OnGetBounds());
}

// Filters what reaches the shared key handling and deals with media being plugged in. Status
// events of every kind end here.
XObject* PhotoFrameMenuTemplate::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event)) {
        switch (key->Code) {
        case Core::KeyCode::Ok:
        case Core::KeyCode::CloseAllAlt:
        case Core::KeyCode::Up:
        case Core::KeyCode::Down:
        case Core::KeyCode::Left:
        case Core::KeyCode::Right:
        case Core::KeyCode::Exit:
        case Core::KeyCode::CloseAll:
            return PreviewMenuTemplate::HandleEvent(event);
        default:
            return this; // digits, volume and channel keys do nothing here
        }
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        MenuSystem::MenuSystem* m = Controller();
        if (status->Code == kMediumStatus && status->SubCode0 == kMediumAttached && w &&
            w->OnGetUSBSDAutoStart() == 1) {
            // The page gives the source back itself, because this way out does not pass through
            // the key handling that normally does it.
            w->SetLastSource();
            if (m) {
                auto* p = JqNew<SelectedParam>();
                // Passes the event's second sub-code on to the confirmation dialog as its item
                // index.
                p->ItemIndex = status->SubCode2;
                m->ChangeState(SubSystem::NewState(&MediaPlayerOpenConfirmDialog::JqClass, p));
            }
        }
        return this;
    }
    return PreviewMenuTemplate::HandleEvent(event);
}

// ---------------------------------------------------------------------------------------------
// PhotoFrameSetup

PhotoFrameSetup::PhotoFrameSetup(XObject* owner, intptr_t arg) : PhotoFrameMenuTemplate(owner, arg) {
    OnSetCaption(JqGetVariantOfString(&S::SID_WALLPAPER_SETUP));
    MenuLevel = 4;
    OnSetPrevState(&MenuSystem::PreferencesMenu::JqClass);
    photoSelect_ = JqNew<SubMenuItem>();
    AddMenuItem(photoSelect_, &S::SID_PHOTO_SELECT, JqNewRect(234, 403, 724, 428));
    photoSelect_->OnSetNextState(&MediaDeviceSelectDialog::JqClass);
    // Not a database option here: DoActivate copies this number into the request, and the chooser
    // takes it as its mode.
    photoSelect_->OnSetOptionType(kPickWallpaper);
    photoEdit_ = JqNew<SubMenuItem>();
    AddMenuItem(photoEdit_, &S::SID_PHOTO_EDIT, JqNewRect(234, 429, 724, 454));
    photoEdit_->OnSetNextState(&PhotoFrameEdit::JqClass);
    autoPowerOff_ = JqNew<SubMenuItemValueSelect>();
    AddMenuItem(autoPowerOff_, &S::SID_AUTO_POWER_OFF, JqNewRect(234, 455, 724, 480));
    autoPowerOff_->OnSetOptionType(kAutoPowerOffOption);
    // The button is added directly instead of through AddMenuItem, so it has its own activation
    // handler and lies outside the Up and Down wrapping; Right leads to it and Left leads back.
    Add(&start_, 0);
    start_.OnSetBounds(JqNewRect(775, 455, 880, 480));
    start_.OnSetText(JqGetVariantOfString(&S::SID_START));
    start_.OnSetNonfocused_Bitmap(Res<Resources::Bitmap>(&Bitmaps::SelectButtonNonFocused));
    start_.OnSetFocused_Bitmap(Res<Resources::Bitmap>(&Bitmaps::SelectButtonFocused));
    start_.OnSetNonfocused_TextColor(Colors::White);
    start_.OnSetFocused_TextColor(Colors::White);
    start_.OnSetHelpString(HelpList({&S::SID_ENTER, &S::SID_BACK}));
    start_.OnSetHelpMask(kOkReturnMask);
    start_.OnSetOnActivate(JqSlot<&PhotoFrameSetup::DoStart>(this));
    start_.OnSetNextState(&PhotoFrame::JqClass);
    // These two ends let Up on photo select jump to auto power-off, and Down on auto power-off
    // jump back.
    UpperestItem = photoSelect_;
    LowerestItem = autoPowerOff_;
    OnSetFocus(photoSelect_);
}

void PhotoFrameSetup::Mark() {
    JqMarkObject(photoSelect_);
    JqMarkObject(photoEdit_);
    JqMarkObject(autoPowerOff_);
    JqMarkObject(&start_);
    PhotoFrameMenuTemplate::Mark();
}

void PhotoFrameSetup::Initialize(Primitives::KeyRoutingParameter* param) {
    PhotoFrameMenuTemplate::Initialize(param);
    HoldMediaSource();
    if (auto* row = JqCast<SubMenuItemValue>(autoPowerOff_))
        LoadValueRow(row, this);
    // Uses the path the base Initialize has just read, so it must come after it. The default
    // picture or an empty path leaves nothing to edit.
    photoEdit_->OnSetIsDisabled(IsDefaultWallpaper(WallpaperPath) || JqGetStringLength(WallpaperPath) == 0);
    OnSetFocus(photoSelect_);
    // The constructor already focused this row, so the help bar is filled directly instead of
    // relying on a focus change being reported.
    DoFocus(photoSelect_);
}

// Adds the Start button to the key handling and gives the source back on the ways out. Other keys
// continue to the base classes.
XObject* PhotoFrameSetup::HandleEvent(Core::Event* event) {
    Core::KeyEvent* key = KeyDown(event);
    if (!key)
        return PhotoFrameMenuTemplate::HandleEvent(event);
    const bool onStart = OnGetFocus() == &start_;
    MenuSystem::MenuSystem* m = Controller();
    switch (key->Code) {
    case Core::KeyCode::CloseAllAlt:
    case Core::KeyCode::Exit:
    case Core::KeyCode::CloseAll:
        // Done before the base closes the page. Exit counts here because it leaves for the
        // preferences menu, while on the edit page it only returns to this one.
        BackToLastSource();
        break;
    case Core::KeyCode::Up:
    case Core::KeyCode::Down:
        // The button has no neighbours above or below, so these keys are swallowed before the base
        // could move the selection among the rows.
        if (onStart)
            return this;
        break;
    case Core::KeyCode::Left:
        // Returns to the row that Right stored, so the user lands where they left the list.
        if (onStart && m)
            OnSetCurrentItemIndex(m->GetMenuIndex(MenuLevel));
        return this;
    case Core::KeyCode::Right:
        if (!onStart && m) {
            // Stored before the focus moves to the button, while the current index still names a
            // row.
            m->SetMenuIndex(MenuLevel, OnGetCurrentItemIndex());
            OnSetFocus(&start_);
            if (!start_.OnGetHelpString())
                return this;
            m->UpdateHelp(int32_t(start_.OnGetHelpMask()), start_.OnGetHelpString());
        }
        return this;
    default:
        break;
    }
    return PhotoFrameMenuTemplate::HandleEvent(event);
}

// Opens the photo frame much as DoActivate opens a row's screen. No row index is saved here,
// because Right stored it on the way to the button, and the source is not given back, because the
// photo frame uses the same one.
void PhotoFrameSetup::DoStart(XObject* sender) {
    auto* button = JqCast<SkinBin::Button>(sender);
    MenuSystem::MenuSystem* m = Controller();
    if (!button || !button->OnGetNextState() || !m)
        return;
    auto* value = JqNew<SkinBin::UserRefInt>();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    SubSystem::State* state = SubSystem::NewState(button->OnGetNextState(), value);
    state->PrevClass = JqGetClass();
    m->ClearHelpBar();
    Close();
    m->ChangeState(state);
}

// ---------------------------------------------------------------------------------------------
// PhotoFrameEdit

PhotoFrameEdit::PhotoFrameEdit(XObject* owner, intptr_t arg) : PhotoFrameMenuTemplate(owner, arg) {
    OnSetCaption(JqGetVariantOfString(&S::SID_PHOTO_EDIT));
    MenuLevel = 5;
    OnSetPrevState(&PhotoFrameSetup::JqClass);
    rotate_ = JqNew<SubMenuItem>();
    AddMenuItem(rotate_, &S::SID_ROTATE, JqNewRect(234, 403, 724, 428));
    // Replaces the shared DoActivate set by AddMenuItem: this row acts on the picture in place and
    // has no next screen.
    rotate_->OnSetOnActivate(JqSlot<&PhotoFrameEdit::DoRotate>(this));
    delete_ = JqNew<SubMenuItem>();
    AddMenuItem(delete_, &S::SID_DELETE, JqNewRect(234, 429, 724, 454));
    delete_->OnSetOnActivate(JqSlot<&PhotoFrameEdit::DoDelete>(this));
    UpperestItem = delete_;
    LowerestItem = rotate_;
    OnSetFocus(rotate_);
}

void PhotoFrameEdit::Mark() {
    JqMarkObject(rotate_);
    JqMarkObject(delete_);
    PhotoFrameMenuTemplate::Mark();
}

void PhotoFrameEdit::Initialize(Primitives::KeyRoutingParameter* param) {
    PhotoFrameMenuTemplate::Initialize(param);
    OnSetFocus(rotate_);
    // The same test as on the setup page, repeated because this page is initialized again after a
    // deletion, when both rows must switch off.
    const bool none = IsDefaultWallpaper(WallpaperPath) || JqGetStringLength(WallpaperPath) == 0;
    rotate_->OnSetIsDisabled(none);
    delete_->OnSetIsDisabled(none);
}

// Gives the source back only when all menus close. Exit goes to the setup page, which still needs
// it.
XObject* PhotoFrameEdit::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event);
        key && (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::CloseAll))
        BackToLastSource();
    return PhotoFrameMenuTemplate::HandleEvent(event);
}

// A quarter turn on each press; the new orientation is stored only once the picture took it, so
// the preview and the photo frame always agree with what is stored.
void PhotoFrameEdit::DoRotate(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w || IsDefaultWallpaper(WallpaperPath) || JqGetStringLength(WallpaperPath) == 0)
        return;
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    Media::ExternalBitmap* bitmap = Wallpaper();
    const int32_t before = w->OnGetWallpaperOrientation();
    // For example, 180 becomes 270, while 270 would become 360 and so wraps to 0.
    const int32_t next = before + 90 > 270 ? 0 : before + 90;
    XPoint size = PictureSize;
    if (next == 90 || next == 270) {
        // The angle is relative to the bitmap as it stands, so PictureSize has to hold its present
        // dimensions, not those of the file.
        size = media->SetBitmapOrientation(bitmap, 90, PictureSize.X, PictureSize.Y);
    } else {
        // Half and full turns start again from the file rather than from the turned copy.
        bitmap->LoadBitmap();
        size = XPoint{bitmap->Width, bitmap->Height};
        if (next == 180) {
            size = media->SetBitmapOrientation(bitmap, 180, size.X, size.Y);
            // The reload has already discarded the old view, so on failure the file is loaded once
            // more and turned back to the previous angle. Size stays invalid, and the check below
            // ends the call without storing anything.
            if (size.X < 1 || size.Y < 1) {
                bitmap->LoadBitmap();
                media->SetBitmapOrientation(bitmap, before, bitmap->Width, bitmap->Height);
            }
        }
    }
    if (size.X < 1 || size.Y < 1) {
        JqTrace("%s", u"Wallpaper rotation failed, the orientation stays");
        return;
    }
    // Angle and size are updated together, as the next quarter turn starts from both.
    w->OnSetWallpaperOrientation(next);
    PictureSize = size;
    Invalidate(Preview()->OnGetBounds());
}

void PhotoFrameEdit::DoDelete(XObject*) {
    auto* dialog = JqNew<DeletePhotoFramePhotoDialog>();
    dialog->OnSetBounds(JqNewRect(255, 215, 705, 325));
    dialog->OnSetTimeOutValue(0);
    // The dialog finds the page to update through this parent, so it has to be set before the user
    // can answer.
    dialog->OnSetParent(this);
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    dialog->Initialize(p);
    dialog->Open();
    // Focus moves last, once the dialog is open, so that the following keys go to it and not to
    // the rows beneath.
    OnSetFocus(dialog);
}

// ---------------------------------------------------------------------------------------------
// DeletePhotoFramePhotoDialog

DeletePhotoFramePhotoDialog::DeletePhotoFramePhotoDialog(XObject* owner, intptr_t arg)
    : MediaPlayerConfirmDialogTemplate(owner, arg) {
    Add(&choice_, 0);
    OnSetBounds(JqNewRect(0, 0, 450, 110));
    OnSetCaption(JqGetVariantOfString(&S::SID_DELETE));
    MessageText()->OnSetBounds(JqNewRect(30, 37, 410, 70));
    MessageText()->OnSetString(JqGetVariantOfString(&S::SID_PHOTO_DELETE_WARNING));
    choice_.OnSetBounds(JqNewRect(30, 70, 410, 95));
    choice_.OnSetOptionType(kYesNoOption);
    choice_.OnSetOnActivate(JqSlot<&DeletePhotoFramePhotoDialog::DoActivate_delete>(this));
    choice_.OnSetHelpString(HelpList({&S::SID_SELECT, &S::SID_ENTER, &S::SID_BACK}));
    choice_.OnSetHelpMask(kSelectMask);
    OnSetNextState(&PhotoFrameSetup::JqClass);
    OnSetFocus(&choice_);
}

void DeletePhotoFramePhotoDialog::Mark() {
    JqMarkObject(&choice_);
    MediaPlayerConfirmDialogTemplate::Mark();
}

void DeletePhotoFramePhotoDialog::Open() {
    choice_.ToggleOption(true);
    ShowHelp(int32_t(choice_.OnGetHelpMask()), choice_.OnGetHelpString());
    MediaPlayerConfirmDialogTemplate::Open();
}

// The three leaving keys act as a refusal: they close the dialog only, and returning this keeps
// the page below from leaving on the same key.
XObject* DeletePhotoFramePhotoDialog::HandleEvent(Core::Event* event) {
    if (Core::KeyEvent* key = KeyDown(event);
        key && (key->Code == Core::KeyCode::Exit || key->Code == Core::KeyCode::CloseAll ||
                key->Code == Core::KeyCode::CloseAllAlt)) {
        Close();
        return this;
    }
    return MediaPlayerConfirmDialogTemplate::HandleEvent(event);
}

// Carries out the answer, then hands focus back to the page. Any answer other than Yes skips the
// deletion but still restores focus and help.
void DeletePhotoFramePhotoDialog::DoActivate_delete(XObject*) {
    auto* page = JqCast<PhotoFrameMenuTemplate>(OnGetParent());
    if (choice_.CurrentIndex() == kYes) {
        MainApp::TheMediaWrapper()->DeleteUserWallpaper(JqNewStringAnsi(kUserWallpaperName));
        // The stored angle belonged to the deleted picture; left in place, it would also turn the
        // next one the user picks.
        if (SkinBin::Wrapper* w = MainApp::TheWrapper())
            w->OnSetWallpaperOrientation(0);
        // The page shows the default wallpaper now, with its items off.
        if (page) {
            auto* p = JqNew<Primitives::KeyRoutingParameter>();
            p->Owner = page->OwnerGroup();
            p->Data = nullptr;
            // The virtual call runs the edit page's own Initialize, which reads the new path,
            // queues the preview and updates both rows.
            page->Initialize(p);
        }
    }
    if (auto* edit = JqCast<PhotoFrameEdit>(page)) {
        // Comes after the re-initialization, which puts the focus on the rotate row, so that after
        // either answer the user is back on delete.
        edit->OnSetFocus(edit->DeleteItem());
        ShowHelp(edit->DeleteItem()->OnGetHelpMask(), edit->DeleteItem()->OnGetHelpString());
    }
    Close();
}

} // namespace MediaPlayer
