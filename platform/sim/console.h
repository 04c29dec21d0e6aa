// The simulated set's console: script lines from a file and the terminal, and the reference
// of the verbs, the key names and the event names.
#pragma once

#include <condition_variable>
#include <deque>
#include <istream>
#include <mutex>
#include <string>
#include <vector>

namespace sim::console {

// One line: "key NAME [up]", "event NAME|N [WORDS...]", "command N [WORDS...]",
// "factory CODE [TEXT [FLAG]]", "png [--osd] [PATH]", "flips on|off", "wait MS", "standby", "poweron", "help [keys|events]",
// "quit", "# comment". False for "quit"; a bad line leaves its message in *error.
bool RunLine(const std::string& line, std::string* error = nullptr);

// A verb the program adds (the media library's "media ..."): the words of the line, verb first;
// false with *error set for a bad line. help names it with its usage text.
using VerbHandler = bool (*)(const std::vector<std::string>& words, std::string* error);
void AddVerb(const std::string& verb, const std::string& usage, VerbHandler handler);

// Lines handed over from other threads (the terminal's reader, the window's close), in order.
class LineQueue {
public:
    void Push(std::string line);
    // No more lines: Next answers false once the queue is empty.
    void End();
    // Waits for the next line; false at the end.
    bool Next(std::string* line);

private:
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
    bool ended_ = false;
};

// Checks the script (if any), powers on as the set does when plugged in (the wake-up of the
// power key, unless the set is on already), runs the script's lines and then the input's until
// "quit" or its end, lets every key and event sent run to completion, and powers off for good
// (standby, shutdown). 1 when the script cannot be read (nothing runs then), else 0.
int Run(const std::string& scriptPath, std::istream& input);
int Run(const std::string& scriptPath, LineQueue& input);

// The reference texts: "" (verbs and options), "keys", "events"; empty for an unknown topic.
std::string Help(const std::string& topic);

// The text with every line longer than width broken at spaces, each continuation indented to
// the line's description column (after the first run of two spaces past its indentation), or
// four spaces past its indentation; width 0 leaves it as it is.
std::string Wrap(const std::string& text, size_t width);
// The terminal's width when standard output is one, else 0 (logs and pipes keep whole lines).
size_t TerminalWidth();

// At most limit characters of a line for a message, control and non-ASCII bytes escaped.
std::string Quote(const std::string& text, size_t limit = 40);

} // namespace sim::console
