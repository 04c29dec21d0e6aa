#include "app/FactorySystem/Interpreter.h"

#include "app/FactorySystem/SerialConsole.h"
#include "kit/runtime/jq.h"
#include "os/NoltCore.h"
#include "platform/nexus/bcm_factory.h"
#include "platform/nexus/bkni.h"
#include "platform/ruq/ruq.h"
#include "platform/ruq/ruq_factory.h"

#include <algorithm>
#include <cstring>
#include <ctime>

int32_t bInFactoryMode = 0;

namespace FactorySystem {

namespace {

constexpr uint32_t kExitCode = 0x40EE03FC;
constexpr uint32_t kFactoryGpio = 75;
constexpr int32_t kAudioGroupKeepsPrints = 3;

InterpreterState g_state;
CommandRunner* g_runner = nullptr;
void (*g_sleep)(uint32_t) = nullptr;
int64_t (*g_clock)() = nullptr;

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Bounded copy into a fixed text field: up to the terminator, zero-filled, always terminated.
void CopyText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    if (text)
        std::memcpy(field, text, strnlen(text, size - 1));
}

// The console prints follow factory mode, except on sets whose audio module group keeps them.
void ConsolePrints(int32_t on) {
    RUQ_MODEL_INFO info{};
    if (RUQ_GetModelInfo(&info) == 0 && info.audioGroup != kAudioGroupKeepsPrints)
        BCM_ControlPrintf(on);
}

void EnterFactoryMode() {
    ConsolePrints(0);
    NoltCore_GpioSetPin(kFactoryGpio, 1);
    Sleep(100);
    SerialLine("Hello! Serial is now active\r\n");
    bInFactoryMode = 1;
    int32_t mirrored = 0;
    RUQ_GetCustomizedProperty(RUQ_PROPERTY_FACTORY_MODE, &mirrored);
    if (mirrored == 0)
        RUQ_SetCustomizedProperty(RUQ_PROPERTY_FACTORY_MODE, 1);
}

// wb_status follows the last code that selects a gain; the step commands and the window
// pattern keep it.
void UpdateWhiteBalanceTarget(uint32_t code) {
    if (code == 0x40E333CC || (code >= 0x40E23300 && code <= 0x40E233FF))
        g_state.wb_status = 1;
    else if (code == 0x40E334CB || (code >= 0x40E23400 && code <= 0x40E234FF))
        g_state.wb_status = 2;
    else if (code != 0xCFA90FFF && code != 0x40EE1CE3 && code != 0x40EE1DE2 && code != 0x40EE1EE1 &&
             code != 0x40EE1FE0)
        g_state.wb_status = 0;
}

End ExitMode(const Call& call) {
    ModeCancelInternal();
    SetResultRawCommand(call.code, call.result);
    return End::Normal;
}

constexpr Command kInterpreterCommands[] = {
    {kExitCode, kExitCode, 0, ExitMode},
};

} // namespace

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

InterpreterState& State() {
    return g_state;
}

void ResetInterpreter() {
    g_state = InterpreterState{};
    bInFactoryMode = 0;
}

void SetCommandRunner(CommandRunner* runner) {
    g_runner = runner;
}
void SetSleeper(void (*sleep)(uint32_t)) {
    g_sleep = sleep;
}
void SetClock(int64_t (*nowMs)()) {
    g_clock = nowMs;
}

CommandRunner& Runner() {
    return g_runner ? *g_runner : BoardCommandRunner();
}

int64_t NowMs() {
    return g_clock ? g_clock() : MonotonicMs();
}

void Sleep(uint32_t ms) {
    if (g_sleep)
        g_sleep(ms);
    else
        BKNI_Sleep(ms);
}

void ConsoleError(const char* name, int status) {
    JqPrint("%s Error 0x%x\n", name, unsigned(status));
}

void Checked(const char* name, int rc) {
    if (rc)
        ConsoleError(name, rc);
}

End HandOn(const Call& call) {
    SetResultRawCommand(call.arg ? call.arg : call.code, call.result);
    return End::Normal;
}

