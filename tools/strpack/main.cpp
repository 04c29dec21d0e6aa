// strpack TABLE UNIT HEADER SOURCE INCLUDE: packs a table of texts into string blocks and
// writes the header and source of their constants (see strpack.h for the table format).
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/strpack/strpack.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: strpack TABLE UNIT HEADER SOURCE INCLUDE\n"
                     "  TABLE    the table of texts (id, default, French, Spanish; tab-separated)\n"
                     "  UNIT     namespace of the constants, for example Strings\n"
                     "  HEADER   header to write\n"
                     "  SOURCE   source to write\n"
                     "  INCLUDE  how the source includes the header\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "strpack: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::vector<strpack::Row> rows;
    std::string error;
    if (!strpack::ParseTable(content.str(), &rows, &error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const strpack::Generated out = strpack::Generate(rows, argv[2], argv[5]);
    std::ofstream h(argv[3], std::ios::binary), s(argv[4], std::ios::binary);
    h << out.header;
    s << out.source;
    if (!h || !s) {
        std::cerr << "strpack: cannot write the output\n";
        return 1;
    }
    return 0;
}
