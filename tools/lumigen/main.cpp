// lumigen TABLE UNIT HEADER SOURCE INCLUDE: fills the ambient-light picture tables from the
// rows of the table file (see lumigen.h) and writes them as constants.
#include "tools/common/tool.h"
#include "tools/lumigen/lumigen.h"

int main(int argc, char** argv) {
    return tool::Main(argc, argv, "lumigen",
                      "usage: lumigen TABLE UNIT HEADER SOURCE INCLUDE\n"
                      "  TABLE    the given rows (table, model, content, values; tab-separated)\n"
                      "  UNIT     namespace of the tables\n",
                      [](const std::string& content, const std::string& unit, const std::string& includePath,
                         tool::Generated* out, std::string* error) {
                          std::array<lumigen::Table, lumigen::kTables> tables;
                          if (!lumigen::Build(content, &tables, error))
                              return false;
                          *out = lumigen::Generate(tables, unit, includePath);
                          return true;
                      });
}
