// bmpgen [--icons TABLE THEME RSVG] LIST UNIT HEADER SOURCE INCLUDE: draws the bitmaps of a list
// and writes the header and source of their resource constants (see bmpgen.h for the formats).
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/bmpgen/bmpgen.h"
#include "tools/common/tool.h"

// Strips the optional --icons group, then hands the remaining arguments to tool::Main, whose
// callback parses the list, attaches marks and generates.
int main(int argc, char** argv) {
    std::string icons, iconsPath, theme, rsvg;
    // With --icons but too few arguments the block is skipped; argc is then at most 4, so
    // tool::Main prints the usage and answers 2.
    if (argc > 4 && std::string(argv[1]) == "--icons") {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in) {
            std::cerr << "bmpgen: cannot read " << argv[2] << "\n";
            return 1;
        }
        std::stringstream content;
        content << in.rdbuf();
        icons = content.str();
        iconsPath = argv[2];
        theme = argv[3];
        rsvg = argv[4];
        // Overwrites the RSVG slot, so rsvg must be copied first. With --icons and all arguments
        // argc is 10; after the shift it is 6, the count tool::Main demands.
        argv[4] = argv[0]; // the tool's own arguments follow
        argv += 4;
        argc -= 4;
    }
    return tool::Main(argc, argv, "bmpgen",
                      "usage: bmpgen [--icons TABLE THEME RSVG] LIST UNIT HEADER SOURCE INCLUDE\n"
                      "  TABLE    the icon table (name, svg PATH or text LABEL, tint)\n"
                      "  THEME    folder the icon paths start from; RSVG the rsvg-convert to run\n"
                      "  LIST     the bitmap list (name, size, frame grid, shape; tab-separated)\n"
                      "  UNIT     namespace of the constants, for example Bitmaps\n",
                      [&](const std::string& content, const std::string& unit, const std::string& includePath,
                          tool::Generated* out, std::string* error) {
                          std::vector<bmpgen::Entry> entries;
                          if (!bmpgen::ParseList(content, &entries, error))
                              return false;
                          // Entries point into this store, so it must outlive Generate; a deque
                          // keeps its elements in place while growing at the end.
                          std::deque<bmpgen::Image> marks;
                          // Without --icons, or with an empty icon table, entries keep no marks.
                          // The table's path goes into the message because tool::Main puts only
                          // the list's path in front.
                          if (!icons.empty() && !bmpgen::ApplyIcons(icons, theme, rsvg, &entries, &marks, error)) {
                              *error = iconsPath + ": " + *error;
                              return false;
                          }
                          *out = bmpgen::Generate(entries, unit, includePath);
                          return true;
                      });
}
