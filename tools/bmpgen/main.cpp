// bmpgen LIST UNIT HEADER SOURCE INCLUDE: draws the bitmaps of a list and writes the header
// and source of their resource constants (see bmpgen.h for the list format).
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/bmpgen/bmpgen.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: bmpgen LIST UNIT HEADER SOURCE INCLUDE\n"
                     "  LIST     the bitmap list (name, size, frame grid, shape; tab-separated)\n"
                     "  UNIT     namespace of the constants, for example Bitmaps\n"
                     "  HEADER   header to write\n"
                     "  SOURCE   source to write\n"
                     "  INCLUDE  how the source includes the header\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "bmpgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::vector<bmpgen::Entry> entries;
    std::string error;
    if (!bmpgen::ParseList(content.str(), &entries, &error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const bmpgen::Generated out = bmpgen::Generate(entries, argv[2], argv[5]);
    std::ofstream h(argv[3], std::ios::binary), s(argv[4], std::ios::binary);
    h << out.header;
    s << out.source;
    if (!h || !s) {
        std::cerr << "bmpgen: cannot write the output\n";
        return 1;
    }
    return 0;
}
