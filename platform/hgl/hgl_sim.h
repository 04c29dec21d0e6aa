// Test and simulator controls of the middleware stand-in. Calls are logged in the driver
// layer stand-in's call log (platform/nexus/sim.h) and can be made to fail there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/hgl/hgl.h"

namespace sim::hgl {

// A middleware payload, byte-exact: 32-bit little-endian words at fixed offsets.
class Payload {
public:
    Payload() = default;
    explicit Payload(std::vector<int32_t> words);
    Payload& Word(size_t offset, int32_t value);
    Payload& U16(size_t offset, uint16_t value);
    Payload& Byte(size_t offset, uint8_t value);
    Payload& Double(size_t offset, double value);
    // The text's bytes from offset and a terminating zero (cut to max bytes with its zero).
    Payload& Text(size_t offset, const std::string& text, size_t max = SIZE_MAX);
    Payload& Size(size_t bytes); // grows or cuts
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Grow(size_t end);
    std::vector<uint8_t> bytes_;
};

// Every value and record back to its default; the subscriber is kept.
void Reset();

// Keeps what the middleware keeps across power loss (its settings, the channel maps, tuner,
// channel and input, rings, locks, network settings) in a file below root with its backup, as
// the set does: what the parts hold now becomes the factory state (HGL_Reset goes back to it),
// and the file's values replace it. A damaged file falls back to its backup; a file that is not
// whole or holds a value that its set call refuses is refused whole with one message, and the
// set keeps its defaults (false). Every later change of a kept value is written at once; a write
// that fails makes the set call answer HGL_NOT_KEPT. "" keeps nothing (a reset does too).
bool UseStore(const std::string& root);
// What the store keeps now, one line per value ("medium = cable", "setting Volume[0] = 30", a
// channel of a map with its fields): two sets compared line by line name every value that differs.
std::vector<std::string> KeptLines();

// A table value by its row name ("OsdState", "CaptionRenderState" keyed by window,
// "RenderClient" keyed by client, "EnableCaptionRender" ...).
int32_t Value(const std::string& name, int32_t key = 0);
void SetValue(const std::string& name, int32_t value, int32_t key = 0);
// How often a row's calls were made since the last Reset / sim::ClearCalls.
int Count(const std::string& name);

// The event subscriber (null when none).
bool Subscribed();
// Delivers an event to the subscriber from the middleware's thread (in order); false without one.
bool Raise(uint32_t event, const std::vector<uint8_t>& payload = {}, uint32_t cookie = 0);
// True once every raised event has been delivered.
bool WaitDelivered(int timeoutMs);

// Answer of HGL_CheckAliveStatus (0 alive).
void SetAliveStatus(int rc);
// Raw codes that the middleware relays to HDMI-CEC devices.
void SetRelayedCode(int32_t raw, bool relayed);
void SetLocalTime(const HGL_LOCAL_TIME& time);
// What HGL_GetLocalTime answers, without an entry in the call log.
HGL_LOCAL_TIME LocalTime();
// The set's clock in seconds since 1970, read as it stands (no zone), and back.
int64_t SecondsOf(const HGL_LOCAL_TIME& time);
HGL_LOCAL_TIME LocalTimeAt(int64_t seconds, int32_t isdst = 0);
// False while the set's clock holds no time yet (a fresh world's).
bool HoldsTime(const HGL_LOCAL_TIME& time);
// The set's clock runs on by itself from what it was given. A time taken from the broadcast or
// the network (0: none) replaces it where the auto-update setting says so (1 channel, 2 network,
// 3 both); a clock that holds no time yet takes the broadcast's. True when a taken time moved it.
bool RunLocalTime(int32_t seconds, int64_t broadcast, int64_t network);
void SetSchedules(const std::vector<int32_t>& scheduleIds);
// A timer slot's record as if written, without the checks of HGL_SetTimer (hgl_timers_sim.h).
void SetTimer(int32_t timerId, const HGL_TIMER_RECORD& record);
std::vector<int32_t> DeletedSchedules();
std::vector<int32_t> ResetTimers();

// Called on the caller's thread after each HGL_RenderClient (client, code).
void OnRender(std::function<void(int32_t client, int32_t code)> hook);
// Called on the caller's thread after each HGL_StandbyMode (the row "StandbyMode" keeps b by a).
void OnStandbyMode(std::function<void(int32_t a, int32_t b)> hook);
// Key events the GUI has taken from its buffer (each is checked for relaying to HDMI-CEC
// first), counted since the process started; waits until count is reached.
long KeysRead();
bool WaitKeysRead(long count, int timeoutMs);

// Called on the caller's thread after each HGL_EnableCaptionRender (on).
void OnCaptionRender(std::function<void(int32_t on)> hook);

// Semaphores of the OS layer still open.
int OpenSemaphores();

} // namespace sim::hgl
