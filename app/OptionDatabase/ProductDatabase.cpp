/*
 * Joins the seven product option modules to the base database and answers lookups for both. The
 * constructor enters the embedded modules in a pointer table, and GetOptionData asks the base
 * first, then picks a table slot from the id. ReInit and Mark go through the same modules, so a
 * new one has to be added there as well as in the constructor.
 */
#include "app/OptionDatabase/ProductDatabase.h"

#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(SkinBin::OptionDatabaseClass, "SkinBin::OptionDatabaseClass")

namespace SkinBin {

OptionDatabaseClass::OptionDatabaseClass(XObject* owner, intptr_t arg)
    : OptionDatabase::OptionDatabaseClass(owner, arg) {
    OptionDatabase::OptionModuleClass* parts[] = {&customPicture1_, &customAudio_,  &applicationSetup_,
                                                  &preferences1_,   &preferences2_, &mediaPlayer_,
                                                  &customPicture2_};
    // Shifted by one because slot 0 stays empty: preferences2_ is parts[4] and lands in slot 5,
    // the module number in ids 0x85xxxxxx.
    for (int32_t i = 0; i < 7; ++i)
        ProductModules_[i + 1] = parts[i];
}

void OptionDatabaseClass::ReInit() {
    OptionDatabase::OptionDatabaseClass::ReInit();
    customPicture1_.ReInit();
    customAudio_.ReInit();
    applicationSetup_.ReInit();
    preferences1_.ReInit();
    preferences2_.ReInit();
    mediaPlayer_.ReInit();
    customPicture2_.ReInit();
}

void OptionDatabaseClass::Mark() {
    // The table is marked besides the members because OnSetProductModule can put a module from
    // elsewhere into a slot.
    JqMarkObjects(ProductModules_, kProductModuleCount);
    JqMarkObject(&customPicture1_);
    JqMarkObject(&customAudio_);
    JqMarkObject(&applicationSetup_);
    JqMarkObject(&preferences1_);
    JqMarkObject(&preferences2_);
    JqMarkObject(&mediaPlayer_);
    JqMarkObject(&customPicture2_);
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
    // For 0x8500000C this asks slot 5 for item 0x0C; an empty slot or a number out of range gives
    // null.
    OptionDatabase::OptionModuleClass* module = OnGetProductModule(OptionDatabase::ModuleOf(u));
    // The product modules stamp the ids of their options themselves.
    return module ? module->GetOptionData(OptionDatabase::ItemOf(u)) : nullptr;
}

} // namespace SkinBin
