/*
 * Builds the four sub-pages of the quick menu from constant row tables. A page's constructor hands
 * its layout to BuildQuickPage, which creates and places the items, and Initialize later loads the
 * current option values into them. Two pages also hook their items' value changes to act on
 * running media: the scale page renews the movie preview window, and the background music page
 * starts or stops the music. Those two pass status events on to an open photo view before their
 * normal event handling.
 */
#include "app/QuickMenu/QuickPages.h"

#include <algorithm>

#include "app/Resources/Bitmaps.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/NonMenuSystem/DialogParts.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/QuickMenu/QuickMenu.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

namespace QuickMenu {

JQ_CLASS_TABLE(PictureMenu, "QuickMenu::PictureMenu")
JQ_CLASS_TABLE(AudioMenu, "QuickMenu::AudioMenu")
JQ_CLASS_TABLE(ScaleWindowMenu, "QuickMenu::ScaleWindowMenu")
JQ_CLASS_TABLE(BgMusicMenu, "QuickMenu::BgMusicMenu")

namespace {

constexpr const XClass* kSlider = &QuickSliderItemSelect::JqClass;
constexpr const XClass* kOption = &QuickOptionItemSelect::JqClass;
constexpr const XClass* kItem = &QuickMenuItem::JqClass;
// In the reset rows the option column holds the number handed to this dialog, not an option to
// load: LoadSettings fills only option and slider items, and these rows are plain items.
constexpr const XClass* kConfirm = &NonMenuSystem::ConfirmMultiOptionDialog::JqClass;

constexpr PageRow kPictureRows[] = {
    {&Strings::SID_BRIGHTNESS, kSlider, 0x01000003, nullptr, 0},
    {&Strings::SID_CONTRAST, kSlider, 0x01000002, nullptr, 0},
    {&Strings::SID_SATURATION, kSlider, 0x01000004, nullptr, 0},
    {&Strings::PictureSettingHue, kSlider, 0x01000005, nullptr, 0},
    {&Strings::PictureSettingColorTemperature, kSlider, 0x81000013, nullptr, 0},
    {&Strings::SID_DYNAMIC_CONTRAST, kSlider, 0x01000011, nullptr, 0},
    {&Strings::PictureMenuColorEnhancement, kOption, 0x01000013, nullptr, 0},
    {&Strings::SID_RESET, kItem, 17, kConfirm, 0}, // reset all picture settings
};

constexpr PageRow kAudioRows[] = {
    {&Strings::SID_TREBLE, kSlider, 0x02000003, nullptr, 0},
    {&Strings::SID_BASS, kSlider, 0x02000002, nullptr, 0},
    {&Strings::SID_BALANCE, kSlider, 0x02000001, nullptr, 0},
    {&Strings::AudioMenuEqualizer, kOption, 0x02000008, nullptr, 0},
    {&Strings::SID_LIP_SYNC, kSlider, 0x02000011, nullptr, 0},
    {&Strings::AudioMenuOpticalOut, kOption, 0x02000009, nullptr, 0},
    {&Strings::AudioMenuAVLSet, kOption, 0x0200000B, nullptr, 0},
    {&Strings::SID_RESET, kItem, 51, kConfirm, 0}, // reset audio settings
};

// The ScaleWindowMenu constructor hooks controls 0 to 3, so the four sliders must stay first.
constexpr PageRow kScaleRows[] = {
    {&Strings::FixedHPosition, kSlider, 0x83000015, nullptr, 0},
    {&Strings::FixedVPosition, kSlider, 0x83000016, nullptr, 0},
    {&Strings::HSize, kSlider, 0x83000017, nullptr, 0},
    {&Strings::VSize, kSlider, 0x83000018, nullptr, 0},
    {&Strings::SID_RESET, kItem, 60, kConfirm, 0}, // reset scale window
};

// The BgMusicMenu constructor hooks control 0, so the on/off option must stay first. The second
// row sets its own top of 77, one less than the 78 that the pitch would give.
constexpr PageRow kBgMusicRows[] = {
    {&Strings::SID_BACKGROUND_MUSIC, kOption, 0x8600000A, nullptr, 0},
    {&Strings::SID_SELECT_MUSIC, kItem, 0, &MediaPlayer::SelectBGMusicDialog::JqClass, 77},
};

constexpr int32_t kWidth = 434;
constexpr int32_t kFirstTop = 50;
// Rows are 26 high, which leaves a gap of 2 between them.
constexpr int32_t kRowPitch = 28;

// The last number is the row count. It is written by hand and must match the table: it bounds the
// loop that reads the rows and becomes the page's ItemCount.
constexpr PageLayout kPicture{&Strings::SID_PIC_SETTINGS, 0, {10, 246}, 352, kPictureRows, 8};
constexpr PageLayout kAudio{&Strings::SID_AUDIO_SETTINGS, 0, {10, 246}, 352, kAudioRows, 8};
// The height is an upper limit that BuildQuickPage cuts to fit: from 330 down, 268 becomes 200,
// and the fifth row still ends at 50 + 4 * 28 + 26 = 188.
constexpr PageLayout kScale{&Strings::InputMenuPCSettings, WinIDs::WIN_ID_BGM_SETUP_MENU, {10, 330}, 268, kScaleRows, 5};
constexpr PageLayout kBgMusic{&Strings::SID_BACKGROUND_MUSIC, WinIDs::WIN_ID_BGM_SETUP_MENU, {10, 410}, 188,
                            kBgMusicRows, 2};

// Null when no such form is open; callers use it both as a test and to reach the form.
Primitives::KeyRoutingForm* Shown(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId);
}

// Picture and status events go on to the open photo full view, so that its slide show runs on
// under the page; they are taken even when it is not open.
bool PassToPhotoView(Core::Event* event) {
    // Events of other classes return false and stay with the page's own handling.
    if (!JqCast<Events::StatusEvent>(event))
        return false;
    if (auto* view = JqCast<MediaPlayer::PhotoSingleView>(Shown(WinIDs::WIN_ID_PhotoSingleView)))
        view->HandleEvent(event);
    return true;
}

} // namespace

