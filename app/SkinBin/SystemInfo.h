// SkinBin::SystemInfo: the rows of the system-information list (label and value), filled
// from the middleware, the event agent and the binding each time the list asks for its count.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "app/ListForm/Couriers.h"

namespace SkinBin {

class SystemInfo : public XObject {
    JQ_CLASS(SystemInfo, XObject)
public:
    static constexpr int32_t kCouriers = 55;
    static constexpr int32_t kTableSize = 49;
    static constexpr int32_t kRows = 45;

    SystemInfo(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    // Builds the row table and the label decorations, the first time only.
    void Initialize();
    // Reloads every section at once.
    void Refresh();
    // The list's row-count request: Initialize, Refresh, then the count.
    int32_t GetRowCount();
    // Row i of the table, or null outside the shown rows.
    ListForm::SystemInfoCourier* GetRow(int32_t row) const;

    void LoadChannelInfo(XObject* sender = nullptr);
    void LoadAVStream(XObject* sender = nullptr);
    void LoadOutput(XObject* sender = nullptr);
    void LoadNetworkInfo(XObject* sender = nullptr);
    void LoadUSBInfo(XObject* sender = nullptr);
    void LoadMisc(XObject* sender = nullptr);
    void RefreshDynamicItems();
    void LoadBlueTooth();

    int32_t OnGetCount() const { return Count; }
    void OnSetCount(int32_t count) { Count = count; }

    uint8_t Initialized = 0;

private:
    template <size_t I> static ListForm::SystemInfoCourier MakeCourier(XObject* owner) {
        return ListForm::SystemInfoCourier(owner, 0);
    }
    template <size_t... I>
    static std::array<ListForm::SystemInfoCourier, sizeof...(I)> MakeCouriers(XObject* owner,
                                                                              std::index_sequence<I...>) {
        return {{MakeCourier<I>(owner)...}};
    }
    // The couriers' labels, types and the fixed values of the unshown ones.
    void Label();
    // Shown rows' captions as "  Caption: " (headers stay bare).
    void DecorateCaptions();
    void SetValue(int32_t courier, XString value);
    void SetText(int32_t courier, const char* value);
    // Sets the row's value to the table's name at index, or "-" when the index is outside it;
    // keepOutside leaves the row as it was instead.
    void SetName(int32_t courier, const XStringVariant* const* table, int32_t size, int32_t index,
                 bool keepOutside);

public:
    std::array<ListForm::SystemInfoCourier, kCouriers> Couriers =
        MakeCouriers(this, std::make_index_sequence<kCouriers>());
    ListForm::SystemInfoCourier* Rows[kTableSize] = {};
    int32_t Count = 10;
};

} // namespace SkinBin
