// Option tests: the application's option database over the product binding (MainAppWrapper) on
// the middleware stand-in, with helpers that run a widget's steps on an option id.
#pragma once

#include <string>

#include "app/OptionDatabase/ProductDatabase.h"
#include "tests/support/binding/binding_fixture.h"

namespace option_test {

class OptionTest : public binding_test::BindingTest {
protected:
    void SetUp() override;

    OptionDatabase::OptionDataClass* Option(uint32_t id);
    // A choice widget's read: the shown text ("<none>" without an option courier).
    std::string Read(uint32_t id);
    // A slider widget's read: the position.
    int32_t Position(uint32_t id);
    // The bound property's raw value, and a write of it (as the set would hold it).
    int32_t Property(uint32_t id);
    void SetProperty(uint32_t id, int32_t value);
    static std::string Ascii(XString s);

    SkinBin::OptionDatabaseClass* db_ = nullptr;
};

// The rows of the four base modules with their module number.
struct ModuleTable {
    int32_t number;
    const char* name;
    std::span<const OptionDatabase::OptionRow> rows;
};
extern const ModuleTable kBaseModules[4];

} // namespace option_test
