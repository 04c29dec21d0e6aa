// Wrapper::Wrapper: the platform-neutral TV binding over the middleware. Every screen reads and
// writes the set through it (the product subclass SkinBin::Wrapper is the one instance).
// Properties are OnGet/OnSet pairs over one field each; the middleware form of a setter asks
// the OSD lock first, traces and calls the middleware with CurrentWindow where it is keyed by
// window.
#pragma once

#include <array>
#include <map>

#include "app/Common/Structures.h"
#include "kit/runtime/jq.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Core/Timer.h"

struct HGL_LOCAL_TIME;

namespace Wrapper {

// Packed channel number: major in the upper, minor in the lower 16 bits.
int32_t UniteChannelNum(int32_t major, int32_t minor);
int32_t SplitChannelNum(int32_t packed, bool upper);

// The UTF-8 text of a fixed middleware field (255 bytes at most), read no further than the
// field even when the middleware (or a broadcast) left it without its zero.
XString FieldText(const char* field, size_t size);

// A new local-time record of the middleware's time fields.
Structures::LocalTime* NewLocalTime(const HGL_LOCAL_TIME& time);

// Acquisition statuses the binding makes itself.
inline constexpr int32_t kChannelNotAvailable = 6;
inline constexpr int32_t kChannelMapIsEmpty = 7;
inline constexpr int32_t kOperationNotAvailable = 48;

class Wrapper : public XObject {
    JQ_CLASS(Wrapper, XObject)
public:
    Wrapper(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    // ---- Frame
    virtual int32_t ResetAll();
    void ResetSetup();
    void ResetChannel();
    void ResetSource();
    void Initialize();
    void SetOSDLock(bool on) { osdLock_ = on ? 1 : 0; }
    uint8_t GetOSDLock();
    int32_t StartAnimation();
    int32_t StopAnimation();
    bool IsAnimating() const { return AnimationCount > 0; }
    Core::Group* OnGetRoot() const { return root_; }
    void OnSetRoot(Core::Group* root) { root_ = root; }
    int32_t SetLanguage(int32_t language);
    // The middleware's standby; the root passes mode 0, the factory's power-off 30 (detail 0).
    int32_t Standby(int32_t mode, int32_t detail);

    // Register table of the service manager.
    XString GetStringFromRegisterTable(XString key);
    void PutStringToRegisterTable(XString key, XString value);
    double GetFloatFromRegisterTable(XString key);
    void PutFloatToRegisterTable(XString key, double value);
    void RegisterTableChangeNotify(XString key, bool on);

    // ---- Channels
    int32_t GetTunerWindow();
    Structures::VirtualChannel* GetCurrentChannel();
    bool IsSameChannelWithCurrent(const Structures::VirtualChannel* channel);
    virtual int32_t SetChannelApi(int32_t window, int32_t major, int32_t minor);
    int32_t SetChannel(int32_t major, int32_t minor, bool switchToTuner, bool record);
    void ChannelChange(bool up, bool retuneWithoutTuner, bool record);
    int32_t RetuneChannel();
    void TuneToFirstChannel();
    bool IsChannelRingEmpty(int32_t ring, bool notify);
    virtual int32_t GetNumChannelsInRing(int32_t ring);
    virtual Structures::VirtualChannel* GetNextChannel(int32_t ring, int32_t major, int32_t minor);
    virtual Structures::VirtualChannel* GetPrevChannel(int32_t ring, int32_t major, int32_t minor);
    // The walks restricted to digital channels, or to the others.
    Structures::VirtualChannel* GetNextChannelWithProp(int32_t ring, int32_t major, int32_t minor,
                                                       bool digitalOnly, bool analogOnly);
    Structures::VirtualChannel* GetPrevChannelWithProp(int32_t ring, int32_t major, int32_t minor,
                                                       bool digitalOnly, bool analogOnly);
    virtual int32_t SetLastChannel();
    void RecordLastChannel(int32_t major, int32_t minor);
    virtual void ResetLastChannel();
    bool EnableRecordLastChannel();
    void EnableRecordLastChannelSlot(XObject* sender);
    bool SetPhysicalChannel(int32_t physical, int32_t index);
    void SetMedium(int32_t medium);
    int32_t GetMedium();
    int32_t OnGetCurrentChannel();
    void OnSetCurrentChannel(int32_t packed);
    int32_t OnGetAntCableIn();
    virtual void OnSetAntCableIn(int32_t medium);

    // ---- Ring edits, names, scans and channel queries
    bool IsChannelInRing(int32_t ring, int32_t major, int32_t minor);
    int32_t AddChannelToRing(int32_t ring, const Structures::VirtualChannel* channel);
    int32_t RemoveChannelFromRing(int32_t ring, const Structures::VirtualChannel* channel);
    void AddPhysicalChannelsToRing(int32_t ring, int32_t physical);
    void RemovePhysicalChannelsFromRing(int32_t ring, int32_t physical);
    bool IsChannelExist(int32_t major, int32_t minor);
    bool IsDigitalChannel(int32_t major, int32_t minor);
    int32_t SetChannelName(const Structures::VirtualChannel* channel, XString name);
    Structures::ChannelData* GetCurrentChannelInfo();
    Structures::VirtualChannel* GetVirtualChannelByString(XString text, XString separator);
    // Decimal text with an optional leading "-"; digits are not checked and the value wraps at 32 bits.
    static int32_t String2Int(XString text);
    int32_t StartChannelScan(int32_t medium, bool analog, bool digital, bool additive, int32_t first,
                             int32_t last);
    int32_t AbortChannelScan();
    // The last three are the middleware's own options, passed on as bytes (the screens give 1, 0,
    // and 1 where the viewer tunes by hand).
    int32_t StartSingleChannelScan(int32_t physical, int32_t analog, int32_t digital, int32_t option1,
                                   int32_t option2, int32_t option3);
    int32_t AbortSingleChannelScan();
    int32_t GetSignalStrength();
    int32_t HasAlternateAudio();
    int32_t GetCurrentPhysicalChannel();
    int32_t GetRealVirtualChannel(int32_t major, int32_t minor);
    int32_t GetPATVirtualChannel(int32_t major, int32_t minor);

    // ---- Sources and windows
    int32_t GetNumSources();
    int32_t GetSourceId(int32_t index);
    int32_t GetSourceIndex(int32_t id);
    int32_t GetCurrentSource(int32_t window);
    int32_t GetSourceType(int32_t id);
    bool IsTunerSource();
    int32_t GetSourceByType(int32_t start, int32_t type, int32_t nth);
    int32_t SetMainWindowToTuner();
    virtual int32_t SetSource(int32_t window, int32_t id);
    bool SetLastSource();
    int32_t GetPIPState();
    int32_t SetPIP(int32_t mode);
    bool IsPipEnabled() const { return false; }
    int32_t GetPipAudio();
    int32_t SetPipAudio(int32_t on);
    int32_t GetPipPosition();
    int32_t SetPipPosition(int32_t position);
    int32_t SwapSource();
    bool IsSourceSelectable(int32_t window, int32_t sourceId);
    // The rectangle's four words as given.
    int32_t SetDisplayWindow(int32_t x, int32_t y, int32_t w, int32_t h);
    int32_t SetVideoWindow(int32_t x, int32_t y, int32_t w, int32_t h);
    // Video freeze; a failed change keeps the field.
    bool OnGetIsFrozen();
    virtual void OnSetIsFrozen(bool on);

    // ---- Clock
    Structures::LocalTime* GetCurrentTime();
    int32_t SetCurrentTime(const Structures::LocalTime* time);
    double GetGMTOffset(int32_t zone, bool daylight);
    int32_t OnGetTimeZone();
    virtual void OnSetTimeZone(int32_t zone);
    int32_t OnGetDaylightSavingTime();
    virtual void OnSetDaylightSavingTime(int32_t value);
    Structures::AMPMHour* Convert24HourToAMPM(int32_t hour);
    int32_t ConvertAMPMTo24Hour(int32_t hour, bool am);
    XString GetTimeAMPM(int32_t hour, int32_t minute);
    // The repeat-day mask of seven days from Sunday (bit 0) to Saturday.
    int32_t GetDaysOfWeek(bool sunday, bool monday, bool tuesday, bool wednesday, bool thursday, bool friday,
                          bool saturday);
    bool IsWeekDayActive(int32_t days, int32_t mask) const { return (days & mask) != 0; }

    // ---- Application timers: ten slots counted down by one one-minute timer.
    static constexpr int32_t kTimerSlots = 10;
    bool SetApplicationTimer(int32_t slot, int32_t minutes, XRef ref);
    int32_t GetApplicationTimer(int32_t slot) const;
    int32_t GetSleepTimer() const { return GetApplicationTimer(0); }
    void ApplicationTimerOut(XObject* sender);
    int32_t SetSleepTimer(int32_t minutes);
    int32_t OnGetRemainSleepTime() { return RemainSleepTime; }
    virtual void OnSetRemainSleepTime(int32_t value);
    int32_t GetDpms() const { return 1; }
    int32_t SetDpms(bool on);
    void ResetDpmsTimer() {}
    int32_t GetPowerOnTime();
    // The power-on hours; false (value untouched) when the middleware could not give them.
    bool ReadPowerOnTime(int32_t* hours);

    // ---- Timer records
    virtual Structures::TimerData* GetTimer(int32_t id);
    virtual int32_t SetTimer(Structures::TimerData* record);
    int32_t OnGetActiveTimerId() const { return ActiveTimerId; }
    void OnSetActiveTimerId(int32_t id);
    bool IsTimerValid(int32_t id);
    int32_t OnGetEnableTimer();
    void OnSetEnableTimer(int32_t value);
    virtual int32_t OnGetTimerSource();
    void OnSetTimerSource(int32_t value);
    virtual int32_t OnGetTimerChannel();
    void OnSetTimerChannel(int32_t packed);
    int32_t OnGetTimerDuration() { return RecordGet(&Structures::TimerData::Duration, TimerDuration); }
    void OnSetTimerDuration(int32_t v) { RecordSet(&Structures::TimerData::Duration, TimerDuration, v); }
    int32_t OnGetTimerDaysOfWeek() { return RecordGet(&Structures::TimerData::DaysOfWeek, TimerDaysOfWeek); }
    void OnSetTimerDaysOfWeek(int32_t v) {
        RecordSet(&Structures::TimerData::DaysOfWeek, TimerDaysOfWeek, v);
    }
    int32_t OnGetTimerTimesType() { return RecordGet(&Structures::TimerData::TimesType, TimerTimesType); }
    void OnSetTimerTimesType(int32_t v) { RecordSet(&Structures::TimerData::TimesType, TimerTimesType, v); }
    int32_t OnGetTimerSourceType() { return RecordGet(&Structures::TimerData::SourceType, TimerSourceType); }
    void OnSetTimerSourceType(int32_t v) {
        RecordSet(&Structures::TimerData::SourceType, TimerSourceType, v);
    }
    virtual int32_t OnGetTimerMapId() { return RecordGet(&Structures::TimerData::MapId, TimerMapId); }
    void OnSetTimerMapId(int32_t v) { RecordSet(&Structures::TimerData::MapId, TimerMapId, v); }
    int32_t OnGetTimerStartEarly() { return RecordGet(&Structures::TimerData::StartEarly, TimerStartEarly); }
    void OnSetTimerStartEarly(int32_t v) {
        RecordSet(&Structures::TimerData::StartEarly, TimerStartEarly, v);
    }
    int32_t OnGetTimerEndDelay() { return RecordGet(&Structures::TimerData::EndDelay, TimerEndDelay); }
    void OnSetTimerEndDelay(int32_t v) { RecordSet(&Structures::TimerData::EndDelay, TimerEndDelay, v); }
    Structures::LocalTime* OnGetTimerStartTime();
    void OnSetTimerStartTime(Structures::LocalTime* time);
    int32_t OnGetTimerHour() const { return TimerHour; }
    void OnSetTimerHour(int32_t v) { TimerHour = v; }
    int32_t OnGetTimerMin() const { return TimerMin; }
    void OnSetTimerMin(int32_t v) { TimerMin = v; }

    // ---- Text and bit helpers
    XString GetFailReasonString(int32_t status);
    bool GetUsTVContent(int32_t ratingWord, XString letter);
    XString GetFullLangName(XString code);
    XString LanguageFromHGL(XString code);
    void PrintJqString(XString text);
    // Opens (on) or closes the factory serial port; opens are counted, so each open needs its close.
    void OpenUART(int32_t on);
    XString ReplaceString(XString text, XString oldText, XString newText);
    XString ParseStringItem(XString text, int32_t index, XString separator);
    static int32_t Bool2Int(bool b) { return b ? 1 : 0; }
    static bool Int2Bool(int32_t n) { return uint32_t(n) > 0; }
    static bool IsBitSet(int32_t word, int32_t bit) { return (uint32_t(word) & (1u << (bit & 31))) != 0; }
    static int32_t SetBit(int32_t word, int32_t bit, bool on) {
        const uint32_t m = 1u << (bit & 31);
        return int32_t(on ? uint32_t(word) | m : uint32_t(word) & ~m);
    }

    // The middleware form of a property. MwSet: refused with the lock value while the OSD lock
    // is on; otherwise traces the label with the value ("%s%i") and answers the call's result:
    // MwSet(u"Set Volume", v, HGL_SetVolume) or MwSet(u"Set Contrast", v, HGL_SetContrast,
    // CurrentWindow). MwGet: the default unless the get call answers 0: MwGet(33, HGL_GetVolume),
    // MwGet(50, HGL_GetContrast, CurrentWindow).
    template <class F, class... A> int32_t MwSet(const char16_t* label, int32_t value, F call, A... keys) {
        if (uint8_t lock = GetOSDLock())
            return lock;
        JqTrace("%s%i", label, value);
        return call(keys..., value);
    }
    template <class T, class F, class... A> static T MwGet(T def, F call, A... keys) {
        T v = def;
        return call(keys..., &v) == 0 ? v : def;
    }

    // The extended-property form: no lock test; the getter asks with 0 pre-set and keeps the
    // answer in the field.
    static int32_t ExtSet(int32_t id, int32_t& field, int32_t value);
    static int32_t ExtGet(int32_t id, int32_t& field);

    // ---- Topic groups, one file each.
#include "app/Wrapper/Wrapper_Picture.inc"
#include "app/Wrapper/Wrapper_Sound.inc"
#include "app/Wrapper/Wrapper_ThreeD.inc"
#include "app/Wrapper/Wrapper_Locks.inc"
#include "app/Wrapper/Wrapper_Record.inc"
#include "app/Wrapper/Wrapper_Apps.inc"
#include "app/Wrapper/Wrapper_Media.inc"
public:
    // ---- Frame fields
    uint8_t IsFrozen = 0;
    uint8_t KeepTimerRecord = 0;
    uint8_t RecordLastChannelEnabled = 0;
    uint8_t ToggleArmed = 0;
    int32_t CurrentWindow = 0;
    int32_t AnimationCount = 0;
    Structures::VirtualChannel* ToggleChannel = nullptr;
    Structures::VirtualChannel* PreviousRecordedChannel = nullptr;
    Structures::VirtualChannel* RecordedChannel = nullptr;
    Core::Timer RecordLastChannelTimer{this, 0};
    int32_t CurrentChannel = 0;
    int32_t AntCableIn = 0;
    int32_t TimeZone = 0;
    int32_t DaylightSavingTime = 0;
    int32_t LastSource = -1;
    int32_t RemainSleepTime = 0;
    Structures::TimerData* TimerRecord = nullptr;
    int32_t ActiveTimerId = 0;
    int32_t EnableTimer = 0;
    int32_t TimerSource = 0;
    int32_t TimerChannel = 0;
    int32_t TimerDuration = 0;
    int32_t TimerDaysOfWeek = 0;
    int32_t TimerTimesType = 0;
    int32_t TimerSourceType = 0;
    int32_t TimerMapId = 0;
    int32_t TimerStartEarly = 0;
    int32_t TimerEndDelay = 0;
    int32_t TimerHour = 0;
    int32_t TimerMin = 0;
    Structures::LocalTime* TimerStartTime = nullptr;
    Core::Timer ApplicationTimer{this, 0};
    int32_t ApplicationTimerValues[kTimerSlots] = {};
    XRef ApplicationTimerRefs[kTimerSlots] = {};

protected:
    // A channel-acquired event of the binding's own, dispatched into Root at once.
    void DispatchStandby(int32_t reason);
    // Adds (or removes) every virtual channel of a physical channel that is not (or is) in the ring.
    void EditPhysicalChannels(int32_t ring, int32_t physical, bool add);
    void DispatchChannelEvent(int32_t major, int32_t minor, int32_t window, int32_t status);
    // True (and traced) while the OSD lock refuses the calling operation.
    bool Locked() { return GetOSDLock() != 0; }
    static Structures::VirtualChannel* NewChannel(int32_t major, int32_t minor);

    // The record a timer property works on: the held one, else a fresh read of the active id
    // (or of id when given); null when the read fails.
    Structures::TimerData* EditRecord(int32_t id = -1);
    int32_t RecordGet(int32_t Structures::TimerData::*member, int32_t& field, int32_t id = -1);
    void RecordSet(int32_t Structures::TimerData::*member, int32_t& field, int32_t value, int32_t id = -1);

    uint8_t osdLock_ = 0;
    // Record words 44 and 48 of each timer as last read, written back unchanged.
    std::map<int32_t, std::array<int32_t, 2>> keptWords_{};
    Core::Group* root_ = nullptr;
};

} // namespace Wrapper
