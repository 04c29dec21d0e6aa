#include "app/OptionDatabase.h"

JQ_CLASS_TABLE(OptionDatabase::OptionDatabaseClass, "OptionDatabase::OptionDatabaseClass")

namespace OptionDatabase {

XObject* OptionDatabaseClass::GetOptionData(int32_t) {
    return nullptr;
}

} // namespace OptionDatabase
