// The screen atlas: the table of every screen (app/data/screens.tsv, its format is described at
// its top), and the contact sheet and page that show the pictures drawn from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim::atlas {

struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};
struct Pixel {
    int x = 0, y = 0;
    uint32_t argb = 0;
};

struct Row {
    std::string name;
    std::string start; // "fresh" or "setup-done"
    std::vector<std::string> scenario;
    std::string window; // the class of the form shown, as "MenuSystem::SetupMenu"; "" for none
    std::string text;   // a text shown inside that form (its title or caption)
    bool hasRegion = false;
    Region region;
    bool clear = false, off = false;
    std::vector<Pixel> pixels;
};

// The table of the source tree.
std::string TablePath();
// Reads every row; false with "line N: ..." in *error on the first bad line.
bool ReadTable(const std::string& path, std::vector<Row>* rows, std::string* error);
bool ParseRow(const std::string& line, Row* row, std::string* error);

// The subsystem a row belongs to: the unit of its window's class ("MenuSystem"), "TV" without one.
std::string Group(const Row& row);
// The lines that end a row's scenario: wait until its window and text are shown.
std::vector<std::string> ShownLines(const Row& row);

// index.png (a grid of thumbnails of DIR/NAME.png with their names, grouped by subsystem) and
// index.html (each picture with its name, window, text and scenario) in dir.
bool WriteIndex(const std::vector<Row>& rows, const std::string& dir, std::string* error);

} // namespace sim::atlas
