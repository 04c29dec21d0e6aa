/*
 * Sets up the product wrapper and carries out its language, country, reset, channel,
 * display-report and clock operations. Many settings live both in a field and in the persistent
 * store or the register table: getters refresh the field from storage, and setters write both. The
 * store and the event agent are attached after construction, so code that uses them tests for null
 * first. Channel overrides add product rules around the base's own operation, and a successful
 * tune also feeds the history that medium and tuning-mode changes later prune.
 */
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Media/MediaWrapper.h"
#include "app/Resources/Strings.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nusk/nusk.h"

#include <cstring>
#include <initializer_list>

JQ_CLASS_TABLE(SkinBin::Wrapper, "SkinBin::Wrapper")

namespace {

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

} // namespace

namespace SkinBin {

Wrapper::Wrapper(XObject* owner, intptr_t arg) : ::Wrapper::Wrapper(owner, arg) {
    FillSourceNames();
    // Replaces the field's initial 0. OnGetNoSignalPowerDown returns this value until a store is
    // attached or the setter is called.
    NoSignalPowerDown = 65535;
    InitFreezeTimer();
    InitPicture();
    InitSound();
    InitThreeD();
    InitLocks();
    InitRecord();
    InitApps();
    InitMedia();
}

// Fills the names by source id, first from the fixed texts and then from the translatable strings,
// so it must run again after a language change. Id 19 is the fixed "HDMI 5", while id 16 comes
// from a string resource. Ids 25 to 28 get no name and stay null.
void Wrapper::FillSourceNames() {
    static const char* const kFixed[30] = {
        nullptr,   "CVBS",     "CVBS/SVideo 2", "CVBS/SVideo 3", "CVBS/SVideo 4", "CVBS",  nullptr, "Video 3",
        "Video 4", "SVideo 1", "SVideo 2",      "SVideo 3",      nullptr,         nullptr, nullptr, "HDMI",
        nullptr,   nullptr,    nullptr,         "HDMI 5",        "HDMI 6",        "VGA",   "EXT",   "USB",
        "MM",      nullptr,    nullptr,         nullptr,         nullptr,         nullptr};
    for (int i = 0; i < 30; ++i)
        SourceNames[i] = kFixed[i] ? A(kFixed[i]) : nullptr;
    SourceNames[0] = JqGetVariantOfString(&Strings::DefaultSourceTuner1);
    SourceNames[6] = JqGetVariantOfString(&Strings::SID_VIDEO_2A);
    SourceNames[12] = JqGetVariantOfString(&Strings::DefaultSourceComponent);
    SourceNames[13] = JqGetVariantOfString(&Strings::SID_TINTWAY_HD2);
    // The third component input has no string of its own: its name is the translated component
    // name followed by " 3".
    SourceNames[14] = JqConcatString(JqGetVariantOfString(&Strings::DefaultSourceComponent), A(" 3"));
    SourceNames[16] = JqGetVariantOfString(&Strings::SID_HDMI_2);
    SourceNames[17] = JqGetVariantOfString(&Strings::SID_HDMI_3);
    SourceNames[18] = JqGetVariantOfString(&Strings::SID_HDMI_4);
    SourceNames[29] = JqGetVariantOfString(&Strings::DefaultSourceTuner2);
}

void Wrapper::ReInit() {
    ::Wrapper::Wrapper::ReInit();
    FillSourceNames(); // the tuners' and inputs' names in the new language
    for (XObject* member : std::initializer_list<XObject*>{&DynamicRatingData, &HdmiCec, &Network, &History,
                                                           &Setup3D, &AllActiveAppStatus, &SystemInfoData})
        member->ReInit();
    InitFreezeTimer();
}

// Marks the objects this class holds so that the collector keeps them. A new object pointer needs
// a line here or in the Mark function of its topic group, otherwise its target may be collected
// while still in use.
void Wrapper::Mark() {
    JqMarkObject(channelList_);
    JqMarkObject(store_);
    JqMarkObject(eventAgent_);
    JqMarkObject(timerChannelList_);
    JqMarkObject(ReturnTarget);
    JqMarkObject(RatingData);
    JqMarkObject(&History);
    JqMarkObject(&FreezeTimer);
    MarkPicture();
    MarkSound();
    MarkThreeD();
    MarkLocks();
    MarkRecord();
    MarkApps();
    MarkMedia();
    ::Wrapper::Wrapper::Mark();
}

// ---- Language and country

int32_t Wrapper::GetMenuLanguage() {
    // Without a store the language is 0, which SetMenuLanguage maps to English.
    return store_ ? store_->GetInteger(A("Language")) : 0;
}

int32_t Wrapper::OnGetMenuLanguage() {
    MenuLanguage = GetMenuLanguage();
    return MenuLanguage;
}

void Wrapper::OnSetMenuLanguage(int32_t language) {
    MenuLanguage = language;
    SetMenuLanguage(language);
}

// Applies the language, stores it, and passes it on to the rating texts and HDMI-CEC. Both
// register keys describe the same language: LANGUAGE_1 takes the two-letter code and LANGUAGE_2
// the three-letter one, so 2 gives "fr" and "fre". Any value other than 1 or 2 gives English.
// Values that already match are not written again.
void Wrapper::SetMenuLanguage(int32_t language) {
    SetLanguage(language);
    if (store_ && store_->GetInteger(A("Language")) != language)
        store_->PutInteger(A("Language"), language);
    SetPreferRatingLanguage(language);
    SetHdmiCecLanguage(language);
    const char* two = language == 1 ? "es" : language == 2 ? "fr" : "en";
    const char* three = language == 1 ? "spa" : language == 2 ? "fre" : "eng";
    if (JqCompString(GetStringFromRegisterTable(A("LANGUAGE_1")), A(two)) != 0)
        PutStringToRegisterTable(A("LANGUAGE_1"), A(two));
    if (JqCompString(GetStringFromRegisterTable(A("LANGUAGE_2")), A(three)) != 0)
        PutStringToRegisterTable(A("LANGUAGE_2"), A(three));
}

// The register table is the source here, not the persistent store. Just the three-letter key is
// read: "CAN" gives 1, "MEX" gives 2, and any other text gives 0, which the setter writes as "US"
// and "USA".
int32_t Wrapper::OnGetCountry() {
    XString code = GetStringFromRegisterTable(A("COUNTRY_3"));
    Country = JqCompString(code, A("CAN")) == 0 ? 1 : JqCompString(code, A("MEX")) == 0 ? 2 : 0;
    return Country;
}

void Wrapper::OnSetCountry(int32_t country) {
    Country = country;
    const char* two = country == 1 ? "CA" : country == 2 ? "MX" : "US";
    const char* three = country == 1 ? "CAN" : country == 2 ? "MEX" : "USA";
    if (JqCompString(GetStringFromRegisterTable(A("COUNTRY_2")), A(two)) != 0)
        PutStringToRegisterTable(A("COUNTRY_2"), A(two));
    if (JqCompString(GetStringFromRegisterTable(A("COUNTRY_3")), A(three)) != 0)
        PutStringToRegisterTable(A("COUNTRY_3"), A(three));
}

// ---- Resets

void Wrapper::ResetMMSettings() {
    JqTrace("%s", u"Reset Multimedia Module");
    if (!store_)
        return;
    // Automatic syncing is off while the keys are removed and is turned on again before one
    // explicit SyncData, so the removals are saved together.
    store_->OnSetAutoSyncData(false);
    for (const char* key :
         {"USBSDAutoStart", "MM_SortMode", "MM_IntervalTime", "Photo_Repeat", "Movie_Repeat", "Music_Repeat",
          "TV_Auto_PowerOn", "TV_Auto_PowerOff", "WallpaperOrientation"})
        store_->RemoveString(A(key));
    store_->RemoveStrings(A("MediaRenderer"));
    // Signalled after the keys are gone, so that handlers loading defaults do not find the old
    // values.
    JqSignal(store_->OnGetOnLoadDefaultData(), this);
    store_->OnSetAutoSyncData(true);
    store_->SyncData();
}

void Wrapper::ResetMedia() {
    ResetMMSettings();
    if (auto* media = MainApp::TheMediaWrapper()) {
        media->ResetDmcAccessControl();
        media->ResetDmrName();
    }
}

// Returns the set to its defaults. The setters at the top may write to the store, so they run
// before the keys are removed; OnSetPlayclockIndex(0), for instance, can write PlayclockActivated,
// which is then deleted. TVForceOn is in neither list below, so the true set here survives the
// reset. The base's reset runs last and supplies the result.
int32_t Wrapper::ResetAll() {
    OnSetTVForceOn(true);
    ResetMedia();
    if (auto* agent = JqCast<Agent::EventAgent>(eventAgent_))
        agent->Clear();
    DynamicRatingData.ResetRegion();
    WB_Reset();
    ResetBacklightAdjustment();
    OnSetPlayclockIndex(0);
    OnSetNetworkType(0);
    if (store_) {
        store_->OnSetAutoSyncData(false);
        for (const char* key :
             {"Password", "OSDLockStatus", "Language", "RRTRegion", "RetailMode", "Screenguard",
              "NetworkType", "InputLock", "PlayclockActivated", "EnableAutoInput", "PIN3D",
              "AutomaticPowerDown", "AutomaticPowerDown_User", "MainMenuIndex", "HDMIInformationDisplay"})
            store_->RemoveString(A(key));
        // These remove whole families of keys by their beginning: "CB_" covers CB_CurrentList and
        // CB_NavigationMode.
        for (const char* prefix : {"Source", "ThreeD_", "CB_", "ResetMark_", "OnTimer_"})
            store_->RemoveStrings(A(prefix));
        JqSignal(store_->OnGetOnLoadDefaultData(), this);
        store_->OnSetAutoSyncData(true);
        store_->SyncData();
        // The backup too: a damaged file must not bring the old PIN back.
        store_->Backup();
    }
    History.DeleteAllHistory();
    DeactivateNetworkApp(2);
    DeactivateNetworkApp(3);
    // Removing store keys does not touch the register table, so these two setters put its codes
    // back to "en", "eng", "US" and "USA".
    OnSetMenuLanguage(0);
    OnSetCountry(0);
    return ::Wrapper::Wrapper::ResetAll();
}

// ---- Channels

int32_t Wrapper::SetChannelApi(int32_t window, int32_t major, int32_t minor) {
    LeaveThreeD();
    const int32_t r = ::Wrapper::Wrapper::SetChannelApi(window, major, minor);
    RearmParentalLock();
    // Only a channel actually tuned enters the history.
    if (r == 0) {
        const int32_t source = GetCurrentSource(0);
        // The source is read after the tune, so the history kind matches the source now in use:
        // RF2 for a digital RF source, RF1 for any other.
        const int32_t kind = GetSourceType(source) == Constants::HGL_SOURCE_TYPE_RF_DIGITAL ? kHistoryRF2 : kHistoryRF1;
        History.AddHistory(NewChannelHistory(kind, source, major, minor), false);
    }
    return r;
}

void Wrapper::ResetLastChannel() {
    ::Wrapper::Wrapper::ResetLastChannel();
    ReturnTarget = nullptr;
}

int32_t Wrapper::GetNumChannelsInRing(int32_t ring) {
    return ::Wrapper::Wrapper::GetNumChannelsInRing(ring);
}

Structures::VirtualChannel* Wrapper::GetNextChannel(int32_t ring, int32_t major, int32_t minor) {
    // In tuning mode 2 with AntCableIn at 0, the step goes through the property search; all other
    // combinations use the base's plain step. GetPrevChannel must keep the same condition, or up
    // and down would walk different channels.
    if (OnGetChannelTuningMode() == 2 && AntCableIn == 0)
        return GetNextChannelWithProp(ring, major, minor, true, false);
    return ::Wrapper::Wrapper::GetNextChannel(ring, major, minor);
}

Structures::VirtualChannel* Wrapper::GetPrevChannel(int32_t ring, int32_t major, int32_t minor) {
    if (OnGetChannelTuningMode() == 2 && AntCableIn == 0)
        return GetPrevChannelWithProp(ring, major, minor, true, false);
    return ::Wrapper::Wrapper::GetPrevChannel(ring, major, minor);
}

// In tuning mode 2 this works out the return target first and refuses it when it is not digital,
// without calling the base. A missing target, or one with major -1, is left for the base to
// handle.
int32_t Wrapper::SetLastChannel() {
    if (OnGetChannelTuningMode() == 2) {
        const Structures::VirtualChannel* target = nullptr;
        if (ToggleArmed == 0) {
            target = RecordedChannel;
        } else {
            Structures::VirtualChannel* cur = GetCurrentChannel();
            auto same = [](const Structures::VirtualChannel* a, const Structures::VirtualChannel* b) {
                return a && b && a->Major == b->Major && a->Minor == b->Minor;
            };
            // With the toggle armed, the target is the other channel of the pair. If
            // RecordedChannel is 5-1 and ToggleChannel is 7-1, then 5-1 leads to 7-1 and 7-1 leads
            // to 5-1; on 9-1 the target is 9-1 itself. A null channel never matches.
            target = same(cur, RecordedChannel) ? ToggleChannel
                     : same(cur, ToggleChannel) ? RecordedChannel
                                                : cur;
        }
        if (target && target->Major != -1 && !IsDigitalChannel(target->Major, target->Minor))
            return ::Wrapper::kChannelNotAvailable;
    }
    return ::Wrapper::Wrapper::SetLastChannel();
}

void Wrapper::OnSetAntCableIn(int32_t medium) {
    // Must come before the two assignments below, while OnGetAntCableIn still tells the old
    // medium.
    History.DeleteRFChannelHistory(OnGetAntCableIn() == 1); // the entries of the medium left
    AntCableIn = medium;
    SetMedium(medium);
    CableOnOffTuning();
}

// Tunes again after a change of medium: to the current channel if its major number is positive,
// otherwise to the first channel. A negative minor becomes 0, so 7 with minor -1 is tuned as 7-0.
// IsTuningChannel is set in both cases and is not cleared here.
void Wrapper::CableOnOffTuning() {
    Structures::VirtualChannel* cur = GetCurrentChannel();
    if (cur->Major > 0) {
        if (cur->Minor < 0)
            cur->Minor = 0;
        SetChannel(cur->Major, cur->Minor, true, false);
    } else {
        TuneToFirstChannel();
    }
    IsTuningChannel = 1;
}

Structures::VirtualChannel* Wrapper::GetTempCurrentChannel(int32_t hasSource, int32_t hasMapId) {
    // Starts as 0-0, which is what the caller gets if the call fills nothing in.
    HGL_VIRTUAL_CHANNEL c{0, 0};
    HGL_GetTempCurrentChannel(hasSource, hasMapId, &c);
    return NewChannel(c.major, c.minor);
}

// Refreshes the caller's field from the store and returns it, so code reading the field directly
// sees the stored value as of the last get. Without a store the field keeps its last value.
int32_t Wrapper::KeyGet(const char* key, int32_t& field) {
    if (store_)
        field = store_->GetInteger(A(key));
    return field;
}

void Wrapper::KeySet(const char* key, int32_t& field, int32_t value) {
    field = value;
    if (store_)
        store_->PutInteger(A(key), value);
}

int32_t Wrapper::OnGetChannelTuningMode() {
    return KeyGet("ChannelTuningMode", ChannelTuningMode);
}

void Wrapper::OnSetChannelTuningMode(int32_t mode) {
    KeySet("ChannelTuningMode", ChannelTuningMode, mode);
    // Entries recorded for the current medium under the previous mode are dropped, as they may not
    // fit the new one.
    History.DeleteRFChannelHistory(OnGetAntCableIn() == 1);
}

int32_t Wrapper::GetCurrentChannelDetailType() {
    return GetCurrentChannelDetailInfo()->Words[2];
}

// Copies the native channel detail into a new object. The result is never null: without a tuner
// window, or when the query fails, it keeps its defaults, so GetCurrentChannelDetailType can read
// it without a test.
CurrentChannelInfo* Wrapper::GetCurrentChannelDetailInfo() {
    auto* r = JqNew<CurrentChannelInfo>();
    const int32_t w = GetTunerWindow();
    HGL_CURRENT_CHANNEL_INFO m{};
    if (w < 0 || HGL_GetCurrentChannelInfo(w, &m) != 0)
        return r;
    r->Name = ::Wrapper::FieldText(m.name, sizeof m.name);
    r->Major = m.major;
    r->Minor = m.minor;
    // Takes an offset within the whole native record, whose byte array begins at 48; offset 52 is
    // therefore bytes[4].
    auto byteAt = [&m](size_t offset) { return m.bytes[offset - 48]; };
    // The flags lie four bytes or more apart, one byte being read from each, and their target
    // order differs from their native order: offset 48 goes to index 3 and offset 84 to index 0.
    // Keep the pairs as they are when editing.
    r->Bytes[3] = byteAt(48);
    r->Bytes[6] = byteAt(52);
    r->Bytes[2] = byteAt(56);
    r->Bytes[5] = byteAt(60);
    r->Bytes[4] = byteAt(64);
    r->Bytes[1] = byteAt(68);
    r->Bytes[0] = byteAt(84);
    int32_t words[2];
    // Copying avoids reading integers through a byte pointer, which could break alignment and
    // aliasing rules. The two words start at bytes[28] and bytes[32].
    std::memcpy(words, &m.bytes[76 - 48], sizeof words); // words at 76 and 80 lie among the flag bytes
    r->Words[0] = m.word92;
    r->Words[1] = m.word96;
    r->Words[2] = m.word8;
    r->Words[3] = words[0];
    r->Words[4] = words[1];
    r->Words[5] = m.word88;
    return r;
}

// Looks at the agent's main-window acquisition event and restarts its handling by clearing Handled
// and ParkCount and posting another processing pass. A channel event qualifies with a nonzero
// status and the current channel, a source event with a status other than SOURCE_OK and the source
// on window 0. Otherwise the event is left alone, so a stale one is not shown over a newer
// picture.
void Wrapper::ResumeSignalEvent() {
    auto* agent = JqCast<Agent::EventAgent>(eventAgent_);
    if (!agent)
        return;
    Core::Event* e = agent->GetMainWindowAcquiredEvent();
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(e)) {
        if (c->Status != 0 && IsSameChannelWithCurrent(&c->Channel)) {
            c->Handled = 0;
            c->ParkCount = 0;
            agent->PostProcessEvents();
        }
    } else if (auto* s = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(e)) {
        if (s->Status != Constants::SOURCE_OK && s->SourceId == GetCurrentSource(0)) {
            s->Handled = 0;
            s->ParkCount = 0;
            agent->PostProcessEvents();
        }
    }
}

