// The option database: option ids to option objects (an option's caption, choices, current
// value and the binding property behind it) and the couriers that hand an option's
// presentation to a widget. For now only what the widgets call: the module table of the
// lookup, the option object with its default mappings, and the list courier.
#pragma once

#include "kit/runtime/jq.h"
#include "kit/runtime/jqslot.h"
#include "kit/runtime/jqstring.h"

namespace OptionDatabase {

class OptionDataClass;

// Base of every option module: item index to option object.
class OptionModuleClass : public XObject {
    JQ_CLASS(OptionModuleClass, XObject)
public:
    using XObject::XObject;
    virtual OptionDataClass* GetOptionData(int32_t index);
};

class OptionDatabaseClass : public XObject {
    JQ_CLASS(OptionDatabaseClass, XObject)
public:
    using XObject::XObject;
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

// The presentation of a choice option: the label of its current choice.
class OptionCourier : public XObject {
    JQ_CLASS(OptionCourier, XObject)
public:
    using XObject::XObject;

    XStringField Text{};
    XStringField SubText{};
    int32_t Value{};
};

} // namespace OptionDatabase