// Called from the page constructors, so the items exist before Initialize loads them. A row's kind
// must be QuickMenuItem or derive from it, since the result of the cast is used unchecked.
void BuildQuickPage(QuickMenuClass* page, const PageLayout& layout) {
    // The page ends 10 above the screen's bottom edge, as the quick menu does: its rows fit.
    page->OnSetBounds(JqNewRect(0, 0, kWidth, std::min(layout.height, 530 - int32_t(layout.origin.Y))));
    page->OnSetWidgetOrigin(layout.origin);
    page->OnSetLayer(0x100);
    page->OnSetWinID(layout.winId);
    // The quick menu is the state that the page goes back to.
    page->OnSetPrevState(&QuickMenu::JqClass);
    page->OnSetCaption(JqGetVariantOfString(layout.caption));
    const XSlot activate = JqSlot<&QuickMenuClass::DoActivate>(page);
    const XSlot reset = JqSlot<&Primitives::KeyRoutingForm::ResetTimeout>(page);
    int32_t top = kFirstTop;
    for (int32_t i = 0; i < layout.count; ++i) {
        const PageRow& row = layout.rows[i];
        auto* item = JqCast<QuickMenuItem>(JqNewObjectIndirect(row.kind, 0));
        // A non-zero top overrides the running position, and later rows continue from it; 0 means
        // the next place in the column.
        if (row.top)
            top = row.top;
        item->OnSetBounds(JqNewRect(15, top, kWidth - 15, top + 26));
        top += kRowPitch;
        item->OnSetText(JqGetVariantOfString(row.caption));
        item->OnSetOptionType(int32_t(row.option));
        item->OnSetNextState(row.next);
        item->OnSetOnActivate(activate);
        // Option and slider items are separate branches of QuickMenuItem, each with its own
        // OnResetTimeout, hence the two casts. A plain item gets neither.
        if (auto* o = JqCast<QuickOptionItem>(item))
            o->OnSetOnResetTimeout(reset);
        if (auto* s = JqCast<QuickSliderItem>(item))
            s->OnSetOnResetTimeout(reset);
        page->Add(item, 0);
    }
    // LoadSettings covers only the first ItemCount controls, so this must be set before a page's
    // Initialize runs.
    page->ItemCount = layout.count;
    page->OnSetFocus(page->GetCtrlAt(0));
}

