/*
 * Defines the rows of the channel, locks, ratings, media and record pages and adapts them to the
 * state of the set each time a page opens. A constructor builds the complete table; Initialize
 * then trims rows that do not apply, restores the remembered row, and hands over to the base class
 * for the layout. Only afterwards are single rows redirected or disabled and the focus applied.
 * Row numbers are 1-based positions in the full table and stay valid after trimming. DoActivate is
 * overridden where something must be prepared before a dialog opens.
 */
#include "app/MenuSystem/Targets.h"
#include "app/Screens/Agent.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/PageTables.h"
#include "app/NonMenuSystem/ConfirmDialogs.h"
#include "app/ParentalLocks/DownloadableRatings.h"
#include "app/NonMenuSystem/MessageBar.h"
#include "app/NonMenuSystem/PinDialogs.h"
#include "app/ParentalLocks/LinearRatings.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"

TV_ROOT_PAGE_TABLE(ReraChannelsMenu)
TV_ROOT_PAGE_TABLE(ReraLocksMenu)
TV_ROOT_PAGE_TABLE(ReraRatingsLocksMenu)
TV_ROOT_PAGE_TABLE(ReraMediaMenu)
TV_ROOT_PAGE_TABLE(ReraRecordMenu)
TV_ROOT_PAGE_TABLE(ReraScheduleRecordMenu)

namespace MenuSystem {

namespace {

using namespace Rows;
namespace S = Strings;
using NonMenuSystem::ConfirmMultiOptionDialog;
using NonMenuSystem::EnterPinDialog;

// The row constants below and the numbers given to TrimRows and BuiltRow count from 1 in this
// order, so inserting or moving an entry means changing them too.
constexpr RootRow kChannels[] = {
    Dialog(&S::ChannelsMenuMasterList, &Channels::ChannelOptionDialog::JqClass),
    Dialog(&S::ChannelsMenuFavorites, &NonMenuSystem::ChBrowserDialog::JqClass),
    Value(&S::SID_TUNER, 0x03000005),
    Value(&S::ChannelsMenuAdditiveScan, 0x03000018),
    Value(&S::ChannelsMenuAddAnalog, 0x03000019),
    Value(&S::ChannelsMenuAddDigital, 0x0300001A),
    Dialog(&S::ChannelsMenuScanChannels, &Channels::AutoTuningConfirmDialog::JqClass, 3),
    Dialog(&S::ChannelsMenuFindChannel, &Channels::ManualTuningDialog::JqClass),
    Dialog(&S::FixedFullEPGScan, &Channels::FullEPGScanConfirmDialog::JqClass),
    Dialog(&S::FixedEPGSetup, &Channels::EPGLoginAccountDialog::JqClass),
};
constexpr int32_t kFavoritesRow = 2;
constexpr int32_t kScanRow = 7;
// Channel-browser lists.
constexpr int32_t kHistoryList = 0;
constexpr int32_t kFavoritesList = 3;

constexpr RootRow kLocks[] = {
    Page(&S::LocksMenuRatingsLocks, &ReraRatingsLocksMenu::JqClass),
    Dialog(&S::LocksMenuChannelLocks, &Channels::ChannelLockDialog::JqClass),
    Value(&S::LocksMenuFrontPanelLock, 0x03000008),
    Page(&S::LocksMenuChangePIN, &ChangePinMenu::JqClass, 3),
    Dialog(&S::LocksMenuResetLocks, &ConfirmMultiOptionDialog::JqClass, 53),
};

constexpr RootRow kRatingsLocks[] = {
    Value(&S::RatingLocksMenuBlockUnratedShows, 0x0300001D),
    Dialog(&S::RatingLocksMenuUSATV, &ParentalLocks::USTVRatingsDialog::JqClass),
    Dialog(&S::RatingLocksMenuUSAMovie, &ParentalLocks::USMovieRatingsDialog::JqClass),
    Dialog(&S::RatingLocksMenuCANEnglish, &ParentalLocks::CANEnglishRatingsDialog::JqClass),
    Dialog(&S::RatingLocksMenuCANFrench, &ParentalLocks::CANFrenchRatingsDialog::JqClass),
    Dialog(&S::RatingLocksMenuRRTDefaultName, &ParentalLocks::RRTDimensionDialog::JqClass),
};
constexpr int32_t kDownloadableRow = 6;

constexpr RootRow kMedia[] = {
    Dialog(&S::SID_VIDEO, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 3),
    Dialog(&S::SID_MUSIC, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 1),
    Dialog(&S::SID_PHOTO, &MediaPlayer::MediaDeviceSelectDialog::JqClass, 2),
    Dialog(&S::SID_DMR_SETUP, &MediaPlayer::MediaRenderSetupMenu::JqClass),
};
constexpr int32_t kRendererRow = 4;

// The disk format row has no target here; Initialize must give it one, depending on the disk and
// the stored PIN, before it can be activated.
constexpr RootRow kRecord[] = {
    Page(&S::FixedScheduleRecordings, &ReraScheduleRecordMenu::JqClass),
    Dialog(&S::FixedUpcomingRecordings, &Record::ScheduledRecordDialog::JqClass),
    Dialog(&S::FixedRecordedShows, &Record::RecordedShowsDialog::JqClass),
    Dialog(&S::RecordMenuUSBDiskStatus, &Record::USBDiskStatusDialog::JqClass),
    Dialog(&S::FixedUSBSpeedCheck, &Record::USBSpeedCheckDialog::JqClass),
    Dialog(&S::FixedUSBDiskFormat, nullptr),
    Value(&S::FixedRecordAllTuner1, int32_t(0x8300001C)),
    Value(&S::FixedRecordAllTuner2, int32_t(0x8300001D)),
    Value(&S::TimeshiftMenuDuration, int32_t(0x83000014)),
    Dialog(&S::TimeshiftMenuStatus, &Record::TimeshiftStatusDialog::JqClass),
};
constexpr int32_t kLiveTVPaused = 2;

constexpr RootRow kScheduleRecord[] = {
    Dialog(&S::FixedProgramGuide, &Channels::FullEPGDialog::JqClass),
    Dialog(&S::FixedManualSchedule, &Record::RecordTimerDialog::JqClass, 1),
};
constexpr int32_t kManualScheduleRow = 2;
constexpr int32_t kTimersFullMessage = 44;

// Without a wrapper this reports no PIN, so callers then take the path that does not ask for one.
bool PinStored() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    return w && w->IsPinExisting();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Channel

ReraChannelsMenu::ReraChannelsMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_CHANNEL, nullptr, &ReraMainMenu::JqClass, 2}, kChannels);
    OnSetNeedAdjustCurrentItemIndex(true);
}

void ReraChannelsMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    // Takes out the two EPG rows before the index is restored; the three single-scan value rows
    // follow after it. Five of the ten rows remain: master list, favourites, tuner, channel scan
    // and find channel.
    TrimRows(this, {9, 10});
    // The remembered row is not held against the shortened list here (the base keeps it inside).
    if (MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(MenuLevel));
    TrimRows(this, {4, 5, 6});
    ReraSubMenu::Initialize(param);
    // The scan asks for the parental PIN first when one is stored.
    BuiltRow(kScanRow)->OnSetNextState(PinStored() ? &EnterPinDialog::JqClass
                                                   : &Channels::AutoTuningConfirmDialog::JqClass);
    ApplyCurrentItemIndex();
}

void ReraChannelsMenu::DoActivate(XObject* item) {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (item == BuiltRow(kFavoritesRow) && w) {
        // The browser opens on the favourites of the tuner, else on the history.
        const int32_t list = MainSourceIsTuner() ? kFavoritesList : kHistoryList;
        if (w->OnGetCurrentCBList() != list)
            w->OnSetCurrentCBList(list);
    }
    ReraSubMenu::DoActivate(item);
}

// ---------------------------------------------------------------------------------------------
// Locks

ReraLocksMenu::ReraLocksMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuLocks, nullptr, &ReraMainMenu::JqClass, 2}, kLocks);
    OnSetFocusOnOpen(true);
}

ReraRatingsLocksMenu::ReraRatingsLocksMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuLocks, &S::LocksMenuRatingsLocks, &ReraLocksMenu::JqClass, 3},
                  kRatingsLocks);
    OnSetNeedAdjustCurrentItemIndex(true);
}

// Shows the downloadable ratings row only if the stored region yields usable rating data. A
// missing store, region 0 or a missing wrapper all count as no data.
void ReraRatingsLocksMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    const int32_t region = store ? store->GetInteger(JqNewStringAnsi("RRTRegion")) : 0;
    bool downloadable = false;
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (region != 0 && w) {
        // The rating object is created on first use and stays with the wrapper, so later openings
        // reuse it and only load the region again.
        if (!w->RatingData)
            w->RatingData = JqNew<SkinBin::DynamicRatingData>();
        // The region must be set and its information fetched before the two fields below are read,
        // as they describe the result of that fetch.
        w->RatingData->SetRegionDimension(region, 0);
        w->RatingData->GetRegionInfo();
        downloadable = w->RatingData->IsValid && w->RatingData->NumDimensions > 0;
    }
    if (MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(3));
    if (!downloadable) {
        TrimRows(this, {kDownloadableRow});
        // Without the sixth row, a remembered index of 6 would point past the end of the page, so
        // the page opens on its first row instead.
        if (OnGetCurrentItemIndex() > ItemsNum)
            OnSetCurrentItemIndex(1);
    }
    ReraSubMenu::Initialize(param);
    ApplyCurrentItemIndex();
}

// ---------------------------------------------------------------------------------------------
// Media

ReraMediaMenu::ReraMediaMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::SID_MEDIA_PLAYER, nullptr, &ReraMainMenu::JqClass, 2}, kMedia);
    OnSetNeedAdjustCurrentItemIndex(true);
}

void ReraMediaMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    if (MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(2));
    Media::MediaWrapper* media = MainApp::TheMediaWrapper();
    // A missing media wrapper is treated like an unconfigured renderer: the fourth row goes, and a
    // remembered index of 4 falls back to 1 below.
    if (!media || !media->IsDmrConfiged())
        TrimRows(this, {kRendererRow});
    if (OnGetCurrentItemIndex() > ItemsNum)
        OnSetCurrentItemIndex(1);
    ReraSubMenu::Initialize(param);
    // A network application in front keeps the renderer set-up closed.
    if (SkinBin::Wrapper* w = MainApp::TheWrapper(); w && w->GetActiveNetAppStatus() && !w->IsDemoFlash())
        BuiltRow(kRendererRow)->OnSetIsDisabled(true);
    ApplyCurrentItemIndex();
}

// ---------------------------------------------------------------------------------------------
// Record

ReraRecordMenu::ReraRecordMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::MainMenuRecord, nullptr, &ReraMainMenu::JqClass, 2}, kRecord);
    OnSetNeedAdjustCurrentItemIndex(true);
}

// Fits the rows to the source, the live TV state and the USB disk. Trimming and the index come
// before the base Initialize, because the column is laid out from the number of items and the
// current index; the targets of the disk rows are set after it.
void ReraRecordMenu::Initialize(Primitives::KeyRoutingParameter* param) {
    TrimRows(this, {7, 8});
    if (MenuSystem* m = Controller())
        OnSetCurrentItemIndex(m->GetMenuIndex(2));
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (MainSourceIsTuner()) {
        // Rows 9 and 10 exclude each other: in the paused state the duration row goes and the
        // status row stays, otherwise the reverse.
        const bool shifted = w && w->GetLiveTVState(w->GetCurrentTunerId()) == kLiveTVPaused;
        TrimRows(this, {shifted ? 9 : 10});
    } else {
        // Without the tuner as main source, scheduling is dropped as well, leaving six rows
        // instead of seven. A remembered index of 7 is then reset to 1 below.
        TrimRows(this, {1, 10});
    }
    if (OnGetCurrentItemIndex() > ItemsNum)
        OnSetCurrentItemIndex(1);
    ReraSubMenu::Initialize(param);
    // Without a disk every disk row tells that no disk is there.
    const bool disk = w && w->IsUSBDiskMounted();
    if (!disk) {
        // Row 6 is the format row, 4 the disk status and 5 the speed check.
        for (int32_t n : {6, 4, 5})
            BuiltRow(n)->OnSetNextState(&Record::USBDiskErrorDialog::JqClass);
    } else if (PinStored()) {
        // With a PIN stored, formatting is reached through the PIN dialog, and the option type is
        // what sets this request apart from other uses of that dialog.
        BuiltRow(6)->OnSetNextState(&EnterPinDialog::JqClass);
        BuiltRow(6)->OnSetOptionType(12);
    } else {
        BuiltRow(6)->OnSetNextState(&Record::USBDiskFormatDialog::JqClass);
    }
    ApplyCurrentItemIndex();
}

ReraScheduleRecordMenu::ReraScheduleRecordMenu(XObject* owner, intptr_t arg) : ReraSubMenu(owner, arg) {
    BuildRootPage(this, {&S::FixedRecordSchedule, nullptr, &ReraRecordMenu::JqClass, 3}, kScheduleRecord);
}

// Opens the manual schedule row itself, since its target depends on whether a timer is free and
// the opened form needs further set-up. Other rows go to the base class unchanged.
void ReraScheduleRecordMenu::DoActivate(XObject* item) {
    ReraSubMenuItem* row = BuiltRow(kManualScheduleRow);
    if (item != row) {
        ReraSubMenu::DoActivate(item);
        return;
    }
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    // A negative id means no timer slot is left. A missing wrapper counts as full, so the message
    // bar opens instead of the timer dialog.
    const bool full = !w || w->GetFirstAvailableTimerId() < 0;
    row->OnSetNextState(full ? &NonMenuSystem::DirectMessageBar::JqClass
                             : &Record::RecordTimerDialog::JqClass);
    MenuSystem* m = Controller();
    if (!m)
        return;
    // The main menu and this page are both hidden before the state changes, so neither remains
    // visible behind the new form.
    MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_APPEARANCE, &ReraMainMenu::JqClass, nullptr,
                                     Constants::APPEARANCE_INVISIBLE);
    OnSetVisible(false);
    auto* value = JqNew<SkinBin::UserRefInt>();
    // The same field carries a message number for the bar or the row's option type for the timer
    // dialog, so it must be chosen by the same condition as the target class.
    value->Value = full ? kTimersFullMessage : row->OnGetOptionType();
    value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
    auto* state = SubSystem::NewState(row->OnGetNextState(), value);
    // Records this page as the predecessor of the new state.
    state->PrevClass = JqGetClass();
    Primitives::KeyRoutingForm* form = m->ChangeState(state);
    // The form that was actually created decides the set-up. A timer dialog is marked as a new
    // entry rather than an update and then takes its source type; if ChangeState yields neither
    // form, nothing more is done.
    if (auto* timer = JqCast<Record::RecordTimerDialog>(form)) {
        timer->OnSetIsUpdate(false);
        timer->ApplySourceType();
    } else if (auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(form)) {
        bar->OnSetIsShortcut(true);
    }
}

} // namespace MenuSystem
