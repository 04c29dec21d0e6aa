// What the build-time tools (strpack, bmpgen) share: reading their tables, and the
// command line TABLE UNIT HEADER SOURCE INCLUDE that writes the header and source of
// the generated constants.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace tool {

// What a tool writes: the header with the constants and the source behind them.
struct Generated {
    std::string header;
    std::string source;
};

// Table format: UTF-8, one row per line; a trailing CR is dropped, empty lines and lines
// starting with '#' are skipped. each(number, line, why) runs for every other line; the
// first one it answers false for stops the reading with "line N: why" in error.
using LineFn = std::function<bool(int number, const std::string& line, std::string* why)>;
bool ReadLines(const std::string& content, std::string* error, const LineFn& each);

// The name of a row: a C++ identifier that no earlier row used (names collects them).
bool CheckName(const std::string& name, std::set<std::string>* names, std::string* why);

// Reads the table, generates from it and writes both files; answers the exit code. usage
// holds the tool's own first lines of the usage text (the name, TABLE and UNIT).
using GenerateFn = std::function<bool(const std::string& content, const std::string& unit,
                                      const std::string& includePath, Generated* out, std::string* error)>;
int Main(int argc, char** argv, const char* name, const char* usage, const GenerateFn& generate);

} // namespace tool
