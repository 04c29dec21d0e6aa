// Option tests: the application's option database over the product binding (MainAppWrapper) on
// the middleware stand-in, with helpers that run a widget's steps on an option id.
#pragma once

#include <span>
#include <string>

#include "app/OptionDatabase/ProductDatabase.h"
#include "tests/support/binding/binding_fixture.h"

namespace option_test {

// The rows of a module with the id of its first item.
struct ModuleTable {
    uint32_t idBase;
    const char* name;
    std::span<const OptionDatabase::OptionRow> rows;
};
extern const ModuleTable kBaseModules[4];
extern const ModuleTable kProductModules[7];

class OptionTest : public binding_test::BindingTest {
protected:
    void SetUp() override;

    OptionDatabase::OptionDataClass* Option(uint32_t id);
    // The module that holds an id.
    OptionDatabase::TableModule* Module(uint32_t id);
    // A choice widget's read: the shown text ("<none>" without an option courier).
    std::string Read(uint32_t id);
    // A slider widget's read: the position.
    int32_t Position(uint32_t id);
    // The bound property's raw value, and a write of it (as the set would hold it).
    int32_t Property(uint32_t id);
    void SetProperty(uint32_t id, int32_t value);
    static std::string Ascii(XString s);

    // The slider range an option table gives for an id.
    struct Range {
        uint32_t id;
        int32_t min, max;
    };
    // Every slider of the modules has its range listed, and the binding gives it (step 1).
    void CheckSliderRanges(std::span<const ModuleTable> modules, std::span<const Range> ranges);

    SkinBin::OptionDatabaseClass* db_ = nullptr;
};

} // namespace option_test
