// The binding frame: lifecycle, the OSD lock, the animation count, language, standby, the
// resets and the service manager's register table.
#include "app/Common/Events.h"
#include "app/Wrapper/Wrapper.h"
#include "platform/hgl/hgl_world.h"
#include "platform/nusk/nusk.h"

#include <cstring>

JQ_CLASS_TABLE(Wrapper::Wrapper, "Wrapper::Wrapper")

namespace Wrapper {

int32_t UniteChannelNum(int32_t major, int32_t minor) {
    // Major goes in the upper 16 bits, minor in the lower: 5 and 1 give 327681. The mask keeps the
    // sign bits of a negative minor out of the major half, so -1 and -1 pack to -1.
    return int32_t((uint32_t(major) << 16) | (uint32_t(minor) & 0xFFFFu));
}

int32_t SplitChannelNum(int32_t packed, bool upper) {
    // Both halves come back signed, which preserves the -1 and -2 markers. A minor above 32767
    // would therefore return negative.
    return upper ? (packed >> 16) : int32_t(int16_t(uint16_t(uint32_t(packed) & 0xFFFFu)));
}

Wrapper::Wrapper(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    // Both timers are only set up here; neither is enabled by the constructor.
    RecordLastChannelTimer.OnSetBegin(5000);
    RecordLastChannelTimer.OnSetPeriod(0);
    RecordLastChannelTimer.OnSetOnTrigger(JqSlot<&Wrapper::EnableRecordLastChannelSlot>(this));
    ApplicationTimer.OnSetPeriod(60000);
    ApplicationTimer.OnSetOnTrigger(JqSlot<&Wrapper::ApplicationTimerOut>(this));
    LastSource = -1;
    KeepTimerRecord = 1;
    RecordLastChannelEnabled = 1;
}

void Wrapper::ReInit() {
    RecordLastChannelTimer.ReInit();
    ApplicationTimer.ReInit();
}

// Every object reference kept in the wrapper has to be marked here, or the collector could take it
// while the field still points to it.
void Wrapper::Mark() {
    JqMarkObject(root_);
    JqMarkObject(ToggleChannel);
    JqMarkObject(PreviousRecordedChannel);
    JqMarkObject(RecordedChannel);
    JqMarkObject(&RecordLastChannelTimer);
    JqMarkObject(&ApplicationTimer);
    JqMarkRefs(ApplicationTimerRefs, kTimerSlots);
    JqMarkObject(TimerRecord);
    JqMarkObject(TimerStartTime);
    XObject::Mark();
}

Structures::VirtualChannel* Wrapper::NewChannel(int32_t major, int32_t minor) {
    auto* c = JqNew<Structures::VirtualChannel>();
    c->Major = major;
    c->Minor = minor;
    return c;
}

void Wrapper::Initialize() {
    CurrentWindow = 0;
    osdLock_ = 0;
    AnimationCount = 0;
    // A channel recorded before a repeated Initialize is kept.
    if (!RecordedChannel)
        RecordedChannel = NewChannel(-1, -1);
}

// Callers return the lock value as their own error code, so 0 means that they may go on.
uint8_t Wrapper::GetOSDLock() {
    if (osdLock_)
        JqTrace("%s", u"OSD is locked. Please disable the OSD lock!!!");
    return osdLock_;
}

int32_t Wrapper::StartAnimation() {
    return ++AnimationCount;
}

int32_t Wrapper::StopAnimation() {
    // A stop without a matching start leaves the count at 0 instead of driving it negative.
    if (AnimationCount > 0)
        --AnimationCount;
    return AnimationCount;
}

int32_t Wrapper::SetLanguage(int32_t language) {
    if (uint8_t lock = GetOSDLock())
        return lock;
    // Menu numbers are 0 English, 1 Spanish, 2 French; the GUI's are 0 English, 1 French, 2 Spanish.
    if (language == 1) {
        JqSetLanguage(2);
        JqTrace("%s", u"Set menu language to Spanish");
    } else if (language == 2) {
        JqSetLanguage(1);
        JqTrace("%s", u"Set menu language to French");
    } else {
        JqSetLanguage(0);
        JqTrace("%s", u"Set menu language to English");
    }
    return 0;
}

int32_t Wrapper::Standby(int32_t mode, int32_t detail) {
    JqTrace("%s%i%i", u"go to standby", mode, detail);
    return HGL_StandbyMode(mode, detail);
}

int32_t Wrapper::ResetAll() {
    // Checked before anything is touched, so a locked OSD does not leave the settings half reset.
    if (uint8_t lock = GetOSDLock())
        return lock;
    CurrentWindow = 0;
    ResetSetup();
    ResetChannel();
    AnimationCount = 0;
    JqTrace("%s", u"System will be reset");
    // Comes last, after the wrapper's own state is cleared, and its result is the one returned.
    return HGL_Reset(0);
}

void Wrapper::ResetSetup() {
    JqTrace("%s", u"The setup settings are reset");
    auto* t = JqNew<Structures::LocalTime>();
    t->day = 1;
    t->mon = 0;
    t->year = 106;
    // SetCurrentTime refuses under an OSD lock. ResetAll has checked that already; on a direct
    // call the clock could stay while the sleep timer is still cleared.
    SetCurrentTime(t);
    SetSleepTimer(0);
}

void Wrapper::ResetChannel() {
    JqTrace("%s", u"The channel settings are reset");
    ResetLastChannel();
}

void Wrapper::ResetSource() {
    JqTrace("%s", u"The source settings are reset");
}

void Wrapper::DispatchChannelEvent(int32_t major, int32_t minor, int32_t window, int32_t status) {
    // Without a root there is nobody to dispatch to, and the event is dropped.
    if (!root_)
        return;
    auto* e = JqNew<Events::HGL_EVENT_CHANNEL_ACQUIRED>();
    e->Channel.Major = major;
    e->Channel.Minor = minor;
    e->Window = window;
    e->Status = status;
    root_->DispatchEvent(e);
}

namespace {

// An 8-bit copy of a text in a zero-filled buffer of the register table's size.
struct Text128 {
    explicit Text128(XString s) { JqStringToAnsi(s, bytes, sizeof bytes, '?'); }
    char bytes[128] = {};
};

} // namespace

XString Wrapper::GetStringFromRegisterTable(XString key) {
    Text128 k(key);
    char value[128] = {};
    // The buffer starts zeroed, so a key for which nothing is written gives an empty text.
    NUSK_RegisterTableGetString(k.bytes, value, sizeof value);
    value[sizeof value - 1] = 0; // whatever the service manager wrote, the text ends in the buffer
    XString result = JqNewStringAnsi(value);
    JqTrace("%s%s%s", u"Get String from register table", key, result);
    return result;
}

void Wrapper::PutStringToRegisterTable(XString key, XString value) {
    JqTrace("%s%s%s", u"Put String to register table", key, value);
    Text128 k(key), v(value);
    // The length leaves out the terminator, and strnlen keeps the count within the 128 bytes even
    // if the buffer is full.
    NUSK_RegisterTablePutString(k.bytes, v.bytes, int32_t(strnlen(v.bytes, sizeof v.bytes)));
}

double Wrapper::GetFloatFromRegisterTable(XString key) {
    Text128 k(key);
    float value = 0.0f;
    NUSK_RegisterTableGetFloat(k.bytes, &value);
    JqTrace("%s%s%f", u"Get float from register table", key, double(value));
    return double(value);
}

void Wrapper::PutFloatToRegisterTable(XString key, double value) {
    JqTrace("%s%s%f", u"Put Float to register table", key, value);
    Text128 k(key);
    // The table holds single precision, so a double loses digits: 0.1 reads back as about
    // 0.100000001.
    NUSK_RegisterTablePutFloat(k.bytes, float(value));
}

void Wrapper::RegisterTableChangeNotify(XString key, bool on) {
    JqTrace("%s%s%b", u"Register table change notify", key, on);
    Text128 k(key);
    if (on)
        NUSK_RegisterTableRegisterValueChangeNotice(k.bytes, 1);
    else
        NUSK_RegisterTableUnregisterValueChangeNotice(k.bytes, 1);
}

int32_t Wrapper::ExtSet(int32_t id, int32_t& field, int32_t value) {
    // The field takes the value before the middleware answers and keeps it if the call fails; the
    // returned code is what tells the two cases apart.
    field = value;
    return HGL_SetExtOemProperty(id, value);
}

int32_t Wrapper::ExtGet(int32_t id, int32_t& field) {
    int32_t v = 0;
    // The field is refreshed from the middleware on each read, and becomes 0 if the call writes
    // nothing.
    HGL_GetExtOemProperty(id, &v);
    field = v;
    return v;
}

} // namespace Wrapper
