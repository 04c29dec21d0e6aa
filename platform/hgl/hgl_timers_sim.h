// Test and simulator controls of the middleware's 32 timer slots: the records HGL_SetTimer
// writes, optionally kept in a file below the set's storage folder so that they outlive a
// restart of the set. Not part of the platform interface.
#pragma once

#include "platform/hgl/hgl.h"

#include <string>

namespace sim::hgl {

// Gives every slot without a record the record of a cleared timer (disabled, no days, an hour,
// the current source, channel and medium), as a set leaves the factory.
void FillFreeTimerSlots();
// Keeps the records in a file below root, with its backup ("" keeps them in memory only; a reset
// does too). The file's records replace those of their slots at once; a missing file holds none.
// A damaged file falls back to its backup; each record is checked as HGL_SetTimer checks a new
// one, and a bad one is dropped alone, with a message (then false). Every later change goes to
// the file as well; a write that fails is reported by the call that made the change.
bool UseTimerStore(const std::string& root);
// The timer store and the schedule database's store below root, as a set starts: the schedule of
// a timer that does not match it (a power loss between the two writes) follows the timer. False
// when anything was damaged or mended.
bool UseTimerStores(const std::string& root);
// The record of a slot, without an entry in the call log; false when the slot has none.
bool TimerRecord(int32_t timerId, HGL_TIMER_RECORD* record);

// The set's clock moved from one local time to another (seconds since 1970): every enabled
// recording timer whose warning time (15 s before a start) lies in (from, to] is announced by
// the timer-record warning event, as the middleware does; the GUI then starts the recording.
void ReachTimers(int64_t fromSeconds, int64_t toSeconds);
// The local time (seconds since 1970) at which the recording of a timer that started at now
// ends: its occurrence's start, its duration and its end delay; 0 when the timer is unknown.
int64_t TimerRecordingEnd(int32_t timerId, int64_t nowSeconds);
inline constexpr uint32_t kEventTimerRecordWarning = 117;
inline constexpr int32_t kTimerWarningSeconds = 15;

} // namespace sim::hgl
