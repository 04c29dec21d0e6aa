// The product's option database, the class of MainAppOptionDB: the base modules, then the
// product modules for the ids with bit 31 set.
#pragma once

#include "app/OptionDatabase/OptionDatabase.h"
#include "app/OptionDatabase/ProductModules.h"

namespace SkinBin {

class OptionDatabaseClass : public OptionDatabase::OptionDatabaseClass {
    JQ_CLASS(OptionDatabaseClass, OptionDatabase::OptionDatabaseClass)
public:
    OptionDatabaseClass(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    // The base lookup; then, with bit 31 set, product module = bits 24 to 30, item = bits 0 to 23.
    OptionDatabase::OptionDataClass* GetOptionData(int32_t id) override;

    static constexpr int32_t kProductModuleCount = 8; // slot 0 stays empty
    OptionDatabase::OptionModuleClass* OnGetProductModule(int32_t number) const;
    // Slots 1 to 7; any other number is ignored.
    void OnSetProductModule(int32_t number, OptionDatabase::OptionModuleClass* module);

private:
    OptionDatabase::OptionModuleClass* ProductModules_[kProductModuleCount]{};

    // The product modules are parts of the database, made after the base ones in this order.
    CustomPictureModule1 customPicture1_{this, 0};
    CustomAudioModule customAudio_{this, 0};
    ApplicationSetupModule applicationSetup_{this, 0};
    PreferencesModule1 preferences1_{this, 0};
    PreferencesModule2 preferences2_{this, 0};
    MediaPlayerModule mediaPlayer_{this, 0};
    CustomPictureModule2 customPicture2_{this, 0};
};

} // namespace SkinBin
