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

// What became of a line: done, failed (with its message in *error), or "quit", which ends the
// console. An empty line and a comment are done.
enum class LineResult { Done, Failed, Quit };
LineResult RunLine(const std::string& line, std::string* error = nullptr);

// A verb's handler: the words of the line, verb first; false for a bad line, with *error set
// (left empty, the message is the verb's usage).
using VerbHandler = bool (*)(const std::vector<std::string>& words, std::string* error);
// A verb of the console: its name, its arguments and what it does as help lists them, and its
// handler.
struct Verb {
    const char* name;
    const char* arguments;
    const char* about;
    VerbHandler handler;
};
// A verb the program adds (the media library's "media ..."), listed by help after the console's
// own; a second verb of the same name replaces the first.
void AddVerb(const Verb& verb);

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

// The reference texts: "" (the verbs), "keys", "events", with every line broken at spaces to
// the width (0: 100 columns, for a log or a pipe); empty for an unknown topic.
std::string Help(const std::string& topic, size_t width = 0);

// The text with every line longer than width broken at spaces, each continuation indented to
// the line's description column (after the first run of two spaces past its indentation), or
// four spaces past its indentation; width 0 leaves it as it is.
std::string Wrap(const std::string& text, size_t width);
// The terminal's width when standard output is one, else 0 (logs and pipes keep whole lines).
size_t TerminalWidth();

// At most limit characters of a line for a message, control and non-ASCII bytes escaped; with
// utf8, a text the screen shows: its characters beyond ASCII kept as they are (UTF-8).
std::string Quote(const std::string& text, size_t limit = 40, bool utf8 = false);

} // namespace sim::console
