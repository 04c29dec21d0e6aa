// SkinBin::Wrapper: the product binding over Wrapper::Wrapper, the one instance MainAppWrapper.
// It adds the product properties (persistent keys, register-table keys) and product rules for
// the base's virtual operations.
#pragma once

#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h" // MainAppWrapper
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/HdmiCec.h"
#include "app/SkinBin/History.h"
#include "app/SkinBin/DynamicRatingData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/NetworkSetup.h"
#include "app/SkinBin/RecordLists.h"
#include "app/SkinBin/Setup3D.h"
#include "app/SkinBin/SystemInfo.h"
#include "app/Wrapper/Wrapper.h"

namespace SkinBin {

class Wrapper : public ::Wrapper::Wrapper {
    JQ_CLASS(Wrapper, ::Wrapper::Wrapper)
public:
    Wrapper(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    int32_t ResetAll() override;
    void ResetMMSettings();
    // The media settings with the media wrapper's access list and renderer name.
    void ResetMedia();

    // Plain references set by their owners.
    PersistentData::PersistentData* OnGetPersistentData() const { return store_; }
    void OnSetPersistentData(PersistentData::PersistentData* store) { store_ = store; }
    XObject* OnGetEventAgent() const { return eventAgent_; }
    void OnSetEventAgent(XObject* agent) { eventAgent_ = agent; }
    XObject* OnGetChannelList() const { return channelList_; }
    void OnSetChannelList(XObject* list) { channelList_ = list; }
    XObject* OnGetTimerChannelList() const { return timerChannelList_; }
    void OnSetTimerChannelList(XObject* list) { timerChannelList_ = list; }

    // Language and country.
    int32_t GetMenuLanguage();
    void SetMenuLanguage(int32_t language);
    int32_t OnGetMenuLanguage();
    void OnSetMenuLanguage(int32_t language);
    int32_t OnGetCountry();
    void OnSetCountry(int32_t country);

    // Channels.
    int32_t SetChannelApi(int32_t window, int32_t major, int32_t minor) override;
    int32_t SetLastChannel() override;
    void ResetLastChannel() override;
    int32_t GetNumChannelsInRing(int32_t ring) override;
    Structures::VirtualChannel* GetNextChannel(int32_t ring, int32_t major, int32_t minor) override;
    Structures::VirtualChannel* GetPrevChannel(int32_t ring, int32_t major, int32_t minor) override;
    void OnSetAntCableIn(int32_t medium) override;
    void CableOnOffTuning();
    // The channel a timer would record, by whether the timer names a source and a map.
    Structures::VirtualChannel* GetTempCurrentChannel(int32_t hasSource, int32_t hasMapId);
    // Ring edits, names and scans. The favourites rings that hold sources: no lock test.
    int32_t AddSourceToRing(int32_t ring, int32_t source, bool flag,
                            const Structures::VirtualChannel* channel);
    int32_t RemoveSourceFromRing(int32_t ring, int32_t source, bool flag,
                                 const Structures::VirtualChannel* channel);
    Structures::ChannelData* GetChannelInfo(int32_t major, int32_t minor);
    XString GetChannelNumberStr(bool showZeroMinor, int32_t major, int32_t minor);
    XString VerifySingleDigitChannel(int32_t major, bool hasMinor);
    int32_t DisplayNoChannel();
    bool IsCHLowSignal() { return uint32_t(GetSignalStrength()) < 20u; }
    int32_t OnGetAddDigital() { return KeyGet("AddDigital", AddDigital); }
    void OnSetAddDigital(int32_t v) { KeySet("AddDigital", AddDigital, v); }
    int32_t OnGetAddAnalog() { return KeyGet("AddAnalog", AddAnalog); }
    void OnSetAddAnalog(int32_t v) { KeySet("AddAnalog", AddAnalog, v); }
    int32_t OnGetAdditiveScan() { return KeyGet("AdditiveScan", AdditiveScan); }
    void OnSetAdditiveScan(int32_t v) { KeySet("AdditiveScan", AdditiveScan, v); }
    int32_t OnGetChannelTuningMode();
    void OnSetChannelTuningMode(int32_t mode);
    uint8_t OnGetIsTuningChannel() const { return IsTuningChannel; }
    void OnSetIsTuningChannel(uint8_t on) { IsTuningChannel = on; }
    int32_t OnGetCurrentPhysicalChannel() { return GetCurrentPhysicalChannel(); }
    void OnSetCurrentPhysicalChannel(int32_t v) { CurrentPhysicalChannel = v; }

    // Sources.
    int32_t SetSource(int32_t window, int32_t id) override;
    int32_t GetValidSourceNum() { return GetNumSources(); }
    int32_t GetExtSourceId() const { return 22; }
    XString GetSourceName(int32_t id);
    // User labels and switched-off sources, stored per source id (null or 0 without a store).
    XString GetSourceLabel(int32_t id);
    void SetSourceLabel(int32_t id, XString text);
    XString GetSourceCustomLabel(int32_t id);
    void SetSourceCustomLabel(int32_t id, XString text);
    void SetSourceDisable(int32_t id, int32_t value);
    int32_t GetSourceDisableValue(int32_t id);
    bool GetSourceDisable(int32_t id) { return GetSourceDisableValue(id) > 0; }
    // A history entry of the channel on window 0: kind 0 or 5 with its channel detail.
    Structures::HistoryInfo* NewChannelHistory(int32_t kind, int32_t sourceId, int32_t major, int32_t minor);
    // A history entry of an input: its channel on a tuner, else its HDMI-CEC device or label.
    Structures::HistoryInfo* NewInputHistory(int32_t id);
    // The input on window 0 enters the history at once.
    void AddCurrentInputToHistory();
    // May this source's sound be chosen, given the shared audio inputs.
    bool IsAudioSelectedSource(int32_t id);
    void OnSetIsFrozen(bool on) override;
    void FreezeSlot(XObject* sender);
    // Picture-in-picture.
    int32_t OnGetPipMode();
    void OnSetPipMode(int32_t mode);
    int32_t OnGetPipSource();
    void OnSetPipSource(int32_t id);
    int32_t OnGetPipSize();
    void OnSetPipSize(int32_t size);
    bool OnGetPipAudio();
    void OnSetPipAudio(bool on);
    // Channel-browser lists: bit 0 history, 1 antenna/cable, 2 inputs, 3 favourites of "CBListMask".
    void SetCBListStatus(int32_t bit, bool on);
    bool IsCBListEnabled(int32_t bit);
    int32_t GetCBListsNum();
    bool OnGetHistoryList() { return HistoryList = IsCBListEnabled(0); }
    void OnSetHistoryList(bool on) { HistoryList = on, SetCBListStatus(0, on); }
    bool OnGetAntCableList() { return AntCableList = IsCBListEnabled(1); }
    void OnSetAntCableList(bool on) { AntCableList = on, SetCBListStatus(1, on); }
    bool OnGetInputsList() { return InputsList = IsCBListEnabled(2); }
    void OnSetInputsList(bool on) { InputsList = on, SetCBListStatus(2, on); }
    bool OnGetFavoritesList() { return FavoritesList = IsCBListEnabled(3); }
    void OnSetFavoritesList(bool on) { FavoritesList = on, SetCBListStatus(3, on); }
    // Integer properties of the persistent-key form: name, key.
    // clang-format off
#define SKINBIN_SOURCE_KEYS(X)                                                                            \
    X(CurrentCBList, "CB_CurrentList")                                                                    \
    X(Navigation, "CB_NavigationMode")                                                                    \
    X(EnableAutoInput, "EnableAutoInput")                                                                 \
    X(AutoInputTV, "AutoInput_TV")                                                                        \
    X(AutoInputCableSat, "AutoInput_Cable")                                                               \
    X(AutoInputBDDVD, "AutoInput_BD")                                                                     \
    X(AutoInputAUX, "AutoInput_AUX")                                                                      \
    X(TV_Auto_PowerOn, "TV_Auto_PowerOn")                                                                 \
    X(TV_Auto_PowerOff, "TV_Auto_PowerOff")
#define SKINBIN_KEY_PROPERTY(Name, key)                                                                   \
    int32_t OnGet##Name() { return KeyGet(key, Name); }                                                   \
    void OnSet##Name(int32_t v) { KeySet(key, Name, v); }
    SKINBIN_SOURCE_KEYS(SKINBIN_KEY_PROPERTY)
#undef SKINBIN_KEY_PROPERTY
    // clang-format on

    // Clock.
    void OnSetTimeZone(int32_t zone) override;
    void OnSetDaylightSavingTime(int32_t value) override;
    XString GetTimeZoneAbbrev();

    // Power timers.
    void OnSetRemainSleepTime(int32_t value) override;
    int32_t OnGetSleepIndex();
    void OnSetSleepIndex(int32_t minutes);
    int32_t OnGetPlayclockIndex() const { return PlayclockIndex; }
    void OnSetPlayclockIndex(int32_t index);
    int32_t OnGetOnTimerLED() const { return OnTimerLED; }
    void OnSetOnTimerLED(int32_t v) { OnTimerLED = v; }
    int32_t OnGetRemainGameTime() const { return RemainGameTime; }
    void OnSetRemainGameTime(int32_t value);
    void PlayclockTriggered(XObject* sender);
    int32_t OnGetAutomaticPowerDown();
    void OnSetAutomaticPowerDown(int32_t value);
    void StartAutoPowerTimer(XObject* sender = nullptr);
    void StopAutoPowerTimer();
    int32_t OnGetAutoPowerTimer() const { return AutoPowerTimer; }
    void OnSetAutoPowerTimer(int32_t value);
    void StartOnTimerShutdownTimer();
    void StopOnTimerShutdownTimer();
    int32_t OnGetOnTimerShutdownTimer() const { return OnTimerShutdownTimer; }
    void OnSetOnTimerShutdownTimer(int32_t value);
    bool OnGetTVForceOn();
    void OnSetTVForceOn(bool on);
    int32_t OnGetNoSignalPowerDown();
    void OnSetNoSignalPowerDown(int32_t value);

    // Timer records.
    Structures::TimerData* GetTimer(int32_t id) override;
    int32_t SetTimer(Structures::TimerData* record) override;
    int32_t OnGetTimerMapId() override;
    int32_t OnGetTimerSource() override;
    int32_t OnGetTimerChannel() override;
    int32_t OnGetOnTimerVolume() { return RecordGet(&Structures::TimerData::Volume, OnTimerVolume, 0); }
    void OnSetOnTimerVolume(int32_t v) { RecordSet(&Structures::TimerData::Volume, OnTimerVolume, v, 0); }
    int32_t OnGetOnTimerTime();
    void OnSetOnTimerTime(int32_t minutes);
    void ResetTimer(int32_t id);
    void CancelOnTimer(bool cancelOnce);
    int32_t SetActiveTimer(int32_t tuner, int32_t timerId);

    // The detail of the channel on screen; the defaults without a tuner window.
    CurrentChannelInfo* GetCurrentChannelDetailInfo();
    // The lock of one channel by its numbers (the scan's automatic lock of channels 3 and 4).
    using ::Wrapper::Wrapper::SetChannelLock;
    int32_t SetChannelLock(int32_t major, int32_t minor, bool lock) {
        return ::Wrapper::Wrapper::SetChannelLock(NewChannel(major, minor), lock);
    }
    // The kind of the channel on screen from its detail (word 2): 1 video and audio, 2 audio
    // only, 3 video only; 0 without a tuner window.
    int32_t GetCurrentChannelDetailType();

    // Option helpers.
    void GetAdjustBarRange(int32_t optionId, XRef maximum, XRef minimum, XRef step);
    void SetOptionChange(XString group, bool changed);
    bool IsOptionChanged(XString group);
    void MarkOptionChange(int32_t optionId);
    // Writes the value of an option's choice index through the option's property.
    void SetRefValueFromIndex(int32_t optionId, int32_t index);

    // What the on-screen display covers, to the service manager: kind 1 input overlay, 2 full
    // menu, 3 channel entry; the side bar (sideBar not 0) or floating graphics. Both return
    // the service manager's answer (0: not taken, which is printed).
    static int32_t ReportInputOSDStatus(int32_t kind, bool on);
    static int32_t ReportGraphicsStatus(int32_t sideBar, bool on);

    // Re-arms the parked main-window acquisition when it still concerns what is shown.
    void ResumeSignalEvent();

    // ---- Topic groups, one file each.
#include "app/SkinBin/Wrapper_Picture.inc"
#include "app/SkinBin/Wrapper_Sound.inc"
#include "app/SkinBin/Wrapper_ThreeD.inc"
#include "app/SkinBin/Wrapper_Locks.inc"
#include "app/SkinBin/Wrapper_Record.inc"
#include "app/SkinBin/Wrapper_Apps.inc"
#include "app/SkinBin/Wrapper_Media.inc"
public:
    HistoryAgent History{this, 0};
    Core::Timer FreezeTimer{this, 0};
    uint8_t FreezeRequested = 0;
    int32_t PipMode = 0;
    int32_t PipSource = 0;
    int32_t PipSize = 0;
    bool PipAudio = false;
    bool HistoryList = false;
    bool AntCableList = false;
    bool InputsList = false;
    bool FavoritesList = false;
#define SKINBIN_KEY_FIELD(Name, key) int32_t Name = 0;
    SKINBIN_SOURCE_KEYS(SKINBIN_KEY_FIELD)
#undef SKINBIN_KEY_FIELD
    XStringField FactoryMode{};
    Structures::VirtualChannel* ReturnTarget = nullptr;
    // The downloadable-rating record the rating screens edit (made by its first user).
    ::SkinBin::DynamicRatingData* RatingData = nullptr;
    XStringField SourceNames[30]{};
    int32_t MenuLanguage = 0;
    int32_t Country = 0;
    int32_t ChannelTuningMode = 0;
    uint8_t IsTuningChannel = 0;
    int32_t CurrentPhysicalChannel = 0;
    int32_t NoSignalPowerDown = 0;
    int32_t SleepIndex = 0;
    int32_t PlayclockIndex = 0;
    int32_t RemainGameTime = 0;
    int32_t OnTimerLED = 0;
    int32_t AutomaticPowerDown = 0;
    int32_t AutoPowerTimer = 0;
    int32_t OnTimerShutdownTimer = 0;
    bool TVForceOn = false;
    int32_t OnTimerVolume = 0;
    int32_t OnTimerTime = 0;
    int32_t AddDigital = 0;
    int32_t AddAnalog = 0;
    int32_t AdditiveScan = 0;

private:
    // The persistent-key form of an integer property: the store when there is one, else the field.
    int32_t KeyGet(const char* key, int32_t& field);
    void KeySet(const char* key, int32_t& field, int32_t value);
    // The GMT offset of the zone with daylight saving, to the register table when it changed.
    void SyncGMTOffset();
    void FillSourceNames();
    void InitFreezeTimer();
    // A tune or source change ends 3D: true when 3D was on (now 2D, its lock timer cleared).
    bool LeaveThreeD();
    void RearmParentalLock();
    // A message-bar warning of the given type, parked in the event agent until a screen can show it.
    void PostCachedWarning(int32_t type);
    // The same, sent at once while a media-player form is open.
    void PostWarning(int32_t type);
    bool FactoryModeM() const;

    PersistentData::PersistentData* store_ = nullptr;
    XObject* eventAgent_ = nullptr;
    XObject* channelList_ = nullptr;
    XObject* timerChannelList_ = nullptr;
};

} // namespace SkinBin
