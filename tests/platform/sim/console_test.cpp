// The console's words: key and event names, numbers, bad lines and the reference texts.
#include "app/Frame/KeyTranslation.h"
#include "platform/sim/console.h"
#include "platform/sim/log.h"
#include "platform/sim/names.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sim::names::KeyCode;

// Walks the raw codes of the translation table from 0 up. A code that translates to 0 must have no
// name; each other code needs a name that no earlier code had and that KeyCode turns back into the
// same raw code. A key added to the table without a name, or with one already taken, fails here.
TEST(ConsoleNames, EveryTranslatedKeyHasOneNameThatReadsBack) {
    std::set<std::string> seen;
    for (int32_t raw = 0; raw < KeyTranslation::TableSize; ++raw) {
        const std::string name = sim::names::KeyName(raw);
        if (KeyTranslation::RawToCore(raw) == 0) {
            EXPECT_TRUE(name.empty()) << raw;
            continue;
        }
        ASSERT_FALSE(name.empty()) << "raw code " << raw << " has no name";
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(KeyCode(name), raw) << name;
    }
    // The loop goes from the table to the names; this closes the other direction. A second entry
    // for one code in Keys() would make that list longer than the set of names seen.
    EXPECT_EQ(seen.size(), sim::names::Keys().size());
}