// ---------------------------------------------------------------------------------------------

PictureMenu::PictureMenu(XObject* owner, intptr_t arg) : QuickMenuClass(owner, arg) {
    BuildQuickPage(this, kPicture);
}

// The values are read here rather than in the constructor, which only lays out the rows, so the
// page shows the settings as they are when it opens.
void PictureMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    QuickMenuClass::Initialize(param);
    LoadSettings();
}

AudioMenu::AudioMenu(XObject* owner, intptr_t arg) : QuickMenuClass(owner, arg) {
    BuildQuickPage(this, kAudio);
}

void AudioMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    QuickMenuClass::Initialize(param);
    LoadSettings();
}

// ---------------------------------------------------------------------------------------------

ScaleWindowMenu::ScaleWindowMenu(XObject* owner, intptr_t arg) : QuickMenuClass(owner, arg) {
    BuildQuickPage(this, kScale);
    // The slider writes its option before it calls this slot, so DoValueChanged already works with
    // the new scale value.
    for (int32_t i = 0; i < 4; ++i)
        if (auto* s = JqCast<QuickSliderItemSelect>(GetCtrlAt(i)))
            s->OnSetOnValueChanged(JqSlot<&ScaleWindowMenu::DoValueChanged>(this));
}

void ScaleWindowMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    QuickMenuClass::Initialize(param);
    // Over one of the three media lists the page takes the same frame picture as the quick menu
    // does there.
    if (Shown(WinIDs::WIN_ID_PhotoMultiView) || Shown(WinIDs::WIN_ID_MovieListView) ||
        Shown(WinIDs::WIN_ID_MusicListView))
        FrameView()->OnSetBitmap(NonMenuSystem::Parts::Res<Resources::Bitmap>(Bitmaps::MediaQuickMenuBg));
    LoadSettings();
}

XObject* ScaleWindowMenu::HandleEvent(Core::Event* event) {
    // A status event counts as handled here and does not reach the base class, whether or not the
    // photo view is open.
    if (PassToPhotoView(event))
        return this;
    return QuickMenuClass::HandleEvent(event);
}

// Sends the movie list's unchanged preview rectangle to the media wrapper again after a scale
// change; without an open movie list there is nothing to renew.
void ScaleWindowMenu::DoValueChanged(XObject*) {
    auto* list = JqCast<MediaPlayer::MovieListView>(Shown(WinIDs::WIN_ID_MovieListView));
    if (!list)
        return;
    const XRect r = list->PreviewRect;
    // The call takes a corner and a size, not two corners: a rectangle from (100, 50) to (420,
    // 230) is sent as 100, 50, 320, 180.
    MainApp::TheMediaWrapper()->SetVideoPreviewWindow(r.X1, r.Y1, JqGetRectW(r), JqGetRectH(r));
}

// ---------------------------------------------------------------------------------------------

BgMusicMenu::BgMusicMenu(XObject* owner, intptr_t arg) : QuickMenuClass(owner, arg) {
    BuildQuickPage(this, kBgMusic);
    if (auto* o = JqCast<QuickOptionItemSelect>(GetCtrlAt(0)))
        o->OnSetOnValueChanged(JqSlot<&BgMusicMenu::BgmChange>(this));
}

void BgMusicMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    QuickMenuClass::Initialize(param);
    LoadSettings();
}

XObject* BgMusicMenu::HandleEvent(Core::Event* event) {
    if (PassToPhotoView(event))
        return this;
    return QuickMenuClass::HandleEvent(event);
}

// Reads the setting from the wrapper instead of the sender, which works because the option item
// writes its choice before telling this slot.
void BgMusicMenu::BgmChange(XObject*) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    // Any value other than 1 counts as off: playback is stopped first, then the music state is
    // reset.
    if (w->OnGetBackgroundMusicOnOff() != 1) {
        media->RequestBgmStop();
        media->BgmReset();
    } else if (w->OnGetIsSlideshow() && media->IsBgmSelected()) {
        media->RequestBgmPlay();
    }
}

} // namespace QuickMenu
