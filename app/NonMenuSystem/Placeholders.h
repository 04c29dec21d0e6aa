// Screens that the overlays open but that are built with their own units later: each is a
// registered class of its own name that opens a plain panel naming itself, so that the states
// and class comparisons that name it work today. Each line goes when its screen is built.
#pragma once

#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Structures.h"

namespace Placeholders {

// A framed panel whose caption is the class name.
class Screen : public NonMenuSystem::RDXWidgetClass {
    JQ_CLASS(Screen, NonMenuSystem::RDXWidgetClass)
public:
    Screen(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;

    // The launch value (a UserRefInt's value; -1 without one).
    int32_t Value = -1;

protected:
    void Name(const char* name, int32_t winId, int32_t layer);
};

// The same, as a page of the menu subsystem (opened by it, placed at the page origin).
class MenuScreen : public Screen {
    JQ_CLASS(MenuScreen, Screen)
public:
    MenuScreen(XObject* owner, intptr_t arg);
};

} // namespace Placeholders

#define TV_PLACEHOLDER(Unit, Class, Base, WinId, LayerBits, Extra)                                           \
    namespace Unit {                                                                                         \
    class Class : public Base {                                                                              \
        JQ_CLASS(Class, Base)                                                                                \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg) : Base(owner, arg) { Name(#Unit "::" #Class, WinId, LayerBits); } \
        Extra                                                                                                \
    };                                                                                                       \
    }

// clang-format off
#define TV_PLACEHOLDERS(X)                                                                                   \
    X(Channels, FullEPGDialog, ::Placeholders::Screen, 0, 0x20, )                                            \
    X(Channels, MiniGuideDialog, ::Placeholders::Screen, 0, 0x20, )                                          \
    X(Record, TimeshiftStatusDialog, ::Placeholders::Screen, 0x2000035, 0x20, )                              \
    X(Record, RecordOptionsDialog, ::Placeholders::Screen, 0, 0x20, )                                        \
    X(Record, RecordedShowsDialog, ::Placeholders::Screen, 0, 0x20, )                                        \
    X(Record, ScheduledRecordDialog, ::Placeholders::Screen, 0, 0x20, )                                      \
    X(MediaPlayer, MovieFullScreenPlay, ::Placeholders::Screen, 0x12000035, 0x20, )                          \
    X(MediaPlayer, MusicFullScreenPlay, ::Placeholders::Screen, 0x12000038, 0x20, )                          \
    X(MediaPlayer, PhotoSingleViewDMR, ::Placeholders::Screen, 0x12000033, 0x20, )                           \
    X(MediaPlayer, MovieFullScreenPlayDMR, ::Placeholders::Screen, 0x12000036, 0x20, )                       \
    X(MediaPlayer, MusicFullScreenPlayDMR, ::Placeholders::Screen, 0, 0x20, )                                \
    X(Record, USBDiskFormatDialog, ::Placeholders::Screen, 0, 0x20, )                                        \
    X(Record, RecordTimerDialog, ::Placeholders::Screen, 0, 0x20,                                            \
      void Mark() override { JqMarkObject(StartTime); Screen::Mark(); }                                       \
      void OnSetIsUpdate(bool v) { IsUpdate = v; }                                                            \
      void ApplySourceType() { ++Applied; }                                                                   \
      void UpdateDateSettings(int32_t m, int32_t d, int32_t y) { Date[0] = m; Date[1] = d; Date[2] = y; }     \
      void UpdateTimeSettings(int32_t h, int32_t m, XString ampm) { Time[0] = h; Time[1] = m; Pm = ampm; }    \
      bool IsUpdate = false; Structures::LocalTime* StartTime = nullptr; int32_t Duration = 0;                \
      int32_t Applied = 0; int32_t Date[3]{}; int32_t Time[2]{}; XStringField Pm{};)                           \
    X(Network, NetworkSetupDialog, ::Placeholders::Screen, 0, 0x20, )                                         \
    X(Network, ConnectionTestDialog, ::Placeholders::Screen, 0, 0x20, )                                       \
    X(Network, WirelessScanDialog, ::Placeholders::Screen, 0, 0x20, )                                         \
    X(Network, WirelessAdvancedDialog, ::Placeholders::Screen, 0, 0x20, )                                     \
    X(Network, WPSPBCDialog, ::Placeholders::Screen, 0, 0x20, )                                               \
    X(Network, ESNDialog, ::Placeholders::Screen, 0, 0x20, )                                                  \
    X(Channels, EPGLoginAccountDialog, ::Placeholders::Screen, 0, 0x20, )                                     \
    X(Record, USBDiskStatusDialog, ::Placeholders::Screen, 0, 0x20, )                                         \
    X(Record, USBSpeedCheckDialog, ::Placeholders::Screen, 0, 0x20, )                                         \
    X(Record, USBDiskErrorDialog, ::Placeholders::Screen, 0, 0x20, )                                          \
    X(Network, WirelessInformationMenu, ::Placeholders::MenuScreen, 0, 0x8, )                                 \
    X(Network, AdvancedNetworkSetupMenu, ::Placeholders::MenuScreen, 0, 0x8, )                                \
    X(Network, NetworkConnectionTest, ::Placeholders::MenuScreen, 0, 0x8, )                                   \
    X(Network, AssistedSetup_ApInfo, ::Placeholders::Screen, 0x2000027, 0x20, )                               \
    X(Network, ManualSetup_ApInfo, ::Placeholders::Screen, 0x2000027, 0x20, )
// clang-format on

TV_PLACEHOLDERS(TV_PLACEHOLDER)