// Kind 2 is sent as code 9, kind 3 as 10 and any other kind as 1; switching the full menu on thus
// sends the words 1 and 9.
int32_t Wrapper::ReportInputOSDStatus(int32_t kind, bool on) {
    JqTrace("%s%i%b", u"Reporting Input OSD", kind, on);
    // Two words: the on flag and the service manager's code of the kind.
    const int32_t record[2] = {on ? 1 : 0, kind == 2 ? 9 : kind == 3 ? 10 : 1};
    const int32_t answer = NUSK_ReportAsyncEvent(1, NUSK_REPORT_INPUT_OSD, record, sizeof record);
    if (answer == 0)
        JqPrint("Error sending input osd status to NUSK!\n");
    return answer;
}

int32_t Wrapper::ReportGraphicsStatus(int32_t sideBar, bool on) {
    JqTrace("%s", sideBar ? (on ? u"Reporting SideBar Up" : u"Reporting SideBar Down")
                          : (on ? u"Reporting Floater Up" : u"Reporting Floater Down"));
    // The record holds just the on flag; whether it concerns the side bar or the floating graphics
    // is told by the event code.
    const int32_t record[1] = {on ? 1 : 0};
    const int32_t answer =
        NUSK_ReportAsyncEvent(1, sideBar ? NUSK_REPORT_SIDEBAR : NUSK_REPORT_FLOATER, record, sizeof record);
    if (answer == 0)
        JqPrint(sideBar ? "Error in sending sidebar status to NUSK!\n"
                        : "Error in sending floating graphics status to NUSK!\n");
    return answer;
}

