/*
 * Moves an option between its stored value and the choice index that widgets show. Reading runs
 * the option's initialise and get-data steps and returns the courier they leave; writing checks
 * the index and the binding's lock before anything changes. Both directions use the option's
 * mapping slots, or its offset where a slot is empty.
 */
#include "app/OptionDatabase/OptionData.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/Wrapper/Wrapper.h"
#include "kit/runtime/jqgc.h"

JQ_CLASS_TABLE(OptionDatabase::OptionModuleClass, "OptionDatabase::OptionModuleClass")
JQ_CLASS_TABLE(OptionDatabase::OptionDataClass, "OptionDatabase::OptionDataClass")
JQ_CLASS_TABLE(OptionDatabase::OptionCourier, "OptionDatabase::OptionCourier")
JQ_CLASS_TABLE(OptionDatabase::SliderCourier, "OptionDatabase::SliderCourier")

namespace OptionDatabase {

OptionDataClass* OptionModuleClass::GetOptionData(int32_t) {
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void OptionDataClass::Mark() {
    // The collector learns of these references only here, so a new reference field needs its own
    // mark.
    JqMarkRef(RefValue_);
    JqMarkSlot(SetVal2Id_);
    JqMarkSlot(SetId2Val_);
    JqMarkObject(Courier);
    JqMarkSlot(DoGetData_);
    JqMarkSlot(DoInitialize_);
    XObject::Mark();
}

void OptionDataClass::Initialize(XObject*) {
    JqSignal(DoInitialize_, this);
}

void OptionDataClass::GetData(XObject*) {
    JqSignal(DoGetData_, this);
}

void OptionDataClass::Id2Value(XObject*) {
    // With offset 5, index 2 becomes value 7, and Val2Id turns 7 back into 2.
    if (SetId2Val_.Object)
        JqSignal(SetId2Val_, this);
    else
        Value = Index + Offset_;
}

void OptionDataClass::Val2Id(XObject*) {
    if (SetVal2Id_.Object)
        JqSignal(SetVal2Id_, this);
    else
        Index = Value - Offset_;
}

// ---------------------------------------------------------------------------------------------

OptionDataClass* FindOption(int32_t id) {
    OptionDatabaseClass* db = MainApp::TheOptionDB();
    return db ? db->GetOptionData(id) : nullptr;
}

OptionCourier* ReadChoice(OptionDataClass* option, XObject* sender) {
    if (!option)
        return nullptr;
    option->Initialize(sender);
    // Fetched after Initialize, because that step may bind another property, as the picture size
    // does.
    const XRef ref = option->OnGetRefValue();
    if (ref.Object)
        option->Value = JqOnGetInt32(ref);
    // Val2Id comes before GetData, so the label is made for the index just read.
    option->Val2Id(sender);
    option->GetData(sender);
    return JqCast<OptionCourier>(option->Courier);
}

SliderCourier* ReadSlider(OptionDataClass* option, XObject* sender) {
    if (!option)
        return nullptr;
    option->Initialize(sender);
    option->GetData(sender);
    auto* courier = JqCast<SliderCourier>(option->Courier);
    if (!courier)
        return nullptr;
    // The order differs from ReadChoice: the value comes from the courier, which exists only after
    // GetData.
    option->Value = courier->OnGetValue();
    option->Val2Id(sender);
    return courier;
}

int32_t StepIndex(int32_t index, int32_t num, bool forward) {
    if (num < 1)
        return index;
    // With num 5, index 3 goes to 4, while 4, 9 and -1 go to 0.
    if (forward)
        return index < 0 || index >= num - 1 ? 0 : index + 1;
    // With num 5, index 3 goes to 2, while 0, 5 and 9 go to 4.
    return index < 1 || index > num ? num - 1 : index - 1;
}

namespace {
// The binding that owns a property: the binding object itself or the binding a part of it
// (the 3D setup) is embedded in.
Wrapper::Wrapper* OwningBinding(XObject* object) {
    if (auto* w = JqCast<Wrapper::Wrapper>(object))
        return w;
    return object ? JqCast<Wrapper::Wrapper>(object->Owner()) : nullptr;
}
} // namespace

bool WriteIndex(OptionDataClass* option, int32_t index, XObject* sender) {
    if (!option)
        return false;
    const int32_t num = option->OnGetNum();
    // A count of 0 skips the range check, so an option without a list of choices accepts any
    // index.
    if (num > 0 && (index < 0 || index >= num))
        return false;
    const XRef ref = option->OnGetRefValue();
    Wrapper::Wrapper* binding = OwningBinding(ref.Object);
    if (binding && binding->GetOSDLock())
        return false;
    // Id2Value computes Value from Index, so Index must be set first and the property written
    // last.
    option->Index = index;
    option->Id2Value(sender);
    if (ref.Object)
        JqOnSetInt32(ref, option->Value);
    return true;
}

} // namespace OptionDatabase
