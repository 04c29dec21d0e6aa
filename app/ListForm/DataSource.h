// ListForm::ListDataSource: the rows behind a list. It keeps the data cursor (the row the
// focused item control shows) and the row count, and builds a courier for a row on request by
// calling the one getter that belongs to the asking list's exact class.
#pragma once

#include <span>

#include "app/ListForm/Couriers.h"
#include "app/Controls/PrimitivesListForm.h" // the cursor move modes

namespace Resources {
class Bitmap;
}

namespace ListForm {

class ListDataSource : public XObject {
    JQ_CLASS(ListDataSource, XObject)
public:
    static constexpr int32_t kSourceIcons = 10;

    ListDataSource(XObject* owner, intptr_t arg);
    void Mark() override;

    // The courier of the row at offset from the cursor for a list of exactly listClass; null
    // outside the rows and for a class without a getter.
    ListCourier* GetItemData(const XClass* listClass, int32_t offset);
    // Moves the cursor (to delta, by delta or from the last row; any other mode to the first
    // row), limited to the rows (-1 on an empty source); answers the rows it actually moved.
    int32_t MoveCursor(int32_t delta, uint16_t mode);

    int32_t OnGetCursor() const { return Cursor_; }
    void OnSetCursor(int32_t value) { Cursor_ = value; }
    int32_t OnGetNum() const { return Num_; }
    void OnSetNum(int32_t value) { Num_ = value; }
    int32_t OnGetParam() const { return Param_; }
    void OnSetParam(int32_t value) { Param_ = value; }
    XString OnGetStringParam() const { return StringParam_; }
    void OnSetStringParam(XString value) { StringParam_ = value; }
    Resources::Bitmap* SourceIcon(int32_t n) const;
    // The media folder whose rows the source stands for (a browser's list or grid), so that a
    // later page of that folder's rows is told from another folder.
    XObject* OnGetFolder() const { return Folder_; }
    void OnSetFolder(XObject* value) { Folder_ = value; }
    // True when the source stands for the folder's count rows: the list keeps its page and
    // focus and only reloads to show rows that arrived later.
    bool HoldsRowsOf(XObject* folder, int32_t count) const {
        return folder && Folder_ == folder && Num_ == count;
    }

    // The getters, one per list family (each defined with its family).
    ListCourier* GetInputItemData(int32_t row);
    ListCourier* GetCecInputItemData(int32_t row);
    ListCourier* GetMasterChannelItemData(int32_t row);
    ListCourier* GetManualChannelItemData(int32_t row);
    ListCourier* GetChannelOptionItemData(int32_t row);
    ListCourier* GetChannelLockItemData(int32_t row);
    ListCourier* GetInputLabelingItemData(int32_t row);
    ListCourier* GetOptionItemData(int32_t row);
    ListCourier* GetSystemInfoItemData(int32_t row);
    ListCourier* GetBrowserItemData(int32_t row);
    ListCourier* GetChannelBrowserItemData(int32_t row);
    ListCourier* GetInputBrowserItemData(int32_t row);
    ListCourier* GetCECBrowserItemData(int32_t row);
    ListCourier* GetFavBrowserItemData(int32_t row);
    ListCourier* GetHistoryBrowserItemData(int32_t row);
    ListCourier* GetEPGChannelItemData(int32_t row);
    ListCourier* GetEPGProgramItemData(int32_t row);
    ListCourier* GetMiniGuideItemData(int32_t row);
    ListCourier* GetRRTDimensionItemData(int32_t row);
    ListCourier* GetRDXRRTDimensionItemData(int32_t row);
    ListCourier* GetRRTLevelItemData(int32_t row);
    ListCourier* GetRDXRRTLevelItemData(int32_t row);
    ListCourier* GetScheduledRecordItemData(int32_t row);
    ListCourier* GetMediumItemData(int32_t row);
    ListCourier* GetMediaServerItemData(int32_t row);
    ListCourier* GetMediaControllerItemData(int32_t row);
    ListCourier* GetRecordedShowItemData(int32_t row);
    ListCourier* GetMediaListItemData(int32_t row);
    ListCourier* GetBgmListItemData(int32_t row);
    ListCourier* GetApItemData(int32_t row);
    ListCourier* GetRDXApItemData(int32_t row);

    using Getter = ListCourier* (ListDataSource::*)(int32_t row);
    struct GetterRow {
        const XClass* listClass;
        Getter getter;
    };
    // List class to getter, matched by identity; a new list family adds its line.
    static std::span<const GetterRow> Getters();

private:
    int32_t Cursor_{};
    int32_t Num_{};
    int32_t Param_{};
    Resources::Bitmap* SourceIcons_[kSourceIcons]{};
    XStringField StringParam_{};
    XObject* Folder_ = nullptr;
};

} // namespace ListForm
