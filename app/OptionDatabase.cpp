#include "app/OptionDatabase.h"

#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(OptionDatabase::OptionModuleClass, "OptionDatabase::OptionModuleClass")
JQ_CLASS_TABLE(OptionDatabase::OptionDatabaseClass, "OptionDatabase::OptionDatabaseClass")
JQ_CLASS_TABLE(OptionDatabase::OptionDataClass, "OptionDatabase::OptionDataClass")
JQ_CLASS_TABLE(OptionDatabase::OptionCourier, "OptionDatabase::OptionCourier")

namespace OptionDatabase {

OptionDataClass* OptionModuleClass::GetOptionData(int32_t) {
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void OptionDatabaseClass::Mark() {
    JqMarkObjects(Modules_, kModuleCount);
    XObject::Mark();
}

OptionModuleClass* OptionDatabaseClass::OnGetModule(int32_t number) const {
    return number > 0 && number < kModuleCount ? Modules_[number] : nullptr;
}

void OptionDatabaseClass::OnSetModule(int32_t number, OptionModuleClass* module) {
    if (number > 0 && number < kModuleCount)
        Modules_[number] = module;
}

OptionDataClass* OptionDatabaseClass::GetOptionData(int32_t id) {
    const uint32_t u = uint32_t(id);
    if (u & 0x80000000u)
        return nullptr;
    OptionModuleClass* module = OnGetModule(int32_t(u >> 24));
    if (!module)
        return nullptr;
    OptionDataClass* option = module->GetOptionData(int32_t(u & 0xFFFFFFu));
    if (option)
        option->Id = id;
    return option;
}

// ---------------------------------------------------------------------------------------------

void OptionDataClass::Mark() {
    JqMarkRef(RefValue_);
    JqMarkSlot(SetVal2Id_);
    JqMarkSlot(SetId2Val_);
    JqMarkObject(Courier);
    JqMarkSlot(DoGetData_);
    JqMarkSlot(DoInitialize_);
    XObject::Mark();
}

void OptionDataClass::Initialize(XObject*) {
    JqSignal(DoInitialize_, this);
}

void OptionDataClass::GetData(XObject*) {
    JqSignal(DoGetData_, this);
}

void OptionDataClass::Id2Value(XObject*) {
    if (SetId2Val_.Object)
        JqSignal(SetId2Val_, this);
    else
        Value = Index + Offset_;
}

void OptionDataClass::Val2Id(XObject*) {
    if (SetVal2Id_.Object)
        JqSignal(SetVal2Id_, this);
    else
        Index = Value - Offset_;
}

} // namespace OptionDatabase
