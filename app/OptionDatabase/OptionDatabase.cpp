/*
 * Resolves option ids to option objects by splitting an id into a module slot and an item number
 * and passing the item on to that module. The slots start out pointing at the four member modules,
 * and OnSetModule can put another module in a slot.
 */
#include "app/OptionDatabase/OptionDatabase.h"

#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(OptionDatabase::OptionDatabaseClass, "OptionDatabase::OptionDatabaseClass")

namespace OptionDatabase {

OptionDatabaseClass::OptionDatabaseClass(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    Modules_[1] = &picture_;
    Modules_[2] = &audio_;
    Modules_[3] = &basicTV_;
    Modules_[4] = &advancedTV_;
}

void OptionDatabaseClass::ReInit() {
    XObject::ReInit();
    picture_.ReInit();
    audio_.ReInit();
    basicTV_.ReInit();
    advancedTV_.ReInit();
}

void OptionDatabaseClass::Mark() {
    // A slot can hold a module other than the member, so the members are marked on their own as
    // well.
    JqMarkObjects(Modules_, kModuleCount);
    JqMarkObject(&picture_);
    JqMarkObject(&audio_);
    JqMarkObject(&basicTV_);
    JqMarkObject(&advancedTV_);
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
    // Id 0x01000003 reaches slot 1 and asks it for item 3.
    OptionModuleClass* module = OnGetModule(ModuleOf(u));
    if (!module)
        return nullptr;
    OptionDataClass* option = module->GetOptionData(ItemOf(u));
    if (option)
        option->Id = id;
    return option;
}

} // namespace OptionDatabase
