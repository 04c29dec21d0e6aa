/*
 * Carries a build-time tool from its command line to its two output files, leaving the generating
 * to a callback. Main reads the whole table into memory, passes it to the callback and writes the
 * result only if that succeeds. The callback can walk the table with ReadLines and check row names
 * with CheckName, whose set must live across all rows.
 */
#include "tools/common/tool.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tool {

namespace {

// The casts matter: isalpha and isalnum are undefined for negative char values, which UTF-8 bytes
// can give.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(isalpha(uint8_t(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return isalnum(uint8_t(c)) || c == '_'; });
}

} // namespace

bool ReadLines(const std::string& content, std::string* error, const LineFn& each) {
    std::istringstream in(content);
    std::string line;
    // Skipped lines count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Must precede the empty test, so that a blank line ending in CR LF is skipped as well.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string why;
        if (!each(number, line, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

bool CheckName(const std::string& name, std::set<std::string>* names, std::string* why) {
    if (!IsIdentifier(name))
        return *why = "'" + name + "' is not an identifier", false;
    // insert reports false in second when the name is already there.
    if (!names->insert(name).second)
        return *why = "'" + name + "' appears twice", false;
    return true;
}

int Main(int argc, char** argv, const char* name, const char* usage, const GenerateFn& generate) {
    if (argc != 6) {
        std::cerr << usage
                  << "  HEADER   header to write\n"
                     "  SOURCE   source to write\n"
                     "  INCLUDE  how the source includes the header\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << name << ": cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    Generated out;
    std::string error;
    // Runs before the outputs are opened, since opening truncates them: a table error leaves
    // earlier files untouched.
    if (!generate(content.str(), argv[2], argv[5], &out, &error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream h(argv[3], std::ios::binary), s(argv[4], std::ios::binary);
    h << out.header;
    s << out.source;
    // Also catches a failed open, because writing to an unopened stream sets its fail state.
    if (!h || !s) {
        std::cerr << name << ": cannot write the output\n";
        return 1;
    }
    return 0;
}

} // namespace tool
