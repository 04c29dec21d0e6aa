// The option database. For now: the singleton's class, which knows no options yet.
#pragma once

#include "kit/runtime/jq.h"

namespace OptionDatabase {

class OptionDatabaseClass : public XObject {
    JQ_CLASS(OptionDatabaseClass, XObject)
public:
    using XObject::XObject;
    // The option's data object; null for every id until the option modules exist.
    virtual XObject* GetOptionData(int32_t id);
};

} // namespace OptionDatabase
