// The wireless access points of the last scan, as the network screens show them to be picked:
// ListForm::AccessPointList, a table of name, MAC address (or 802.11 mode), channel and signal,
// and ListForm::RDXAccessPointList, the framed variant with a lock for secured networks and a
// signal bar. The rows are the binding's network holder's scan results; a list starts a scan,
// reloads when its owner says the scan is done, and on activation records the chosen access
// point in the holder and tells its owner.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Structures {
class WLAN_Info;
}

namespace ListForm {

// The fields of a scanned access point's status bytes.
uint8_t ApChannel(const Structures::WLAN_Info* ap);
uint8_t ApSignalLevel(const Structures::WLAN_Info* ap);
uint8_t ApWifiMode(const Structures::WLAN_Info* ap);
int8_t ApSecurity(const Structures::WLAN_Info* ap);

// "WEAK", "MEDIUM" or "STRONG" for a signal level (5 and above count as 4).
XString SignalText(uint32_t signal);
// The 802.11 mode text of a mode mask (1 a, 2 b, 4 g, 8 n; 16 and above count as 0).
XString WifiModeText(uint32_t mode);

class ApCourier : public ListCourier {
    JQ_CLASS(ApCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t Protocol = 0;
    uint8_t Signal = 0;
    uint8_t Channel = 0;
    XStringField NetworkName{};
    XStringField MacAddr{};
};

class RDXApCourier : public ListCourier {
    JQ_CLASS(RDXApCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    int8_t Security = 0;
    uint8_t Protocol = 0;
    uint8_t Signal = 0;
    XStringField NetworkName{};
    XStringField MacAddr{};
};

// What both access point rows share: the network name as the caption.
class ApRowBase : public ListItem {
    JQ_CLASS(ApRowBase, ListItem)
public:
    using ListItem::ListItem;
    // The caption's alignment depends on whether it fits: a new text lays the row out again.
    void OnSetText(XString value) override;

    XString OnGetNetworkName() const { return NetworkName_; }
    void OnSetNetworkName(XString value);

private:
    XStringField NetworkName_{};
};

class ApItem : public ApRowBase {
    JQ_CLASS(ApItem, ApRowBase)
public:
    ApItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    uint8_t OnGetSignal() const { return Signal_; }
    void OnSetSignal(uint8_t value);
    uint8_t OnGetChannel() const { return Channel_; }
    void OnSetChannel(uint8_t value);

    Views::Text* SignalView() { return &signal_; }
    Views::Text* SecondView() { return &second_; }
    Views::Text* ChannelView() { return &channel_; }

protected:
    // Empties the second, channel and signal columns.
    void ClearColumns();

private:
    uint8_t Channel_ = 2;
    uint8_t Signal_ = 0;
    Views::Rectangle separators_[3]{{this, 0}, {this, 0}, {this, 0}};
    Views::Text signal_{this, 0};
    Views::Text second_{this, 0};
    Views::Text channel_{this, 0};
};

// The row with the 802.11 mode in its second column.
class ApItem_Protocol : public ApItem {
    JQ_CLASS(ApItem_Protocol, ApItem)
public:
    ApItem_Protocol(XObject* owner, intptr_t arg);
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;

    uint8_t OnGetProtocol() const { return Protocol_; }
    void OnSetProtocol(uint8_t value);

private:
    uint8_t Protocol_ = 0;
};

class RDXApItem : public ApRowBase {
    JQ_CLASS(RDXApItem, ApRowBase)
public:
    RDXApItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    int8_t OnGetSecurity() const { return Security_; }
    void OnSetSecurity(int8_t value);
    uint8_t OnGetSignal() const { return Signal_; }
    void OnSetSignal(uint8_t value);
    uint8_t OnGetProtocol() const { return Protocol_; }
    void OnSetProtocol(uint8_t value);

    SkinBin::ProgressRDX* SignalBar() { return &bar_; }
    Views::Text* ProtocolView() { return &protocol_; }
    Views::Image* LockView() { return &lock_; }

private:
    int8_t Security_ = 0;
    uint8_t Signal_ = 0;
    uint8_t Protocol_ = 0;
    XStringField MacAddr_{};
    SkinBin::ProgressRDX bar_{this, 0};
    Views::Text protocol_{this, 0};
    Views::Image lock_{this, 0};
};

// What both lists share: the arrows, the header line and the scan cycle.
class ApListBase : public ListClass {
    JQ_CLASS(ApListBase, ListClass)
public:
    using ListClass::ListClass;
    void Mark() override;
    void ReInit() override;

    // Takes the kept results of the holder, or starts a scan.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // A new scan: the list empties and is disabled until GetScanResult.
    virtual void StartScan();
    // Loads the holder's results and answers their number; below 1 the list stays disabled.
    virtual int32_t GetScanResult();

    BUTTON_STORED(XSlot, OnConnectAP)

    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }
    Views::Text* Header(int i) { return &headers_[i]; }

    // A header text and its span.
    struct Column {
        const XStringVariant* text;
        int32_t x1, x2;
    };

protected:
    void SetUp(XRect bounds, XRect prev, XRect next, int32_t items, int32_t interval, const XClass* itemClass,
               const Column (&columns)[4], XColor headerColor);
    // Before the first rows are made.
    virtual void BeforeRows() {}
    // Marks the row as the holder's chosen access point when it is one of the results.
    static void SelectRow(int32_t dataIndex);

    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
    Views::Text headers_[4]{{this, 0}, {this, 0}, {this, 0}, {this, 0}};

private:
    XSlot OnConnectAP_{};
};

class AccessPointList : public ApListBase {
    JQ_CLASS(AccessPointList, ApListBase)
public:
    AccessPointList(XObject* owner, intptr_t arg);
    void Mark() override;

    void StartScan() override;
    int32_t GetScanResult() override;
    // The list's activation: records the row, joins by WPS PIN when a PIN is set, signals.
    void ConnectAP(XObject* item);

    BUTTON_STORED(bool, ProtocolMode)
    XString OnGetPIN() const { return PIN_; }
    void OnSetPIN(XString value) { PIN_ = value; }

protected:
    void BeforeRows() override;

private:
    void MoveArrows(int32_t x);

    bool ProtocolMode_ = false;
    XStringField PIN_{};
};

class RDXAccessPointList : public ApListBase {
    JQ_CLASS(RDXAccessPointList, ApListBase)
public:
    RDXAccessPointList(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    // The list's activation: records the row; an open network is joined at once.
    void ConnectAP(XObject* item);

    int8_t SelectedSecurity = 0;
    XStringField SelectedNetworkName{};
};

} // namespace ListForm
