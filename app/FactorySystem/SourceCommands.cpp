// Factory commands for inputs, analog channel numbers and the production line's test channels.
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Targets.h"
#include "kit/runtime/jq.h"
#include "platform/hgl/hgl.h"
#include "platform/hgl/hgl_world.h"

namespace FactorySystem {

// Window 0 to the source of the index; the source stays as it is when that fails.
int ZapToVideoExt(int32_t index) {
    int32_t id = 0;
    if (int rc = HGL_GetSourceID(index, &id)) {
        ConsoleError("HGL_GetSourceID", rc);
        return 1;
    }
    if (int rc = HGL_SetSource(0, id))
        ConsoleError("HGL_SetSource", rc);
    return 1;
}

namespace {

void FirstSource() {
    int32_t id = 0;
    if (HGL_GetSourceID(0, &id) == 0)
        HGL_SetSource(0, id);
}

// Starts a discovery on the channel and tunes it until the middleware accepts it.
int DiscoverAndTune(int32_t major, int32_t minor, bool analog) {
    FirstSource();
    if (int rc = HGL_StartChannelDiscovery(major, 1, analog ? 0 : 1, analog ? 1 : 0, 0, 1)) {
        ConsoleError("HGL_StartChannelDiscovery", rc);
        return 0;
    }
    int rc = HGL_SetChannel(0, major, minor);
    if (rc == 0)
        return 1;
    for (int retry = analog ? 11 : 21; retry > 0; --retry) {
        rc = HGL_SetChannel(0, major, minor);
        Sleep(400);
        if (rc == 0)
            return 1;
    }
    ConsoleError("HGL_SetChannel", rc);
    return 0;
}

End InputZero(const Call&) {
    ZapToVideoExt(0);
    return End::Normal;
}

End Input(const Call& c) {
    const int32_t n = int32_t((c.code >> 8) & 0xFF) - 0x80;
    ZapToVideoExt(n);
    SetResultDisplayMenu(&NonMenuSystem::ExternalInputDialog::JqClass, n, c.result);
    return End::Normal;
}

End AnalogChannel(const Call& c) {
    const int32_t channel = int32_t((c.code >> 8) & 0xFF);
    JqPrint("channel %d\n", int(channel));
    DiscoverAndSetChannelAnalog(channel, 0);
    return End::Normal;
}

// arg: the medium in bit 31, major in bits 8-23, minor in bits 0-7; minor 0 is analog.
constexpr uint32_t Channel(int medium, int major, int minor) {
    return uint32_t(medium) << 31 | uint32_t(major) << 8 | uint32_t(minor);
}
int TuneArg(uint32_t arg) {
    HGL_SetMedium(int32_t(arg >> 31));
    const int32_t major = int32_t((arg >> 8) & 0xFFFF), minor = int32_t(arg & 0xFF);
    return minor == 0 ? DiscoverAndSetChannelAnalog(major, 0) : DiscoverAndSetChannel(major, minor);
}

End TestChannel(const Call& c) {
    return TuneArg(c.arg) ? End::Unrecorded : End::Fail;
}

// A held key of the factory remote sends its code again and again: the same code within 6 s
// of the end of its last action is dropped. The clock is monotonic, so a time-of-day step
// cannot hold a code back.
bool Suppressed(const Call& c) {
    const InterpreterState& s = State();
    return s.PreviousRawFactoryCommand == c.code && c.nowMs - s.TimePreviousCommand < 6000;
}

End HeldChannel(const Call& c) {
    if (Suppressed(c))
        return End::Normal;
    TuneArg(c.arg);
    State().TimePreviousCommand = NowMs();
    return End::Normal;
}

End HeldDiscovery(const Call& c) {
    if (Suppressed(c))
        return End::Normal;
    HGL_SetMedium(0);
    FirstSource();
    if (int rc = HGL_StartChannelDiscovery(69, 1, 1, 0, 0, 1))
        ConsoleError("HGL_StartChannelDiscovery", rc);
    else
        Sleep(3000);
    State().TimePreviousCommand = NowMs();
    return End::Normal;
}

constexpr uint8_t F = NEEDS_FACTORY_MODE;

constexpr Command kCommands[] = {
    {0x40EA00FF, 0x40EA00FF, F, InputZero},
    {0x40EB817E, 0x40EB817E, F, Input},
    {0x40EB827D, 0x40EB827D, F, Input},
    {0x40EB837C, 0x40EB837C, F, Input},
    {0x40EB847B, 0x40EB847B, F, Input},
    {0x40EB857A, 0x40EB857A, F, Input},
    {0x40EB8679, 0x40EB8679, F, Input},
    {0x40EB8778, 0x40EB8778, F, Input},
    {0x40EB8877, 0x40EB8877, F, Input},
    {0x40EB00FF, 0x40EB63FF, F, AnalogChannel},
    {0x40EEF00F, 0x40EEF00F, 0, TestChannel, Channel(0, 2, 1)},
    {0x40EEF10E, 0x40EEF10E, 0, TestChannel, Channel(1, 17, 1)},
    {0x40EEF20D, 0x40EEF20D, 0, TestChannel, Channel(1, 40, 2)},
    {0x40EEF30C, 0x40EEF30C, 0, TestChannel, Channel(0, 60, 1)},
    {0x40EEF40B, 0x40EEF40B, 0, TestChannel, Channel(0, 2, 2)},
    {0x40EEF50A, 0x40EEF50A, 0, TestChannel, Channel(1, 40, 3)},
    {0x40EEF609, 0x40EEF609, 0, TestChannel, Channel(1, 40, 4)},
    {0x40EEF708, 0x40EEF708, 0, TestChannel, Channel(1, 40, 5)},
    {0x40EEF807, 0x40EEF807, 0, TestChannel, Channel(0, 60, 2)},
    {0x40EEF906, 0x40EEF906, 0, TestChannel, Channel(0, 60, 3)},
    {0x40AAFF00, 0x40AAFF00, 0, HeldChannel, Channel(0, 2, 0)},
    {0x40AAFE01, 0x40AAFE01, 0, HeldChannel, Channel(0, 14, 0)},
    {0x40AAFD02, 0x40AAFD02, 0, HeldChannel, Channel(0, 63, 0)},
    {0x40AAFC03, 0x40AAFC03, 0, HeldChannel, Channel(0, 3, 1)},
    {0x40AAFB04, 0x40AAFB04, 0, HeldChannel, Channel(0, 16, 1)},
    {0x40AAFA05, 0x40AAFA05, 0, HeldDiscovery},
    {0x40AAF906, 0x40AAF906, 0, HeldChannel, Channel(1, 23, 1)},
    {0x40AAF807, 0x40AAF807, 0, HeldChannel, Channel(1, 75, 3)},
    {0x40AAF708, 0x40AAF708, 0, HeldChannel, Channel(1, 115, 3)},
    {0x40BFB649, 0x40BFB649, 0, HandOn},
    {0x40EEEC13, 0x40EEEC13, 0, HandOn},
    {0x40EEED12, 0x40EEED12, 0, HandOn},
};

} // namespace

int DiscoverAndSetChannel(int32_t major, int32_t minor) {
    return DiscoverAndTune(major, minor, false);
}

int DiscoverAndSetChannelAnalog(int32_t major, int32_t minor) {
    return DiscoverAndTune(major, minor, true);
}

std::span<const Command> SourceCommands() {
    return kCommands;
}

} // namespace FactorySystem
