// Options: one adjustable setting of the set (caption, choices or slider, the binding
// property behind it and how its values map to choice indexes), the module base that holds
// options, the couriers that hand an option's current choice or slider range to a widget, and
// the steps every widget takes with an option.
#pragma once

#include "kit/runtime/jq.h"
#include "kit/runtime/jqslot.h"
#include "kit/runtime/jqstring.h"

namespace OptionDatabase {

class OptionDataClass;

// Base of every option module: item index to option object (none here).
class OptionModuleClass : public XObject {
    JQ_CLASS(OptionModuleClass, XObject)
public:
    using XObject::XObject;
    virtual OptionDataClass* GetOptionData(int32_t index);
};

// One option. Value, Index, Courier and Id are plain fields that widgets use directly.
class OptionDataClass : public XObject {
    JQ_CLASS(OptionDataClass, XObject)
public:
    using XObject::XObject;
    void Mark() override;

    // Each signals its slot with the option as sender; the mappings without a slot use
    // Offset (Index = Value - Offset, Value = Index + Offset).
    void Initialize(XObject* sender);
    void GetData(XObject* sender);
    void Id2Value(XObject* sender);
    void Val2Id(XObject* sender);

    XString OnGetName() const { return Name_; }
    void OnSetName(XString value) { Name_ = value; }
    int32_t OnGetNum() const { return Num_; }
    void OnSetNum(int32_t value) { Num_ = value; }
    XRef OnGetRefValue() const { return RefValue_; }
    void OnSetRefValue(XRef value) { RefValue_ = value; }
    XSlot OnGetSetVal2Id() const { return SetVal2Id_; }
    void OnSetSetVal2Id(XSlot value) { SetVal2Id_ = value; }
    XSlot OnGetSetId2Val() const { return SetId2Val_; }
    void OnSetSetId2Val(XSlot value) { SetId2Val_ = value; }
    XSlot OnGetDoGetData() const { return DoGetData_; }
    void OnSetDoGetData(XSlot value) { DoGetData_ = value; }
    XSlot OnGetDoInitialize() const { return DoInitialize_; }
    void OnSetDoInitialize(XSlot value) { DoInitialize_ = value; }
    int32_t OnGetOffset() const { return Offset_; }
    void OnSetOffset(int32_t value) { Offset_ = value; }

private:
    XStringField Name_{};
    int32_t Num_{};
    XRef RefValue_{};
    XSlot SetVal2Id_{};
    XSlot SetId2Val_{};

public:
    int32_t Value{};
    int32_t Index{};
    XObject* Courier{};

private:
    XSlot DoGetData_{};

public:
    int32_t Id{};

private:
    XSlot DoInitialize_{};
    int32_t Offset_{};
};

// The presentation of a choice option: the label of its current choice. Value is the index,
// or the mapped value for the options that say so.
class OptionCourier : public XObject {
    JQ_CLASS(OptionCourier, XObject)
public:
    using XObject::XObject;

    XStringField Text{};
    XStringField SubText{};
    int32_t Value{};
};

// The presentation of a slider option: its range and step as the binding gives them for the
// option's id, and the bound property's raw value.
class SliderCourier : public XObject {
    JQ_CLASS(SliderCourier, XObject)
public:
    using XObject::XObject;

    XStringField Text{};
    int32_t OnGetMax() const { return Max_; }
    void OnSetMax(int32_t value) { Max_ = value; }
    int32_t OnGetMin() const { return Min_; }
    void OnSetMin(int32_t value) { Min_ = value; }
    int32_t OnGetStep() const { return Step_; }
    void OnSetStep(int32_t value) { Step_ = value; }
    int32_t OnGetValue() const { return Value_; }
    void OnSetValue(int32_t value) { Value_ = value; }

private:
    int32_t Max_{};
    int32_t Min_{};
    int32_t Step_{};
    int32_t Value_{};
};

// ---------------------------------------------------------------------------------------------
// What every widget does with an option (the sender is the widget; it is not used).

// The option of an id in the application's database, or null.
OptionDataClass* FindOption(int32_t id);

// Fills a choice widget: Initialize, the property's value, Val2Id, GetData. The option courier
// the get-data made, or null when it made none (the widget then leaves its texts).
OptionCourier* ReadChoice(OptionDataClass* option, XObject* sender);

// Fills a slider widget: Initialize, GetData, then Value = the courier's raw value and Val2Id
// (the position is Index). The slider courier, or null when the get-data made none.
SliderCourier* ReadSlider(OptionDataClass* option, XObject* sender);

// The next (forward) or previous choice of num, wrapping at both ends; an index outside the
// choices steps back into them. Without choices (num below 1) the index stays.
int32_t StepIndex(int32_t index, int32_t num, bool forward);

// Index = index, Id2Value, and the value written through the property. Refused (nothing
// changes, false) for an index outside the choices of a choice option, and while the binding
// that owns the property holds its OSD lock (the binding traces the refusal). True when there
// was nothing to refuse, with or without a property.
bool WriteIndex(OptionDataClass* option, int32_t index, XObject* sender);

} // namespace OptionDatabase
