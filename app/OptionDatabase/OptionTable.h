// Option modules as data: one constant row per option (caption, choices, bound property,
// offset, labels, value table and the functions of its get-data, mappings and initialisation),
// and the module base that builds its option objects from its rows and runs their functions.
#pragma once

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "app/OptionDatabase/OptionData.h"
#include "app/StringsTable.h"

namespace OptionDatabase {

// A text of a row: a language-variant string of the string table (reloaded after a language
// change), a fixed text of the module that stays English, both joined ("5" and " minutes", or
// "Favorites List" and " 1"), or neither (empty).
struct Text {
    const XStringVariant* variant = nullptr;
    const char16_t* fixed = nullptr;
    bool fixedLast = false;
    XString Load() const;
    bool Empty() const { return !variant && !fixed; }
};
constexpr Text V(const XStringVariant& v) {
    return {&v, nullptr};
}
constexpr Text F(const char16_t* s) {
    return {nullptr, s};
}
constexpr Text FV(const char16_t* s, const XStringVariant& v) {
    return {&v, s, false};
}
constexpr Text VF(const XStringVariant& v, const char16_t* s) {
    return {&v, s, true};
}
inline constexpr Text kNoText{};

using LabelSet = std::span<const Text>;
using ValueTable = std::span<const int32_t>;

// Shared label sets.
inline constexpr Text kOffOn[] = {V(Strings::SID_OFF), V(Strings::SID_ON)};
inline constexpr Text kOLH[] = {V(Strings::SID_OFF), V(Strings::SID_LOW), V(Strings::SID_HIGH)};
inline constexpr Text kOLMH[] = {V(Strings::SID_OFF), V(Strings::SID_LOW), V(Strings::SID_MIDDLE),
                                 V(Strings::SID_HIGH)};

class TableModule;
struct OptionRow;

// One function of an option: get-data, a mapping or the initialisation.
using Step = void (*)(TableModule& module, OptionDataClass& option, const OptionRow& row);
// The property reference of an option over the binding object (null: no property).
using Binder = XRef (*)(XObject* binding);

struct OptionRow {
    Text caption;
    int32_t num = 0; // choices; 0 for a slider
    Binder property = nullptr;
    int32_t offset = 0; // of the default mapping
    LabelSet labels{};
    ValueTable values{};
    Step getData = nullptr;
    Step id2val = nullptr; // null: the default mapping
    Step val2id = nullptr;
    Step init = nullptr;
    int32_t list = -1; // the module's run-time list that holds the choices, or -1
};

namespace detail {
template <auto G> using PropertyClass = typename jq_detail::Member<decltype(G)>::Class;
}

// The binder of an int32 property of the binding, or of the binding class that declares it.
template <auto G, auto S> XRef Bind(XObject* binding) {
    static_assert(std::is_same_v<std::remove_cvref_t<typename jq_detail::Member<decltype(G)>::Ret>, int32_t>,
                  "bound option properties are int32");
    return JqRef<G, S>(static_cast<detail::PropertyClass<G>*>(binding));
}
#define OPTION_PROPERTY(Class, Name) (&::OptionDatabase::Bind<&Class::OnGet##Name, &Class::OnSet##Name>)

namespace detail {
template <auto G> int32_t BoolGet(XObject* obj) {
    return (static_cast<PropertyClass<G>*>(obj)->*G)() ? 1 : 0;
}
template <auto S> void BoolSet(XObject* obj, int32_t v) {
    using C = typename jq_detail::SetterArg<decltype(S)>::Class;
    (static_cast<C*>(obj)->*S)(v != 0);
}
} // namespace detail
// The binder of a bool property, seen by the option as 0 or 1.
template <auto G, auto S> XRef BindBool(XObject* binding) {
    return JqNewRef(binding, reinterpret_cast<XRefProc>(&detail::BoolGet<G>),
                    reinterpret_cast<XRefProc>(&detail::BoolSet<S>));
}
#define OPTION_BOOL_PROPERTY(Class, Name)                                                                    \
    (&::OptionDatabase::BindBool<&Class::OnGet##Name, &Class::OnSet##Name>)

// The common functions of the rows.
// Label of Index (empty outside the set); courier Value = Index.
void LabelData(TableModule& module, OptionDataClass& option, const OptionRow& row);
// The same with courier Value = the value table's entry of Index (the option's Value outside it).
void MappedLabelData(TableModule& module, OptionDataClass& option, const OptionRow& row);
// The slider courier: the binding's range for the option's id and the property's raw value.
void SliderData(TableModule& module, OptionDataClass& option, const OptionRow& row);
// Value = values[Index]; an Index outside the table leaves Value.
void TableId2Val(TableModule& module, OptionDataClass& option, const OptionRow& row);
// Index = position of the first of the first Num entries equal to Value; no match leaves Index.
void TableVal2Id(TableModule& module, OptionDataClass& option, const OptionRow& row);

// The choices of an option built at run time: labels and values in a fixed capacity, the
// option's Num being how many are offered now.
struct RunList {
    static constexpr int32_t kCapacity = 16;
    XStringField labels[kCapacity]{};
    int32_t values[kCapacity]{};

    // The entries of the master list whose bit is set in mask (bit k = entry k), in master
    // order; the entries after them are cleared. Returns how many were taken.
    int32_t Build(LabelSet masterLabels, ValueTable masterValues, uint32_t mask);
    // Entry i (ignored outside the capacity).
    void Set(int32_t i, XString label, int32_t value);
    // Clears entries from..capacity.
    void ClearFrom(int32_t from);
};

// The common functions of options with a run-time list (OptionRow::list).
// Label of Index; courier Value = Index.
void ListData(TableModule& module, OptionDataClass& option, const OptionRow& row);
// Label of Index; courier Value = the list's value of Index.
void MappedListData(TableModule& module, OptionDataClass& option, const OptionRow& row);
// Value = the list's value of Index (outside the list: Value stays).
void ListId2Val(TableModule& module, OptionDataClass& option, const OptionRow& row);
// Index = the first of the first Num entries whose value equals Value; no match leaves Index.
void ListVal2Id(TableModule& module, OptionDataClass& option, const OptionRow& row);

// A choice option over one label set (as many choices as labels) with the default mapping.
constexpr OptionRow Choice(Text caption, LabelSet labels, Binder property, int32_t offset = 0) {
    return {caption, int32_t(labels.size()), property, offset, labels, {}, &LabelData};
}
// A slider with the default mapping.
constexpr OptionRow Slider(Text caption, Binder property, int32_t offset = 0) {
    return {caption, 0, property, offset, {}, {}, &SliderData};
}

// Makes an option courier, stores it in the option and returns it.
OptionCourier* NewOptionCourier(OptionDataClass& option, XString text, int32_t value);

// An array of option objects that are parts of their module (constructed and destroyed with
// it, owner = the module).
template <size_t N> class OptionParts {
public:
    explicit OptionParts(XObject* owner) {
        for (size_t i = 0; i < N; ++i)
            ::new (static_cast<void*>(storage_ + i * sizeof(OptionDataClass))) OptionDataClass(owner, 0);
    }
    ~OptionParts() {
        for (size_t i = N; i-- > 0;)
            (*this)[i].~OptionDataClass();
    }
    OptionParts(const OptionParts&) = delete;
    OptionParts& operator=(const OptionParts&) = delete;
    OptionDataClass& operator[](size_t i) {
        return *std::launder(reinterpret_cast<OptionDataClass*>(storage_ + i * sizeof(OptionDataClass)));
    }
    OptionDataClass* data() { return &(*this)[0]; }

private:
    alignas(OptionDataClass) unsigned char storage_[N * sizeof(OptionDataClass)]{};
};

// A module whose options are its rows, item index = row index.
class TableModule : public OptionModuleClass {
public:
    OptionDataClass* GetOptionData(int32_t index) override;
    void ReInit() override;
    void Mark() override;

    std::span<const OptionRow> Rows() const { return rows_; }
    int32_t Count() const { return int32_t(rows_.size()); }
    OptionDataClass* Item(int32_t index);
    // The id of the module's first item.
    uint32_t IdBase() const { return idBase_; }
    // The binding object the properties are bound to.
    XObject* Binding() const { return binding_; }
    // Run-time list n of the module, or null.
    RunList* List(int32_t n) { return n >= 0 && size_t(n) < lists_.size() ? &lists_[size_t(n)] : nullptr; }

protected:
    TableModule(XObject* owner, intptr_t arg) : OptionModuleClass(owner, arg) {}
    // Fills every option of items (one per row) from its row. Reads nothing from the binding.
    void Build(uint32_t idBase, std::span<const OptionRow> rows, OptionDataClass* items,
               std::span<RunList> lists = {});

private:
    // Index of an option of this module, or -1.
    int32_t IndexOf(XObject* sender);
    void RunGetData(XObject* sender);
    void RunId2Val(XObject* sender);
    void RunVal2Id(XObject* sender);
    void RunInit(XObject* sender);
    void Run(XObject* sender, Step OptionRow::*step);

    uint32_t idBase_{};
    std::span<const OptionRow> rows_{};
    OptionDataClass* items_{};
    XObject* binding_{};
    std::span<RunList> lists_{};
};

} // namespace OptionDatabase
