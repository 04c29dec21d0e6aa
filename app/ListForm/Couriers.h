// The couriers of the lists: the record a list item copies one row from. A getter makes one
// per request and the item drops it after copying; the TV binding's holders keep their own
// (the system-information rows), which items only read.
#pragma once

#include "kit/runtime/jq.h"

namespace ListForm {

// What a list item shows for one row.
class ListCourier : public XObject {
    JQ_CLASS(ListCourier, XObject)
public:
    using XObject::XObject;
    uint8_t IsDisabled = 0;
    XStringField Text{};
    int32_t DataIndex = 0;
};

// One line of the system-information list: a caption and its value. Type 0 marks a section
// heading or a blank line.
class SystemInfoCourier : public ListCourier {
    JQ_CLASS(SystemInfoCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    XStringField Value{};
    int32_t Type = 1;
    XStringField Caption{};
};

} // namespace ListForm
