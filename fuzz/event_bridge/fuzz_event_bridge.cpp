// Fuzzes the middleware-event bridge: an event number, a cookie and a payload, either handed
// to the GUI side directly or through the middleware's callback (renumbering, the heap copy
// and the post into the GUI buffer). Every dispatched event is checked against the payload
// it came from: each field is the value at its place in the payload (zero where the payload
// ends before it), texts are the payload's bytes up to their zero and never run past it,
// scan results hold no more channels than the payload carries; an event number the bridge
// does not translate, a short payload it refuses and a cookie of the middleware's own
// clients dispatch nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/Common/Constants.h"
#include "app/Frame/EventBridge.h"
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"
#include "app/Frame/Outside.h"
#include "fuzz/support/posted_messages.h"
#include "kit/runtime/jq.h"
#include "platform/nexus/sim.h"
#include "tests/app/frame/recorder.h"

using fuzz_support::Check;

namespace {

// The payload as the middleware lays it out: little-endian words at byte offsets.
class P {
public:
    // Borrows the bytes without copying them, so the buffer must outlive this object. A reader
    // asked for a place past the end gives zero or an empty text.
    P(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    size_t Size() const { return n_; }
    int32_t W(size_t off) const {
        // A word that does not fit whole counts as zero, never as its leading bytes: in a 6-byte
        // payload W(0) is read, but W(4) is 0 because 8 > 6.
        if (off + 4 > n_)
            return 0;
        // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted
        // by 24 would not fit a signed int. Bytes 78 56 34 12 give 0x12345678.
        return int32_t(uint32_t(d_[off]) | uint32_t(d_[off + 1]) << 8 | uint32_t(d_[off + 2]) << 16 |
                       uint32_t(d_[off + 3]) << 24);
    }
    // The half-word is unsigned: FF FF gives 65535, not -1.
    int32_t H(size_t off) const { return off + 2 > n_ ? 0 : d_[off] | d_[off + 1] << 8; }
    int32_t B(size_t off) const { return off < n_ ? d_[off] : 0; }
    // Copied with memcpy because the offset need not be aligned for a double. The result can be
    // any bit pattern, NaN and infinities included, so callers pass it through Truncated before
    // comparing integers.
    double D(size_t off) const {
        double v = 0;
        if (off + 8 <= n_)
            std::memcpy(&v, d_ + off, 8);
        return v;
    }
    std::string Text(size_t off, size_t max = SIZE_MAX) const {
        std::string s;
        // Three things end the text: the payload's end, the bound, or a zero byte. An offset past
        // the end gives the empty text, which Same then expects as null.
        for (size_t i = off; i < n_ && s.size() < max && d_[i]; ++i)
            s += char(d_[i]);
        return s;
    }

private:
    const uint8_t* d_;
    size_t n_;
};

// A text field: null for the empty text, else the text's UTF-8 decoding.
bool Same(XString s, const std::string& want) {
    // An empty text has to arrive as null; a string object of length zero fails.
    if (want.empty())
        return s == nullptr;
    // The expected bytes are decoded before comparing, because lengths differ between the two
    // forms: a two-byte UTF-8 sequence for one accented letter becomes a single character.
    XString decoded = JqNewStringUtf8N(want.data(), want.size());
    const int32_t n = JqGetStringLength(decoded);
    if (!s || JqGetStringLength(s) != n)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (s[i] != decoded[i])
            return false;
    return true;
}

// The conversion expected of the disk speed: 1536.9 gives 1536, -3.0 gives 0 and 5e9 gives
// 0xFFFFFFFF. The limits come first because converting a double outside the target's range is
// undefined in C++.
uint32_t Truncated(double d) {
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
    // as 0.
    if (!(d >= 0))
        return 0;
    return d >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(d);
}

// The factory command interpreter, as an outside component that answers any code: the kind
// and value come from the code, and the text fills the whole record with no zero in it, so
// the bridge has to bound it itself.
FactoryCommandResult InterpreterAnswer(uint32_t code) {
    // The answer depends on the code alone, so CheckInterpreted can compute it again instead of
    // recording it. Code 28, for instance, gives kind 4, value 28 and a text made only of 'C'.
    FactoryCommandResult r{};
    r.Kind = int32_t(code % 6);
    r.Class = nullptr;
    r.Value = int32_t(code);
    std::memset(r.Text, 'A' + int(code % 26), sizeof r.Text);
    return r;
}

// The factory command the bridge made of the interpreter's answer for code.
void CheckInterpreted(Core::Event* e, uint32_t code) {
    const FactoryCommandResult r = InterpreterAnswer(code);
    // Indexed by the interpreter's kind: 1 to 4 become event kinds 0 to 3. The -1 at both ends
    // stands for kinds 0 and 5, for which Answers is false and no event is expected.
    static const int32_t kKind[] = {-1, 0, 1, 2, 3, -1};
    auto* f = JqCast<Events::HGL_EVENT_FACTORY_COMMAND>(e);
    Check(f != nullptr, "factory command of another class");
    Check(f->Kind == kKind[r.Kind], "factory command kind");
    Check(f->Value == r.Value, "factory command value");
    // Only kinds 2 and 4 carry a text. Code 2 must yield exactly 32 letters 'C'; kind 4 may use
    // the whole field less one byte for a terminator; the others expect null.
    const size_t text = r.Kind == 2 ? 32 : r.Kind == 4 ? sizeof r.Text - 1 : 0;
    Check(Same(f->Text, std::string(text, r.Text[0])), "factory command text not bounded");
}

// Tells whether a code leads to a factory event at all, which the callers need for the event
// count. Codes 5 and 6 give kinds 5 and 0, so neither does.
bool Answers(uint32_t code) {
    const int32_t kind = InterpreterAnswer(code).Kind;
    return kind >= 1 && kind <= 4;
}

template <class T> T* As(Core::Event* e, const char* what) {
    T* t = JqCast<T>(e);
    Check(t != nullptr, what);
    return t;
}

// What the GUI side must have dispatched for event id with payload p.
void CheckEvents(uint32_t id, const P& p, const std::vector<Core::Event*>& events) {
    using namespace Events;
    // Each case calls this before it touches events[0], since indexing an empty list would be
    // undefined. Where it shares a statement with As, the comma operator guarantees that the count
    // is checked first.
    auto only = [&](size_t n) { Check(events.size() == n, "number of dispatched events"); };
    switch (id) {
    case 3:
        only(1);
        Check(As<HGL_EVENT_WAKEUP>(events[0], "wake-up")->Reason == p.W(0), "wake-up reason");
        return;
    case 4:
        only(1);
        Check(As<HGL_EVENT_STANDBY>(events[0], "standby")->Reason == p.W(0), "standby reason");
        return;
    case 5:
    case 6: {
        only(1);
        auto* e = As<HGL_EVENT_SOURCE_ACQUIRED>(events[0], "source acquired");
        Check(e->Window == p.W(0) && e->SourceId == p.W(4), "source window or id");
        // Event 5 reports plain success whatever the payload says; event 6 keeps the bits of the
        // word at 8 and adds those of SOURCE_OK.
        Check(e->Status == (id == 5 ? Constants::SOURCE_OK : p.W(8) | Constants::SOURCE_OK), "source status");
        return;
    }
    case 8:
    case 12: {
        only(1);
        auto* e = As<HGL_EVENT_CHANNEL_SCAN_PROGRESS>(events[0], "scan progress");
        Check(e->Channel == p.W(0) && e->Param1 == p.W(4) && e->Progress == p.W(8), "scan header");
        // Channels start at byte 36 and take 8 bytes each; a partial last one is not counted. A
        // 60-byte payload holds (60 - 36) / 8 = 3. Without the size test the unsigned subtraction
        // would wrap for a shorter payload.
        const int64_t held = p.Size() > 36 ? int64_t(p.Size() - 36) / 8 : 0;
        // The claimed count is cut to what the payload holds and then to 0..99: a claim of 5 in 60
        // bytes gives 3, a claim of 200 in 1000 bytes gives 99, and a negative claim gives 0.
        const int32_t want =
            p.W(28) == 0 ? 0 : int32_t(std::clamp<int64_t>(std::min<int64_t>(p.W(28), held), 0, 99));
        Check(e->Count == want, "scan count beyond the payload or the limit");
        // This depends on the claimed count, not the cut one: a claim of 5 with no channel bytes
        // behind it still passes on the word at 12.
        Check(e->Param3 == (p.W(28) == 0 ? 0 : p.W(12)), "scan parameter");
        // Walks every slot rather than just the filled ones, so that a stale or surplus pointer
        // past the count is noticed too.
        for (int32_t i = 0; i < HGL_EVENT_CHANNEL_SCAN_PROGRESS::MaxChannels; ++i) {
            const Structures::VirtualChannel* c = e->Channels[i];
            if (i >= want) {
                Check(c == nullptr, "scan channel past the count");
                continue;
            }
            Check(c && c->Major == p.W(36 + 8 * size_t(i)) && c->Minor == p.W(40 + 8 * size_t(i)),
                  "scan channel");
        }
        return;
    }
    case 9:
        only(1), As<HGL_EVENT_FULL_SCAN_COMPLETE>(events[0], "scan complete");
        return;
    case 10:
        only(1), As<HGL_EVENT_FULL_SCAN_ABORTED>(events[0], "scan aborted");
        return;
    case 13:
        only(1), As<HGL_EVENT_SINGLE_SCAN_ABORTED>(events[0], "single scan aborted");
        return;
    case 19:
    case 20:
    case 22: {
        only(1);
        auto* e = As<HGL_EVENT_CHANNEL_ACQUIRED>(events[0], "channel acquired");
        Check(e->Window == p.W(0), "channel window");
        // Event 22 takes only the window from the payload; its channel and status are constants,
        // and Minor is filled with the same constant as Major.
        if (id == 22) {
            Check(e->Channel.Major == Constants::HGL_VIRTUAL_CHANNEL_MAJOR_NONE &&
                      e->Channel.Minor == Constants::HGL_VIRTUAL_CHANNEL_MAJOR_NONE &&
                      e->Status == Constants::CHANNEL_MAP_IS_EMPTY,
                  "empty channel map");
        } else {
            Check(e->Channel.Major == p.W(4) && e->Channel.Minor == p.W(8), "channel number");
            Check(e->Status == (id == 19 ? Constants::CHANNEL_OK : p.W(12)), "channel status");
        }
        return;
    }
    case 21:
        only(1), As<HGL_EVENT_CHANNEL_MAP_FULL>(events[0], "map full");
        return;
    case 24:
        only(1);
        Check(As<HGL_EVENT_RATING_REGION_UPDATED>(events[0], "rating region")->Region == p.W(0), "region");
        return;
    case 26:
        only(1), As<VideoResolutionChangedEvent>(events[0], "resolution");
        return;
    case 57: {
        only(1);
        auto* e = As<PVRPerfStatusEvent>(events[0], "disk test");
        Check(e->Word0 == p.W(0) && e->TestStatus == p.W(4), "disk test words");
        // The words are divided as unsigned values: 0xFFFFFC00 gives 4194303, where a signed
        // division would give -1.
        Check(e->TotalSpace == uint32_t(p.W(8)) / 1024 && e->AvailableSpace == uint32_t(p.W(12)) / 1024,
              "disk space");
        Check(e->Speed == Truncated(p.D(16)), "disk speed");
        Check(Same(e->FileType, p.Text(24)), "file type text");
        return;
    }
    case 70: {
        only(1);
        auto* e = As<CEC_EVENT_NAME_UPDATED>(events[0], "source name");
        Check(e->SourceId == p.W(0) && Same(e->Name, p.Text(4)), "source name fields");
        return;
    }
    case 71: {
        only(1);
        auto* e = As<CEC_EVENT_SOURCE_DETECTED>(events[0], "source detected");
        // The byte is passed on as it is, not reduced to 0 or 1, so a 7 has to arrive as 7.
        Check(e->SourceId == p.W(0) && e->Detected == p.B(4), "source detected fields");
        return;
    }
    case 73: {
        only(1);
        auto* e = As<CEC_EVENT_UPDATE_STRING>(events[0], "osd string");
        Check(e->StringId == p.W(0) && Same(e->Text, p.Text(4)), "osd string fields");
        return;
    }
    case 74:
        only(1);
        Check(As<CEC_EVENT_UPDATE_DECK_STATUS>(events[0], "deck")->Value == p.W(0), "deck status");
        return;
    case 75:
        only(1), As<CEC_EVENT_UPDATE_FEATURES_STATUS>(events[0], "features");
        return;
    case 77:
        only(1);
        Check(As<CEC_EVENT_UPDATE_AUDIO_STATUS>(events[0], "audio")->Value == p.W(0), "audio status");
        return;
    case 81: {
        only(1);
        auto* e = As<NetworkTestResultsEvent>(events[0], "network test");
        // The three words arrive in reverse order: the payload's last becomes Word0 and its first
        // becomes Word2.
        Check(e->Word0 == p.W(8) && e->Word1 == p.W(4) && e->Word2 == p.W(0), "network test words");
        return;
    }
    case 82:
        only(1);
        Check(As<WlanScanCompleteEvent>(events[0], "wlan scan")->Status == p.W(0), "wlan scan status");
        return;
    case 84: {
        // The result goes on to the factory interpreter as one of its own codes.
        const uint32_t code =
            p.W(0) == Constants::HGL_NETWORK_CONNECT_STATUS_COMPLETE ? 0x40EA44BBu : 0x40EA45BAu;
        // Both codes get an answer from InterpreterAnswer, so two events are due, the connect
        // event first. Modulo 6 the first code is 1, giving event kind 0 without a text; the
        // second is 4, giving kind 3 with a full-length text.
        only(Answers(code) ? 2 : 1);
        Check(As<WlanConnectCompleteEvent>(events[0], "wlan connect")->Status == p.W(0),
              "wlan connect status");
        if (events.size() == 2)
            CheckInterpreted(events[1], code);
        return;
    }
    case 85: {
        const int32_t s = p.W(0);
        // States 1 and 3 mean up, 0 and 5 mean down; the higher of each pair belongs to interface
        // 1, the lower to interface 0. Other states dispatch nothing.
        const bool up = s == 1 || s == 3, down = s == 0 || s == 5;
        // The size has to be tested apart from the state, because a payload without a whole word
        // reads as 0, which would otherwise pass for interface 0 going down.
        only(p.Size() >= 4 && (up || down) ? 1 : 0);
        if (events.empty())
            return;
        if (up)
            Check(As<NetworkInterfaceUpEvent>(events[0], "interface up")->Interface == (s == 3), "interface");
        else
            Check(As<NetworkInterfaceDownEvent>(events[0], "interface down")->Interface == (s == 5),
                  "interface");
        return;
    }
    case 88:
    case 89:
        only(1);
        Check(As<YahooNotifyEvent>(events[0], "widgets")->Active == (id == 88), "widgets state");
        return;
    case 105:
        only(1), As<HGL_EVENT_USB_OVERCURRENT>(events[0], "over-current");
        return;
    case 106: {
        // A payload under four bytes also reads as kind 0, and is then refused by that branch's
        // size test.
        const int32_t kind = p.W(0);
        if (kind == 2) {
            only(1);
            auto* e = As<HGL_EVENT_FACTORY_COMMAND>(events[0], "discrete key");
            Check(e->Kind == 2 && e->Value == p.W(4) && e->Text == nullptr, "discrete key fields");
        } else if (kind == 4) {
            only(1);
            auto* e = As<HGL_EVENT_FAN_ERROR>(events[0], "fan error");
            // The two bytes change places: Byte1 comes from offset 5 and Byte2 from offset 4.
            Check(e->Byte1 == p.B(5) && e->Byte2 == p.B(4), "fan error bytes");
        } else if (kind == 0) {
            // The command record (28 bytes) must follow the kind word whole.
            only(p.Size() >= 32 && Answers(uint32_t(p.W(4))) ? 1 : 0);
            // The code is the word right after the kind, at offset 4, the same one that decided
            // above whether an event was due.
            if (!events.empty())
                CheckInterpreted(events[0], uint32_t(p.W(4)));
        } else {
            only(0);
        }
        return;
    }
    case 107: {
        only(1);
        auto* e = As<HGL_EVENT_REPORT_3DMODE>(events[0], "3D mode");
        Check(e->PresWindow == p.W(0) && e->SourceId == p.W(4) && e->TransitionType == p.B(8) &&
                  e->Mode == p.B(9),
              "3D mode fields");
        return;
    }
    case 108:
        only(1);
        Check(Same(As<HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE>(events[0], "register table")->Key, p.Text(0)),
              "register table key");
        return;
    case 109:
        // Unlike most events with a single word, this one is refused when the word is incomplete
        // instead of being dispatched with zero.
        only(p.Size() >= 4 ? 1 : 0);
        if (!events.empty())
            Check(As<HGL_EVENT_TV101_STATE>(events[0], "streaming state")->State == p.W(0),
                  "streaming state");
        return;
    case 110:
        only(1), As<HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS>(events[0], "external app");
        return;
    case 111: {
        only(1);
        auto* e = As<PVRRecordStatusEvent>(events[0], "record status");
        Check(e->TunerId == p.W(0) && e->Status == p.W(4), "record status fields");
        return;
    }
    case 112:
        only(1);
        Check(As<PVRUSBFormatEvent>(events[0], "usb format")->Value == p.W(0), "usb format value");
        return;
    case 113:
        only(1);
        Check(As<TimerStandbyEvent>(events[0], "timer standby")->Value == p.W(0), "timer standby value");
        return;
    case 114: {
        only(1);
        auto* e = As<HGL_EVENT_EPG_CHANNEL_SCAN_PROGRESS>(events[0], "guide scan");
        Check(e->Current == p.H(6) && e->Total == p.H(8), "guide scan counts");
        Check(e->Channel && e->Channel->Major == p.W(12) && e->Channel->Minor == p.W(16),
              "guide scan channel");
        return;
    }
    case 115:
        only(1), As<HGL_EVENT_EPG_FULL_SCAN_COMPLETE>(events[0], "guide scan complete");
        return;
    case 116:
        only(1), As<HGL_EVENT_EPG_FULL_SCAN_ABORTED>(events[0], "guide scan aborted");
        return;
    case 117:
        only(1);
        Check(As<TimerRecordWarningEvent>(events[0], "record warning")->Value == p.W(0),
              "record warning value");
        return;
    default:
        // Numbers 14 to 18 land here when handed over directly, because only the middleware's
        // route renumbers them.
        only(0); // not one of the bridge's events
        return;
    }
}

// Mirrors the renumbering on the middleware's route, where two numbers can meet in one: 8 and 14
// both reach the GUI as 8. Numbers not listed pass unchanged.
uint32_t GuiNumber(uint32_t middleware) {
    switch (middleware) {
    case 14:
        return 8;
    case 15:
        return 9;
    case 16:
        return 10;
    case 17:
        return 12;
    case 18:
        return 13;
    default:
        return middleware;
    }
}

// Collects the dispatched events; one recorder serves all inputs, so its list has to be emptied
// between them.
frame_test::Recorder* gRecorder = nullptr;

} // namespace

// Takes the interpreter's place for the bridge and reads nothing but the code, which keeps each
// expected event computable from the payload.
extern "C" int FactoryCommandProcess(const FactoryCommandRecord* command, FactoryCommandResult* result) {
    *result = InterpreterAnswer(command->Code);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::QuietStdout();
    sim::Reset();
    qmv::ctvInited = 1;
    gRecorder = JqNew<frame_test::Recorder>();
    // The recorder is used by every later input, so it must survive the JqReclaimMemory that ends
    // each one.
    JqLockObject(gRecorder);
    rootObject = gRecorder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes are needed for the event number and the flags; an input of exactly two still runs,
    // with an empty payload.
    if (size < 2)
        return 0;
    const uint32_t event = data[0];
    // Bit 0 picks the route, bit 1 the kind of cookie, and the upper six bits become the cookie's
    // low bits. Flags of 7 mean the middleware's route with cookie 0xABCDEF01.
    const uint8_t flags = data[1];
    const bool throughMiddleware = flags & 1;
    // Clients of the middleware's own process carry this cookie; the GUI ignores them.
    const uint32_t cookie = (flags & 2) ? 0xABCDEF00u | (flags >> 2) : flags >> 2;
    const P p(data + 2, size - 2);
    // The bridge gets exactly the payload's bytes, so reading past them is seen.
    std::vector<uint8_t> copy(data + 2, data + size);
    // An empty payload is passed as null with size 0, and the posted message is expected to hold
    // null as well.
    const void* payload = copy.empty() ? nullptr : copy.data();

    // Set again for every input, so that a value left behind by an earlier one cannot decide
    // whether this event is handled.
    qmv::g_IsPowerOn = 1;
    qmv::gTVProcessKeysandEvents = 1;
    qmv::gKeyEventFlushMarkerFound = 1;
    // Needed here as well as at the end, because the return for a dropped event skips the later
    // clearing.
    gRecorder->events.clear();

    uint32_t id = event;
    if (throughMiddleware) {
        fuzz_support::PostedMessages posted;
        qmv::hglEventCallback(cookie, event, payload, uint32_t(copy.size()));
        // Event 25 and a network status without its word never leave the middleware's
        // thread; every other event is copied whole.
        const bool dropped = event == 25 || (event == 85 && copy.size() < 4);
        // The cookie plays no part at this stage: an event for the middleware's own clients is
        // still posted, and is only ignored on the GUI side.
        Check(posted.Messages().size() == (dropped ? 0u : 1u), "posted messages");
        if (dropped)
            return 0;
        const EventMessage* m = posted.Messages()[0];
        // From here on the id is the GUI's number, which both the posted message and CheckEvents
        // are held to.
        id = GuiNumber(event);
        Check(m->Cookie == cookie && m->Id == id, "posted cookie or number");
        Check(m->Size == copy.size() &&
                  (copy.empty() ? m->Payload == nullptr
                                : std::memcmp(m->Payload, copy.data(), copy.size()) == 0),
              "posted payload is not the middleware's");
        // Plays the GUI side's part by handing over the posted message itself, so the heap copy is
        // what gets translated. It stays inside the block because the message was obtained from
        // posted.
        qmv::jq_hglEventCallback(m->Cookie, m->Id, m->Size, m->Payload);
    } else {
        qmv::jq_hglEventCallback(cookie, id, uint32_t(copy.size()), payload);
    }

    // All bits of the mark must be set. An ordinary cookie made here is at most 63 and shares none
    // of them, so the test agrees with flag bit 1.
    if ((cookie & 0xABCDEF00u) == 0xABCDEF00u)
        Check(gRecorder->events.empty(), "an event of a middleware client reached the GUI");
    else
        CheckEvents(id, p, gRecorder->events);
    // Emptied before memory is reclaimed, so that the recorder is not left pointing at events that
    // are gone.
    gRecorder->events.clear();
    JqReclaimMemory();
    return 0;
}
