// The simulated set's log: standard output and standard error become one stream in the order
// written, each line with the time since start; colour codes stay only on a terminal, and the
// messages that a fresh set prints by design say so.
#pragma once

#include <string>

namespace sim::log {

// Routes stdout and stderr through the log until Stop; false (nothing changed) when the pipe
// could not be made.
bool Start();
void Stop();

// Whether the set starts with no settings stored yet (neither the file nor its backup): only
// then are its recovery messages the normal ones of a first boot. Off until said.
void SetFreshSet(bool fresh);

// One line as the log writes it (without its time stamp): colour codes removed unless colour,
// and, on a fresh set, the note of a normal first-boot message added.
std::string Line(const std::string& text, bool colour);

} // namespace sim::log
