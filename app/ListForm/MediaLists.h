// The media player's small lists of what the media wrapper knows: the media to browse
// (ListForm::MediumDeviceList), the home-network servers with their registration check
// (ListForm::MediaServerList) and the network controllers with their access check
// (ListForm::MediaControllerList).
#pragma once

#include "app/ListForm/ListClass.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

class MediumDeviceCourier : public ListCourier {
    JQ_CLASS(MediumDeviceCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsActive = 1;
    uint16_t MediumType = 3;
    int32_t MediumHandle = 0;
};

class MediaServerCourier : public ListCourier {
    JQ_CLASS(MediaServerCourier, ListCourier)
public:
    MediaServerCourier(XObject* owner, intptr_t arg);
    uint8_t IsChecked = 0;
    uint16_t IsSupportWoL = 0;
    XStringField MacAddr{};
};

class MediaControllerCourier : public ListCourier {
    JQ_CLASS(MediaControllerCourier, ListCourier)
public:
    MediaControllerCourier(XObject* owner, intptr_t arg);
    uint8_t IsChecked = 0;
    XStringField MacAddr{};
};

class MediumDeviceItem : public ListItem {
    JQ_CLASS(MediumDeviceItem, ListItem)
public:
    MediumDeviceItem(XObject* owner, intptr_t arg);
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool IsActive = false;
    uint16_t MediumType = 3;
    int32_t MediumHandle = 0;
};

// What the server and controller rows share: a check box and a MAC address column.
class MediaCheckRowBase : public ListItem {
    JQ_CLASS(MediaCheckRowBase, ListItem)
public:
    using ListItem::ListItem;
    void Mark() override;

    bool OnGetIsChecked() const { return IsChecked_; }
    void OnSetIsChecked(bool value);
    Views::Text* MacView() { return &mac_; }
    Views::Image* CheckView() { return &check_; }

protected:
    bool IsChecked_ = false;
    Views::Image check_{this, 0};
    Views::Text mac_{this, 0};
};

class MediaServerListItem : public MediaCheckRowBase {
    JQ_CLASS(MediaServerListItem, MediaCheckRowBase)
public:
    // The Wake-on-LAN column runs from 402 to the row's end, wide enough for its heading "Wake on
    // LAN" and for "Desconocido" (a 500-wide row left it 98 px).
    static constexpr int32_t kRowWidth = 540;

    MediaServerListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    uint16_t OnGetIsSupportWoL() const { return IsSupportWoL_; }
    void OnSetIsSupportWoL(uint16_t value);
    Views::Text* WakeView() { return &wake_; }

private:
    uint16_t IsSupportWoL_ = 0;
    Views::Text wake_{this, 0};
    Views::Rectangle separators_[3]{{this, 0}, {this, 0}, {this, 0}};
};

class MediaControllerListItem : public MediaCheckRowBase {
    JQ_CLASS(MediaControllerListItem, MediaCheckRowBase)
public:
    MediaControllerListItem(XObject* owner, intptr_t arg);
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    XString OnGetMacAddr() const { return MacAddr_; }
    void OnSetMacAddr(XString value);

private:
    XStringField MacAddr_{};
};

// Lists with their previous and next arrows.
class MediaArrowList : public ListClass {
    JQ_CLASS(MediaArrowList, ListClass)
public:
    using ListClass::ListClass;
    void Mark() override;
    void ReInit() override;

    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }

protected:
    void SetUp(XRect bounds, const XClass* itemClass, int32_t items, int32_t interval, XRect prev,
               XRect next);

    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

class MediumDeviceList : public MediaArrowList {
    JQ_CLASS(MediumDeviceList, MediaArrowList)
public:
    MediumDeviceList(XObject* owner, intptr_t arg);
    int32_t GetItemsNum() override;
    void DoOnActivateOption(XObject* sender);
};

class MediaServerList : public MediaArrowList {
    JQ_CLASS(MediaServerList, MediaArrowList)
public:
    MediaServerList(XObject* owner, intptr_t arg);
    void Mark() override;
    int32_t GetItemsNum() override;
    void DoOnActivateOption(XObject* sender);

private:
    // The fixed grid behind the rows: eight bands and three column lines.
    Views::Rectangle bands_[8]{{this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}};
    Views::Rectangle lines_[3]{{this, 0}, {this, 0}, {this, 0}};
};

class MediaControllerList : public MediaArrowList {
    JQ_CLASS(MediaControllerList, MediaArrowList)
public:
    static constexpr int32_t kMaxChecked = 8;
    MediaControllerList(XObject* owner, intptr_t arg);
    int32_t GetItemsNum() override;
    void Refresh(XObject* sender) override;
    void DoOnActivateOption(XObject* sender);
    // Rows checked: the marks of the rows, whatever controls show them.
    int32_t GetCheckedNumber();
    // The row's mark, or otherwise for a row the list does not know.
    bool RowChecked(int32_t row, bool otherwise) const {
        return row >= 0 && size_t(row) < checked_.size() ? checked_[size_t(row)] != 0 : otherwise;
    }

protected:
    // Rows without a mark of their own yet are unchecked.
    void SetRows(int32_t rows) { checked_.resize(size_t(rows > 0 ? rows : 0), 0); }

private:
    // The check mark of each row, by data row, kept apart from the recycled controls.
    std::vector<uint8_t> checked_;
};

} // namespace ListForm
