// The option database: every adjustable setting of the set as an option object, found by its
// 32-bit option id. Bit 31 of an id selects the product modules, bits 24 to 30 the module and
// bits 0 to 23 the item. One database serves the whole application (MainAppOptionDB).
#pragma once

#include "app/OptionDatabase/BaseModules.h"
#include "app/OptionDatabase/OptionData.h"

namespace OptionDatabase {

class OptionDatabaseClass : public XObject {
    JQ_CLASS(OptionDatabaseClass, XObject)
public:
    OptionDatabaseClass(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    // Ids with bit 31 clear: module = bits 24 to 30, item = bits 0 to 23; null for an
    // absent module or item. The found option's Id is stamped with the id.
    virtual OptionDataClass* GetOptionData(int32_t id);

    static constexpr int32_t kModuleCount = 5; // slot 0 stays empty
    OptionModuleClass* OnGetModule(int32_t number) const;
    // Slots 1 to 4; any other number is ignored.
    void OnSetModule(int32_t number, OptionModuleClass* module);

private:
    OptionModuleClass* Modules_[kModuleCount]{};

    // The base modules are parts of the database, made with it in this order.
    PictureModule picture_{this, 0};
    AudioModule audio_{this, 0};
    BasicTVModule basicTV_{this, 0};
    AdvancedTVModule advancedTV_{this, 0};
};

// The module number of an id (bits 24 to 30) and its item (bits 0 to 23).
constexpr int32_t ModuleOf(uint32_t id) {
    return int32_t((id >> 24) & 0x7F);
}
constexpr int32_t ItemOf(uint32_t id) {
    return int32_t(id & 0xFFFFFF);
}

} // namespace OptionDatabase