TEST(ConsoleNames, KeyWordsByNameAliasDigitAndNumber) {
    // A lone digit is the digit key, not a raw number: "5" gives 14. Longer decimal words and
    // hexadecimal ones are raw codes, so "0x17" is 1 * 16 + 7 = 23, the same key as "menu". 65535
    // is the highest code taken; 65536, a negative number, an empty word and digits with letters
    // after them all give -1.
    const struct {
        const char* word;
        int32_t raw;
    } cases[] = {
        {"menu", 23},   {"back", 134}, {"exit", 25},  {"source", 8}, {"input", 8},  {"info", 24},
        {"guide", 21},  {"red", 112},  {"blue", 115}, {"play", 102}, {"pause", 104}, {"stop", 103},
        {"record", 111}, {"5", 14},    {"fp-menu", 260}, {"300", 300}, {"0x17", 23}, {"65535", 65535},
        {"", -1},       {"65536", -1}, {"-1", -1},    {"12abc", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCode(c.word), c.raw) << c.word;
    // The explicit length of 5 keeps the zero byte in the string. Built from the bare literal,
    // this word would be empty and the next one a plain "menu", which reads as 23, so neither
    // would test the byte.
    EXPECT_EQ(KeyCode(std::string("\0menu", 5)), -1); // a control byte is never a raw code 0
    EXPECT_EQ(KeyCode(std::string("menu\0", 5)), -1);
}

TEST(ConsoleNames, EventsByNameOrNumberAndWords) {
    EXPECT_EQ(sim::names::EventNumber("channel-acquired"), 19);
    EXPECT_EQ(sim::names::EventNumber("wakeup"), 3);
    EXPECT_EQ(sim::names::EventNumber("full-scan-progress"), 8); // as the middleware numbers it
    EXPECT_EQ(sim::names::EventNumber("117"), 117);
    // The start of a name is not enough, although "channel-acquired" begins with this word.
    EXPECT_EQ(sim::names::EventNumber("channel"), -1);
    EXPECT_EQ(sim::names::EventNumber("-3"), -1);
    // Names and numbers must each be unique, or a word typed for one event could send another.
    std::set<std::string> names;
    std::set<uint32_t> numbers;
    for (const auto& e : sim::names::Events()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(numbers.insert(e.number).second) << e.number;
    }
    int32_t w = 0;
    EXPECT_TRUE(sim::names::ParseWord("-2", &w));
    EXPECT_EQ(w, -2);
    // Hexadecimal words give the 32 bits as they stand, so all ones read as -1. The same value in
    // decimal is refused below, as it is above the signed limit of 2147483647.
    EXPECT_TRUE(sim::names::ParseWord("0xFFFFFFFF", &w));
    EXPECT_EQ(w, -1);
    EXPECT_FALSE(sim::names::ParseWord("4294967295", &w)); // decimal words are signed
    EXPECT_FALSE(sim::names::ParseWord("x", &w));
    // The whole word has to be a number: a digit followed by a comma is refused, not read as 7.
    EXPECT_FALSE(sim::names::ParseWord("7,", &w));
}

TEST(Console, BadLinesAreReportedShortAndEscaped) {
    std::string error;
    // Two mebibytes of a control byte after an unknown verb. The message has to quote the line
    // without growing with it and without passing the raw byte on to a terminal: it stays below
    // 200 characters and shows the byte as the four characters \x01.
    const std::string huge = "bogus " + std::string(2 * 1024 * 1024, '\x01');
    EXPECT_EQ(sim::console::RunLine(huge, &error), sim::console::LineResult::Failed);
    EXPECT_LT(error.size(), 200u);
    EXPECT_EQ(error.find('\x01'), std::string::npos);
    EXPECT_NE(error.find("\\x01"), std::string::npos);

    // The second column is a part of the message, not all of it. Wrong argument counts and words
    // out of range answer with the verb's usage, while a bad name or event word is quoted back.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"key", "usage: key"},
        {"key menu now", "usage: key"},
        {"key nosuchkey", "unknown key \"nosuchkey\""},
        {"event", "usage: event"},
        {"event nosuch 1", "usage: event"},
        {"event channel-acquired 0 4 x", "\"x\" is not a 32-bit word; nothing was sent"},
        {"event 19 0 4 1 99999999999", "is not a 32-bit word"},
        {"command -1", "usage: command"},
        {"wait soon", "usage: wait"},
        {"scan", "usage: scan"},
        {"scan hold", "usage: scan"},
        {"scan refuse -2", "usage: scan"},
        {"scan sometimes", "usage: scan"},
        {"flips maybe", "usage: flips"},
        {"help nothing", "usage: help"},
        {"quit now", "usage: quit"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that text left by the case before cannot satisfy the search.
        error.clear();
        EXPECT_EQ(sim::console::RunLine(c.line, &error), sim::console::LineResult::Failed) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
    error.clear();
    // Comments and blank lines succeed and leave the error untouched, which is why it is emptied
    // first and checked after both.
    EXPECT_EQ(sim::console::RunLine("# a comment", &error), sim::console::LineResult::Done);
    EXPECT_EQ(sim::console::RunLine("   ", &error), sim::console::LineResult::Done);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(sim::console::RunLine("quit", &error), sim::console::LineResult::Quit);
    // The limit counts characters of the input, before escaping: a, b and the quote are kept, the
    // quote becomes two characters, and the dots stand for the rest that was cut.
    EXPECT_EQ(sim::console::Quote("ab\"c\n", 3), "\"ab\\\"...\"");
}

TEST(Console, ReferenceNamesEveryVerbKeyAndEvent) {
    const std::string verbs = sim::console::Help("");
    for (const char* v : {"key NAME [up]", "event NAME|N", "command N", "png [--osd] [PATH]", "flips on|off",
                          "wait MS", "scan on-air|nothing", "standby", "poweron", "help [keys|events]", "quit", "# text"})
        EXPECT_NE(verbs.find(v), std::string::npos) << v;
    const std::string keys = sim::console::Help("keys");
    // The two spaces in front and the one behind pin the whole name. Without them "menu" would
    // also be found inside "fp-menu", and a missing line would go unnoticed.
    for (const auto& k : sim::names::Keys())
        EXPECT_NE(keys.find(std::string("  ") + k.name + " "), std::string::npos) << k.name;
    // The window's PC keys stand on the lines of the remote keys they press.
    for (const auto& pc : sim::names::PcKeys()) {
        // The remote key may be written in any form that KeyCode reads, so it is turned into a raw
        // code and back into the name under which the list shows it.
        const int32_t raw = KeyCode(pc.remote);
        ASSERT_GE(raw, 0) << pc.remote;
        const size_t at = keys.find(std::string("  ") + sim::names::KeyName(raw) + " ");
        ASSERT_NE(at, std::string::npos) << pc.remote;
        // Cuts out the one line of this key, so that a label standing on another key's line does
        // not count.
        const std::string line = keys.substr(at, keys.find('\n', at) - at);
        EXPECT_NE(line.find(std::string("  ") + pc.label + " "), std::string::npos) << line;
    }
    const std::string events = sim::console::Help("events");
    for (const auto& e : sim::names::Events())
        EXPECT_NE(events.find(e.name), std::string::npos) << e.name;
    EXPECT_TRUE(sim::console::Help("nothing").empty());
}

// Handler for the probe verb below. The help test needs the verb to be listed, not run, so it does
// nothing and reports success.
bool Nothing(const std::vector<std::string>&, std::string*) {
    return true;
}

// Every verb, the console's own and the program's, is listed alike: its usage at the margin
// (continued four columns in), its description from one column on (on the next line after a
// long usage), every line within the width.
TEST(Console, HelpListsEveryVerbAlikeWithinTheWidth) {
    // The usage starts at column 2 and runs to column 43, past the description column at 27, so
    // its description has to move to the next line. The verb stays registered after this test,
    // which is why later counts of verbs are lower bounds.
    sim::console::AddVerb(
        {"probe", "LONG|ARGUMENTS|THAT|PASS|THE|COLUMN",
         "a description long enough to take more than one line at every width that a terminal "
         "has, so that it is wrapped",
         &Nothing});
    for (size_t width : {0u, 60u, 132u}) {
        SCOPED_TRACE(width);
        const std::string help = sim::console::Help("", width);
        std::istringstream in(help);
        std::string line;
        std::getline(in, line); // the heading
        size_t verbs = 0;
        while (std::getline(in, line)) {
            // Width 0 means no wrapping; the lines as written must then still fit in 100 columns.
            EXPECT_LE(line.size(), width ? width : 100u) << line;
            const size_t lead = line.find_first_not_of(' ');
            // The indentation tells what a line is: 2 for a verb's usage, 4 for a usage continued,
            // 27 for a description. Only the first kind is counted as a verb.
            EXPECT_TRUE(lead == 2 || lead == 4 || lead == 27) << line;
            verbs += lead == 2 ? 1 : 0;
        }
        // Only the start of the description is compared, since where it breaks depends on the
        // width.
        EXPECT_NE(help.find("  probe LONG|ARGUMENTS|THAT|PASS|THE|COLUMN\n" + std::string(27, ' ') +
                            "a description"),
                  std::string::npos);
        EXPECT_NE(help.find("  idle                     wait until"), std::string::npos);
        EXPECT_GE(verbs, 16u); // the console's fifteen, the probe and what other tests added
    }
}

TEST(ConsoleLog, ColourOnlyOnATerminalAndFirstBootMessagesMarked) {
    const std::string red = "\033[0;31m main(line:105) -  received\033[0m";
    // Without a terminal the colour sequences at both ends are removed and the text between them
    // is kept; with one the line passes through unchanged. A carriage return is dropped as well.
    EXPECT_EQ(sim::log::Line(red, false), " main(line:105) -  received");
    EXPECT_EQ(sim::log::Line(red, true), red);
    EXPECT_EQ(sim::log::Line("a\rb", false), "ab");
    // The recovery lines are a first boot's only on a fresh set, not after a damaged file.
    for (bool fresh : {true, false}) {
        // The flag belongs to the log, not to this test, and outlives the loop. Ending on false
        // means that the check after the loop, and later tests, run with the set not fresh.
        sim::log::SetFreshSet(fresh);
        EXPECT_EQ(sim::log::Line("APP CRC Checksum error!trace: \"Try to recover from\", \"/x\"", false)
                          .find("normal on a fresh set") != std::string::npos,
                  fresh);
    }
    EXPECT_EQ(sim::log::Line("trace: \"Defaults written to\"", false), "trace: \"Defaults written to\"");
}

// Help lines wrapped to a terminal: no line past the width unless one word is, continuations
// under the description column, and not a word lost or split.
TEST(Console, WrapKeepsEveryWordWithinTheWidth) {
    // The 70-character word cannot fit at widths 40 and 60, which exercises the exception for a
    // single long word; at 100 it fits with its indentation and the word after it.
    const std::string text = sim::console::Help("") + "  " + std::string(70, 'x') + " tail\n";
    EXPECT_EQ(sim::console::Wrap(text, 0), text);
    for (size_t width : {40u, 60u, 100u}) {
        SCOPED_TRACE(width);
        const std::string wrapped = sim::console::Wrap(text, width);
        std::istringstream in(wrapped);
        for (std::string line; std::getline(in, line);)
            if (line.size() > width) {
                // Past the indentation there may be no space in a line that is too long: with one,
                // it could have been broken there.
                EXPECT_EQ(line.find(' ', line.find_first_not_of(' ')), std::string::npos) << line;
            }
        // Splits at white space, so the comparison ignores line breaks and indentation but catches
        // a word that is lost, cut in two or out of order.
        auto words = [](const std::string& t) {
            std::istringstream w(t);
            std::vector<std::string> all;
            for (std::string word; w >> word;)
                all.push_back(word);
            return all;
        };
        EXPECT_EQ(words(wrapped), words(text));
    }
    // The description starts at column 18. The first line ends at 39 characters, and " name" would
    // take it to 44, past 40, so that word opens the next line under column 18.
    EXPECT_EQ(sim::console::Wrap("  key NAME [up]   press a remote key by name or raw code\n", 40),
              "  key NAME [up]   press a remote key by\n"
              "                  name or raw code\n");
}

} // namespace
