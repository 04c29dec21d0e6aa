// bmpgen LIST UNIT HEADER SOURCE INCLUDE: draws the bitmaps of a list and writes the header
// and source of their resource constants (see bmpgen.h for the list format).
#include "tools/bmpgen/bmpgen.h"
#include "tools/common/tool.h"

int main(int argc, char** argv) {
    return tool::Main(argc, argv, "bmpgen",
                      "usage: bmpgen LIST UNIT HEADER SOURCE INCLUDE\n"
                      "  LIST     the bitmap list (name, size, frame grid, shape; tab-separated)\n"
                      "  UNIT     namespace of the constants, for example Bitmaps\n",
                      [](const std::string& content, const std::string& unit, const std::string& includePath,
                         tool::Generated* out, std::string* error) {
                          std::vector<bmpgen::Entry> entries;
                          if (!bmpgen::ParseList(content, &entries, error))
                              return false;
                          *out = bmpgen::Generate(entries, unit, includePath);
                          return true;
                      });
}
