#include "app/OptionDatabase/ProductDatabase.h"

#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(SkinBin::OptionDatabaseClass, "SkinBin::OptionDatabaseClass")

namespace SkinBin {

OptionDatabaseClass::OptionDatabaseClass(XObject* owner, intptr_t arg)
    : OptionDatabase::OptionDatabaseClass(owner, arg) {}

void OptionDatabaseClass::ReInit() {
    OptionDatabase::OptionDatabaseClass::ReInit();
}

void OptionDatabaseClass::Mark() {
    JqMarkObjects(ProductModules_, kProductModuleCount);
    OptionDatabase::OptionDatabaseClass::Mark();
}

OptionDatabase::OptionModuleClass* OptionDatabaseClass::OnGetProductModule(int32_t number) const {
    return number > 0 && number < kProductModuleCount ? ProductModules_[number] : nullptr;
}

void OptionDatabaseClass::OnSetProductModule(int32_t number, OptionDatabase::OptionModuleClass* module) {
    if (number > 0 && number < kProductModuleCount)
        ProductModules_[number] = module;
}

OptionDatabase::OptionDataClass* OptionDatabaseClass::GetOptionData(int32_t id) {
    if (OptionDatabase::OptionDataClass* option = OptionDatabase::OptionDatabaseClass::GetOptionData(id))
        return option;
    const uint32_t u = uint32_t(id);
    if (!(u & 0x80000000u))
        return nullptr;
    OptionDatabase::OptionModuleClass* module = OnGetProductModule(OptionDatabase::ModuleOf(u));
    // The product modules stamp the ids of their options themselves.
    return module ? module->GetOptionData(OptionDatabase::ItemOf(u)) : nullptr;
}

} // namespace SkinBin