void SerialLine(const char* text) {
    HGL_OpenUART();
    HGL_PrintStringUART(text);
    HGL_CloseUART();
}

void DispatchFollowUp(uint32_t code) {
    FactoryCommandRecord record{};
    record.Code = code;
    RUQ_CustomDispatchFactoryCommand(&record);
}

int SetResultDisplayMenu(const XClass* cls, int32_t index, FactoryCommandResult* result) {
    result->Kind = RESULT_MENU;
    result->Class = cls;
    result->Value = index;
    return 1;
}

int SetResultDisplayValue(const char* name, int32_t value, FactoryCommandResult* result) {
    result->Kind = RESULT_VALUE;
    CopyText(result->Text, 32, name);
    result->Value = value;
    return 1;
}

int SetResultRawCommand(uint32_t code, FactoryCommandResult* result) {
    result->Kind = RESULT_RAW;
    result->Value = int32_t(code);
    return 1;
}

int SetResultDisplayMessage(const XClass* cls, const char* text, uint32_t value, FactoryCommandResult* result) {
    result->Kind = RESULT_MESSAGE;
    result->Class = cls;
    CopyText(result->Text, sizeof result->Text, text);
    result->Value = int32_t(value);
    return 1;
}

void ModeCancelInternal() {
    ConsolePrints(1);
    RUQ_Led_SetState(1);
    NoltCore_GpioSetPin(kFactoryGpio, 0);
    Sleep(50);
    bInFactoryMode = 0;
    int32_t mirrored = 0;
    RUQ_GetCustomizedProperty(RUQ_PROPERTY_FACTORY_MODE, &mirrored);
    if (mirrored != 0)
        RUQ_SetCustomizedProperty(RUQ_PROPERTY_FACTORY_MODE, 0);
}

const Command* FindCommand(uint32_t code) {
    for (auto table : {std::span<const Command>(kInterpreterCommands), PictureCommands(), SourceCommands(),
                       NetworkCommands(), SystemCommands()})
        for (const Command& c : table)
            if (code >= c.first && code <= c.last)
                return &c;
    return nullptr;
}

bool FactoryModeAllows(uint32_t code) {
    const Command* c = FindCommand(code);
    return !c || !(c->flags & NEEDS_FACTORY_MODE) || bInFactoryMode != 0;
}

namespace {
// The command that acts on the code and flag now, if any.
const Command* Accepted(uint32_t code, int32_t flag, bool* needsFactoryMode = nullptr) {
    if (!FactoryModeAllows(code)) {
        if (needsFactoryMode)
            *needsFactoryMode = true;
        return nullptr;
    }
    const Command* c = FindCommand(code);
    if (c && (c->flags & HONOURS_FLAG) && flag != 0)
        return nullptr;
    return c;
}
} // namespace

int Acceptance(uint32_t code, int32_t flag) {
    if (code == TheSettings().entryCode)
        return 0;
    bool needsFactoryMode = false;
    return Accepted(code, flag, &needsFactoryMode) ? 0 : needsFactoryMode ? 1 : 2;
}

// One command: the result is always written; 1 when handled, ignored or unlisted, 0 at an
// error end.
int Process(const FactoryCommandRecord& record, FactoryCommandResult* result) {
    *result = FactoryCommandResult{};
    const uint32_t code = record.Code;
    const int64_t now = NowMs();
    UpdateWhiteBalanceTarget(code);
    if (code == TheSettings().entryCode) {
        EnterFactoryMode();
        SetResultRawCommand(code, result);
        g_state.PreviousRawFactoryCommand = code;
        return 1;
    }
    const Command* c = Accepted(code, record.Flag);
    if (!c) {
        g_state.PreviousRawFactoryCommand = code;
        return 1;
    }
    switch (c->handler(Call{code, &record, result, now, c->arg})) {
    case End::Normal:
        g_state.PreviousRawFactoryCommand = code;
        return 1;
    case End::Unrecorded:
        return 1;
    case End::Fail:
        break;
    }
    return 0;
}

} // namespace FactorySystem

extern "C" {

int FactoryCommandExitMMode(void) {
    FactorySystem::ModeCancelInternal();
    return 1;
}

} // extern "C"
