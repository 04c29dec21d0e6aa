// ListForm::SystemInfoList: the set's technical state as a scrolling column of caption and
// value lines. The rows are the binding's system-information holder's own records, reloaded
// each time the list is initialised; the lines have no action of their own.
#pragma once

#include "app/ListForm/ListClass.h"
#include "kit/units/Forms/Indicator.h"

namespace ListForm {

class SystemInfoItem : public ListItem {
    JQ_CLASS(SystemInfoItem, ListItem)
public:
    SystemInfoItem(XObject* owner, intptr_t arg);

    // Takes the activation key, so that OK on a line does nothing.
    XObject* HandleEvent(Core::Event* event) override;
    // Shows the caption followed by the value.
    XObject* SetData(XObject* data) override;
    // Splits the shown line at its first ": " into caption and value.
    XObject* GetData(XObject* data) override;
};

class SystemInfoList : public ListClass {
    JQ_CLASS(SystemInfoList, ListClass)
public:
    SystemInfoList(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Refresh(XObject* sender) override;
    // Reloads the holder's values and answers its row count.
    int32_t GetItemsNum() override;

    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

} // namespace ListForm
