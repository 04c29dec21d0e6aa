// The factory command interpreter: one 32-bit code from the factory remote or the production
// jig at a time, acting on the middleware, the configuration library and the board, and
// filling a result record that asks the factory subsystem to show something.
#pragma once

#include "app/Frame/Outside.h"
#include "kit/units/Core/Event.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct XClass;

extern "C" {
extern int32_t bInFactoryMode; // 1 while factory mode is on
int FactoryCommandExitMMode(void);
int ServiceSelectModel(int32_t index);
}

namespace FactorySystem {

// The factory message word.
inline constexpr uint32_t MESSAGE_PARAM_POST_TIME = 0xF;
inline constexpr uint32_t MESSAGE_PARAM_TIMEOUT = 0xF0;
inline constexpr uint32_t MESSAGE_PARAM_TIMEOUT_SHIFT = 4;
inline constexpr uint32_t MESSAGE_PARAM_FG_COLOR = 0xF00;
inline constexpr uint32_t MESSAGE_PARAM_BG_COLOR = 0xF000;
inline constexpr uint32_t MESSAGE_PARAM_TYPE = 0xF0000;
inline constexpr uint32_t MESSAGE_PARAM_TYPE_TOUCH_KEY = 0x10000;

// Result kinds.
inline constexpr int32_t RESULT_NONE = 0, RESULT_MENU = 1, RESULT_VALUE = 2, RESULT_RAW = 3, RESULT_MESSAGE = 4;

int SetResultDisplayMenu(const XClass* cls, int32_t index, FactoryCommandResult* result);
int SetResultDisplayValue(const char* name, int32_t value, FactoryCommandResult* result);
int SetResultRawCommand(uint32_t code, FactoryCommandResult* result);
int SetResultDisplayMessage(const XClass* cls, const char* text, uint32_t value, FactoryCommandResult* result);
void ModeCancelInternal();
int factorySetModelInformation(int32_t index);

// The caption colours in cycle order; the index of a colour not in the table is 0.
uint32_t cc_color_num_get();
uint32_t cc_color_get(int32_t index);
uint32_t cc_color_index_get(uint32_t color);

// Window 0 to the source of the index; 1.
int ZapToVideoExt(int32_t index);
// A discovery on the channel, then tune attempts until one is accepted: 1 when it was, else 0.
int DiscoverAndSetChannel(int32_t major, int32_t minor);
int DiscoverAndSetChannelAnalog(int32_t major, int32_t minor);
// "umount" of the test stick: 0, or 2 when it failed.
int umount_wlan_usb();
// A MAC address as "hh:hh:hh:hh:hh:hh" that may be given to an interface (unicast, not all
// zero, not all ones).
bool ValidMacAddress(const char* text, size_t size);

// ---- Product settings and the seams the tests replace.

struct Settings {
    uint32_t entryCode = 0x40EEFB04;     // the factory-mode entry code of this product
    uint32_t serviceEntryCode = 0x40EEFA05; // the service-mode entry code of this product
    int32_t serviceHoldKey =
        Core::KeyCode::Mute; // the key held with the front-panel Menu key to enter service mode
    std::string testHost = "192.168.1.2:8080"; // the production line's speed-test server
    uint8_t defaultAddress[4] = {192, 168, 1, 100}; // the factory default wired address
    std::string mountPoint = "/mnt/factory/wlan";   // where the test stick is mounted
};
Settings& TheSettings();

// Runs shell steps; nothing here runs a shell on its own.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // The exit status of the command (-1 when it did not start).
    virtual int Run(const std::string& command) = 0;
    // Starts the command and reads at most max bytes of its output; false when it did not start.
    virtual bool Read(const std::string& command, std::string* output, size_t max) = 0;
};
// The runner of the board's process calls (the default).
CommandRunner& BoardCommandRunner();
void SetCommandRunner(CommandRunner* runner); // null: the default
void SetSleeper(void (*sleep)(uint32_t ms));  // null: BKNI_Sleep
void SetClock(int64_t (*nowMs)());            // null: the monotonic clock

// One command (what FactoryCommandProcess does): the result is always written; 1 when the code
// was handled, ignored or unlisted, 0 at an error end.
int Process(const FactoryCommandRecord& record, FactoryCommandResult* result);

// What Process would do with the code and flag now: 0 act on it, 1 nothing, because it acts
// only in factory mode, 2 nothing, because it is no command (or its flag keeps it off). For the
// simulated set's console, which says so.
int Acceptance(uint32_t code, int32_t flag);

// Every interpreter state back to process start (tests).
void ResetInterpreter();

// ---- What the command families share.

enum class End {
    Normal,   // returns 1 and records the code as the previous one
    Fail,     // returns 0, records nothing
    Unrecorded, // returns 1, records nothing
};

struct Command;
struct Call {
    uint32_t code;
    const FactoryCommandRecord* record;
    FactoryCommandResult* result;
    int64_t nowMs; // read when the call began
    uint32_t arg;  // the row's argument
};

using Handler = End (*)(const Call& call);

enum CommandFlags : uint8_t {
    NEEDS_FACTORY_MODE = 1, // acts only while factory mode is on
    HONOURS_FLAG = 2,       // ignored while the record's flag is non-zero
};

struct Command {
    uint32_t first, last; // the code, or an inclusive range
    uint8_t flags;
    Handler handler;
    uint32_t arg = 0; // what the handler needs of its row (a raw code, an item, a number)
};

std::span<const Command> PictureCommands();
std::span<const Command> SourceCommands();
std::span<const Command> NetworkCommands();
std::span<const Command> SystemCommands();
// The row of a code, or null for an unlisted code.
const Command* FindCommand(uint32_t code);
// The one gate of factory mode: false while factory mode is off for a code that the tables mark
// as acting in factory mode only. The interpreter and the factory subsystem's raw-code executor
// (which a discrete-key event reaches without the interpreter) both ask it.
bool FactoryModeAllows(uint32_t code);

// Interpreter state the families share.
struct InterpreterState {
    int32_t wb_status = 0;
    uint32_t PreviousRawFactoryCommand = 0;
    int64_t TimePreviousCommand = 0; // monotonic ms
    int32_t prevSourceId = 0;
    uint32_t Send = 0;
    int32_t bIs3d = 0;
    int32_t bIsFactoryWLANtest = 0;
    char msg_wlan[512] = {};
    int16_t rssi_main_th = 0, rssi_sub_th = 0;
};
InterpreterState& State();

void Sleep(uint32_t ms);
int64_t NowMs(); // the monotonic clock in ms
CommandRunner& Runner();
// A console line ("<name> Error 0x%x\n").
void ConsoleError(const char* name, int status);
// The console line when rc is a failure; the command goes on.
void Checked(const char* name, int rc);
// Hands the row's raw code (its argument, else the command code) to the factory subsystem.
End HandOn(const Call& call);
// One line to the serial console, opened and closed around it.
void SerialLine(const char* text);
// Hands a follow-up code back to the middleware, which delivers it later as a new command.
void DispatchFollowUp(uint32_t code);

} // namespace FactorySystem