// ---- Clock

void Wrapper::SyncGMTOffset() {
    // Reads the two fields directly, so both must be current before the call. The comparison below
    // merely spares a write when the offset is unchanged.
    const double g = GetGMTOffset(TimeZone, DaylightSavingTime == 1);
    if (g != GetFloatFromRegisterTable(A("GMT_OFFSET")))
        PutFloatToRegisterTable(A("GMT_OFFSET"), g);
}

void Wrapper::OnSetTimeZone(int32_t zone) {
    ::Wrapper::Wrapper::OnSetTimeZone(zone);
    // Called for its effect on the field: it refreshes the daylight-saving value that
    // SyncGMTOffset combines with the new zone.
    OnGetDaylightSavingTime();
    SyncGMTOffset();
}

void Wrapper::OnSetDaylightSavingTime(int32_t value) {
    ::Wrapper::Wrapper::OnSetDaylightSavingTime(value);
    // The counterpart of OnSetTimeZone: here the zone field is refreshed before the offset is
    // computed.
    OnGetTimeZone();
    SyncGMTOffset();
}

// Joins the zone's letters with "DT" or "ST": zone 5 with daylight saving gives "EDT", and zone 0
// without it gives "AKST". A zone outside 0 to 8 returns null, which callers must expect.
XString Wrapper::GetTimeZoneAbbrev() {
    static const char* const kZones[9] = {"AK", "HA", "P", "M", "C", "E", "A", "N", "S"};
    const int32_t zone = OnGetTimeZone();
    if (zone < 0 || zone > 8)
        return nullptr;
    return JqConcatString(A(kZones[zone]), A(OnGetDaylightSavingTime() == 1 ? "DT" : "ST"));
}

} // namespace SkinBin
