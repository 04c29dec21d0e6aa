// The simulated set's console: script lines from a file and the terminal, and the reference
// of the verbs, the key names and the event names.
#pragma once

#include <istream>
#include <string>

namespace sim::console {

// One line: "key NAME [up]", "event NAME|N [WORDS...]", "command N [WORDS...]",
// "factory CODE [TEXT [FLAG]]", "png [--osd] [PATH]", "flips on|off", "wait MS", "standby", "poweron", "help [keys|events]",
// "quit", "# comment". False for "quit"; a bad line leaves its message in *error.
bool RunLine(const std::string& line, std::string* error = nullptr);

// Checks the script (if any), powers on, runs the script's lines and then the input's until
// "quit" or its end, lets every key and event sent run to completion, and powers off for good
// (standby, shutdown). 1 when the script cannot be read (nothing runs then), else 0.
int Run(const std::string& scriptPath, std::istream& input);

// The reference texts: "" (verbs and options), "keys", "events"; empty for an unknown topic.
std::string Help(const std::string& topic);

// At most limit characters of a line for a message, control and non-ASCII bytes escaped.
std::string Quote(const std::string& text, size_t limit = 40);

} // namespace sim::console
