// Test and simulator controls of the schedule-database stand-in: guides and schedules. Not part of the
// platform interface; product code includes platform/db/db.h only.
#pragma once

#include "platform/db/db.h"

#include <string>
#include <vector>

namespace sim::db {

struct Event {
    uint32_t start = 0; // network seconds
    int32_t duration = 0;
    std::string title, description;
};

// The channel's guide, in start order.
void SetEvents(int32_t major, int32_t minor, const std::vector<Event>& events);
// Every schedule, in (start, schedule id) order.
std::vector<DB_SCHEDULED_SHOW> Schedules();
// Adds a schedule as if it had been inserted; answers its schedule id.
int32_t AddSchedule(DB_SCHEDULED_SHOW show);
// Removes a schedule by its id, as the middleware does when it deletes a scheduled show (the
// database is the middleware's own); false when there is none.
bool DeleteSchedule(int32_t scheduleId);
// Replaces the schedule of the same schedule id; false when there is none, the record is one the
// database cannot hold, or the store could not write it.
bool UpdateSchedule(const DB_SCHEDULED_SHOW& show);
bool CheckedOut(int32_t timerId);
// Keeps the checked-out timer ids and the schedules in a file below root, with its backup (""
// keeps them in memory only; a reset does too). What the file holds replaces them at once; a
// missing file holds nothing. A damaged file falls back to its backup; each schedule is checked as
// a new one would be, and a bad one is dropped alone, with a message (then false). Every later
// change goes to the file as well; a write that fails is reported by the call that made it.
bool UseStore(const std::string& root);
// The description of the schedule of a timer ("" when none).
std::string Description(int32_t timerId);

} // namespace sim::db
