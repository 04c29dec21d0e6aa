/*
 * Turns constant option rows into live option objects and runs the row functions when an option
 * calls back. Build fills each option from its row and hooks its slots to the Run methods of the
 * module, which find the row again by the address of the sender and call the function in the
 * matching column. The common functions make the option's courier or translate between Index, the
 * position among the choices, and Value, the number that stands for it. Choices that change at run
 * time come from a RunList instead of the row's tables.
 */
#include "app/OptionDatabase/OptionTable.h"

#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/Wrapper.h"
#include "kit/runtime/jqgc.h"

#include <algorithm>

namespace OptionDatabase {

XString Text::Load() const {
    if (variant && fixed)
        return fixedLast ? JqConcatString(JqGetVariantOfString(variant), JqNewString(fixed))
                         : JqConcatString(JqNewString(fixed), JqGetVariantOfString(variant));
    if (variant)
        return JqGetVariantOfString(variant);
    return fixed ? JqNewString(fixed) : nullptr;
}

namespace {
bool InRange(int32_t index, size_t size) {
    return index >= 0 && size_t(index) < size;
}
} // namespace

OptionCourier* NewOptionCourier(OptionDataClass& option, XString text, int32_t value) {
    auto* courier = JqNew<OptionCourier>();
    courier->Text = text;
    courier->SubText = XString{};
    courier->Value = value;
    option.Courier = courier;
    return courier;
}

void LabelData(TableModule&, OptionDataClass& option, const OptionRow& row) {
    const int32_t i = option.Index;
    NewOptionCourier(option, InRange(i, row.labels.size()) ? row.labels[size_t(i)].Load() : nullptr, i);
}

void MappedLabelData(TableModule&, OptionDataClass& option, const OptionRow& row) {
    const int32_t i = option.Index;
    NewOptionCourier(option, InRange(i, row.labels.size()) ? row.labels[size_t(i)].Load() : nullptr,
                     InRange(i, row.values.size()) ? row.values[size_t(i)] : option.Value);
}

void SliderData(TableModule& module, OptionDataClass& option, const OptionRow&) {
    auto* courier = JqNew<SliderCourier>();
    // If the binding is not a SkinBin::Wrapper, the range stays as the new courier has it.
    if (auto* w = JqCast<SkinBin::Wrapper>(module.Binding()))
        w->GetAdjustBarRange(option.Id, JqRef<&SliderCourier::OnGetMax, &SliderCourier::OnSetMax>(courier),
                             JqRef<&SliderCourier::OnGetMin, &SliderCourier::OnSetMin>(courier),
                             JqRef<&SliderCourier::OnGetStep, &SliderCourier::OnSetStep>(courier));
    // The property is read directly, without the option's mapping, so the courier carries the
    // property's own scale. An option with no property keeps the value of the new courier.
    const XRef ref = option.OnGetRefValue();
    if (ref.Object)
        courier->OnSetValue(JqOnGetInt32(ref));
    option.Courier = courier;
}

int32_t RunList::Build(LabelSet masterLabels, ValueTable masterValues, uint32_t mask) {
    int32_t n = 0;
    // The limit of 32 keeps the shift inside the width of the mask. Mask 0x15 takes entries 0, 2
    // and 4 and packs them into positions 0, 1 and 2, each with its master value, or with its
    // master position where the value table is shorter.
    for (size_t k = 0; k < masterLabels.size() && k < 32 && n < kCapacity; ++k)
        if (mask & (1u << k))
            Set(n++, masterLabels[k].Load(), k < masterValues.size() ? masterValues[k] : int32_t(k));
    ClearFrom(n);
    return n;
}

void RunList::Set(int32_t i, XString label, int32_t value) {
    if (i < 0 || i >= kCapacity)
        return;
    labels[i] = label;
    values[i] = value;
}

void RunList::ClearFrom(int32_t from) {
    for (int32_t i = std::max(from, 0); i < kCapacity; ++i)
        Set(i, nullptr, 0);
}

namespace {
// The entry of the option's list at Index, or -1.
int32_t ListEntry(TableModule& module, const OptionDataClass& option, const OptionRow& row) {
    // Num is not tested here: an Index past the offered choices but inside the capacity reads an
    // entry that Build has cleared, with a null label and value 0.
    RunList* list = module.List(row.list);
    return list && option.Index >= 0 && option.Index < RunList::kCapacity ? option.Index : -1;
}
} // namespace

void ListData(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    const int32_t i = ListEntry(module, option, row);
    NewOptionCourier(option, i >= 0 ? XString(module.List(row.list)->labels[i]) : nullptr, option.Index);
}

void MappedListData(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    const int32_t i = ListEntry(module, option, row);
    if (i < 0) {
        NewOptionCourier(option, nullptr, option.Value);
        return;
    }
    RunList* list = module.List(row.list);
    NewOptionCourier(option, list->labels[i], list->values[i]);
}

void ListId2Val(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    const int32_t i = ListEntry(module, option, row);
    // The test against Num keeps the 0 of a cleared entry from becoming the Value.
    if (i >= 0 && i < option.OnGetNum())
        option.Value = module.List(row.list)->values[i];
}

void ListVal2Id(TableModule& module, OptionDataClass& option, const OptionRow& row) {
    RunList* list = module.List(row.list);
    if (!list)
        return;
    // Cleared entries hold 0, so a search past Num could find a false match for Value 0. The
    // capacity bounds a Num larger than the list.
    const int32_t num = std::min(option.OnGetNum(), RunList::kCapacity);
    for (int32_t k = 0; k < num; ++k)
        if (list->values[k] == option.Value) {
            option.Index = k;
            return;
        }
}

void TableId2Val(TableModule&, OptionDataClass& option, const OptionRow& row) {
    if (InRange(option.Index, row.values.size()))
        option.Value = row.values[size_t(option.Index)];
}

void TableVal2Id(TableModule&, OptionDataClass& option, const OptionRow& row) {
    const int32_t num = option.OnGetNum();
    for (int32_t k = 0; k < num && size_t(k) < row.values.size(); ++k)
        if (row.values[size_t(k)] == option.Value) {
            option.Index = k;
            return;
        }
}

// ---------------------------------------------------------------------------------------------

void TableModule::Build(uint32_t idBase, std::span<const OptionRow> rows, OptionDataClass* items,
                        std::span<RunList> lists) {
    // The spans and the items pointer are kept, not copied, so rows, items and lists must live as
    // long as the module uses them, and items must hold at least one object per row.
    idBase_ = idBase;
    lists_ = lists;
    rows_ = rows;
    items_ = items;
    binding_ = MainApp::TheWrapper();
    for (size_t i = 0; i < rows.size(); ++i) {
        const OptionRow& r = rows[i];
        OptionDataClass& o = items[i];
        o.OnSetName(r.caption.Load());
        o.OnSetNum(r.num);
        // A binder takes the binding as given, without a null test, so it is not called when there
        // is none; the option then gets the null reference.
        o.OnSetRefValue(r.property && binding_ ? r.property(binding_) : JqNullRef);
        o.OnSetOffset(r.offset);
        o.OnSetDoGetData(r.getData ? JqSlot<&TableModule::RunGetData>(this) : JqNullSlot);
        o.OnSetSetId2Val(r.id2val ? JqSlot<&TableModule::RunId2Val>(this) : JqNullSlot);
        o.OnSetSetVal2Id(r.val2id ? JqSlot<&TableModule::RunVal2Id>(this) : JqNullSlot);
        o.OnSetDoInitialize(r.init ? JqSlot<&TableModule::RunInit>(this) : JqNullSlot);
    }
}

OptionDataClass* TableModule::Item(int32_t index) {
    return InRange(index, rows_.size()) ? &items_[index] : nullptr;
}

OptionDataClass* TableModule::GetOptionData(int32_t index) {
    OptionDataClass* option = Item(index);
    // Base 0x84000000 and index 0x12 give Id 0x84000012, which is negative as an int32.
    if (option)
        option->Id = int32_t(idBase_ + uint32_t(index));
    return option;
}

void TableModule::ReInit() {
    OptionModuleClass::ReInit();
    // Only captions are refreshed here. LabelData and MappedLabelData load their label at each
    // call, while labels kept in a RunList need a rebuild by the module that owns it.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].caption.variant)
            items_[i].OnSetName(rows_[i].caption.Load());
}

void TableModule::Mark() {
    for (size_t i = 0; i < rows_.size(); ++i)
        JqMarkObject(&items_[i]);
    JqMarkObject(binding_);
    OptionModuleClass::Mark();
}

int32_t TableModule::IndexOf(XObject* sender) {
    auto* option = JqCast<OptionDataClass>(sender);
    if (!option)
        return -1;
    // Options are compared by address, so an option of another module gives -1 and Run ignores it.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (&items_[i] == option)
            return int32_t(i);
    return -1;
}

// The step argument selects a column of the row, such as getData, so the four slot methods share
// one lookup. A null entry in that column does nothing.
void TableModule::Run(XObject* sender, Step OptionRow::*step) {
    const int32_t i = IndexOf(sender);
    if (i < 0)
        return;
    if (Step f = rows_[size_t(i)].*step)
        f(*this, items_[i], rows_[size_t(i)]);
}

void TableModule::RunGetData(XObject* sender) {
    Run(sender, &OptionRow::getData);
}
void TableModule::RunId2Val(XObject* sender) {
    Run(sender, &OptionRow::id2val);
}
void TableModule::RunVal2Id(XObject* sender) {
    Run(sender, &OptionRow::val2id);
}
void TableModule::RunInit(XObject* sender) {
    Run(sender, &OptionRow::init);
}

} // namespace OptionDatabase
