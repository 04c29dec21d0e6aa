// strpack TABLE UNIT HEADER SOURCE INCLUDE: packs a table of texts into string blocks and
// writes the header and source of their constants (see strpack.h for the table format).
#include "tools/common/tool.h"
#include "tools/strpack/strpack.h"

int main(int argc, char** argv) {
    return tool::Main(argc, argv, "strpack",
                      "usage: strpack TABLE UNIT HEADER SOURCE INCLUDE\n"
                      "  TABLE    the table of texts (id, default, French, Spanish; tab-separated)\n"
                      "  UNIT     namespace of the constants, for example Strings\n",
                      [](const std::string& content, const std::string& unit, const std::string& includePath,
                         tool::Generated* out, std::string* error) {
                          std::vector<strpack::Row> rows;
                          if (!strpack::ParseTable(content, &rows, error))
                              return false;
                          *out = strpack::Generate(rows, unit, includePath);
                          return true;
                      });
}
