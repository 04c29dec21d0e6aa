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
    std::string why; // why the scenario opens its screen by a console line, not by keys; "" for none
};

// The table of the source tree.
std::string TablePath();
// Reads every row; false with "line N: ..." in *error on the first bad line.
bool ReadTable(const std::string& path, std::vector<Row>* rows, std::string* error);
bool ParseRow(const std::string& line, Row* row, std::string* error);

// The scenario's lines that open a screen by its class name rather than by the keys a viewer
// presses: "page CLASS" and "dialog CLASS".
std::vector<std::string> OpeningLines(const Row& row);

// The subsystem a row belongs to: the unit of its window's class ("MenuSystem"), "TV" without one.
std::string Group(const Row& row);
// The languages a screen is drawn in, by their codes "en", "fr" and "es": the GUI's language
// numbers 0, 1 and 2; -1 for another code.
int LanguageOf(const std::string& code);
extern const char* const kLanguageCodes[3];
// The row's text as a set in that language shows it (ASCII, other characters as '?'): for
// French and Spanish the translation, in the text table, of the one English text that is the
// row's text or starts with its words (its first line), a title "A - B" translated by its parts, and a text
// the table does not hold (a name, a figure) as it stands; "" when the table has several.
std::string TextIn(const Row& row, int language);
// Why a text drawn on a set in the language (1 French, 2 Spanish) reads English, "" when it
// does not: with the names in it left out (texts that read the same in every language, as the
// world's channels and files), it is, or holds as a part of its own (a line, a label before its
// colon, a piece between dashes, bars, brackets, slashes or commas), an English text of the text
// table that the language writes otherwise; or it, or such a part, is mostly words that only
// English uses (of the table's English texts or of the system's English word list, and neither
// of the language's texts nor of its word list; a word in capitals of the word list only is taken
// for an abbreviation). Text and names in UTF-8.
std::string EnglishIn(const std::string& text, int language, const std::vector<std::string>& names);
// The lines that end a row's scenario: wait until its window and its text in the language are
// shown.
std::vector<std::string> ShownLines(const Row& row, int language = 0);
// Every console line of the row in the language: its scenario, where a fresh set's viewer first
// picks the language on first-time setup's first page, and its shown lines.
std::vector<std::string> Script(const Row& row, int language = 0);
// True when the row's set starts with the language stored (as a viewer left it after the setup):
// French or Spanish on a set whose setup is done.
bool StoresLanguage(const Row& row, int language);

// index.png (a grid of thumbnails of DIR/NAME.png with their names, grouped by subsystem) and
// index.html (each picture with its name, window, text and scenario) in dir.
bool WriteIndex(const std::vector<Row>& rows, const std::string& dir, std::string* error);
// The same for pictures in DIR/CODE/NAME.png, one block of subsystems per language code.
bool WriteIndex(const std::vector<Row>& rows, const std::string& dir,
                const std::vector<std::string>& languages, std::string* error);

} // namespace sim::atlas
