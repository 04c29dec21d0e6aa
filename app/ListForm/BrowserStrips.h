// The channel browser's strips: a row of up to six tiles standing for channels, inputs or HDMI-CEC
// devices. The set follows the focused tile 300 ms after the focus came to rest (navigation
// mode) or when OK is pressed on it; each tune ends with the browser's banner update.
#pragma once

#include "app/ListForm/ListClass.h"
#include "app/SkinBin/Controls.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

// The strip the browser shows, by the binding's CurrentCBList.
inline constexpr int32_t kCBHistory = 0;
inline constexpr int32_t kCBChannels = 1;
inline constexpr int32_t kCBInputs = 2;
inline constexpr int32_t kCBFavorites1 = 3;
inline constexpr int32_t kCBCecDevices = 4;
inline constexpr int32_t kCBFavorites2 = 5;
inline constexpr int32_t kCBFavorites3 = 6;

class CBListCourier : public ListCourier {
    JQ_CLASS(CBListCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    XStringField LabelText{};
    int32_t SourceType = 0;
    int32_t SourceId = 0;
};

class CBInputListCourier : public CBListCourier {
    JQ_CLASS(CBInputListCourier, CBListCourier)
public:
    using CBListCourier::CBListCourier;
};

class CBChannelListCourier : public CBListCourier {
    JQ_CLASS(CBChannelListCourier, CBListCourier)
public:
    using CBListCourier::CBListCourier;
    uint8_t ShowMinor = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class CBCECListCourier : public CBListCourier {
    JQ_CLASS(CBCECListCourier, CBListCourier)
public:
    using CBListCourier::CBListCourier;
    uint8_t CecAddress = 0;
};

// A tile: the caption (name or channel number) over a second line, with the source's icon.
class CBListItem : public ListItem {
    JQ_CLASS(CBListItem, ListItem)
public:
    CBListItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    XString OnGetLabelText() const { return LabelText_; }
    void OnSetLabelText(XString value);
    int32_t OnGetSourceType() const { return SourceType_; }
    void OnSetSourceType(int32_t value);
    // The icon of a source type; no bitmap for a type without one.
    void UpdateSourceImage(int32_t type);
    int32_t SourceId = 0;

    Views::Image* SourceIcon() { return &icon_; }
    Views::Text* LabelView() { return &label_; }

protected:
    // The courier of class C a tile's GetData fills, with the tile's own fields written into it.
    template <class C> C* FillCourier(XObject* data) {
        C* c = WriteCourier<C>(data);
        c->LabelText = LabelText_.Get();
        c->SourceType = SourceType_;
        c->SourceId = SourceId;
        return c;
    }

private:
    Views::Image icon_{this, 0};
    Views::Text label_{this, 0};
    XStringField LabelText_{};
    int32_t SourceType_{};
};

class CBInputListItem : public CBListItem {
    JQ_CLASS(CBInputListItem, CBListItem)
public:
    using CBListItem::CBListItem;
    XObject* GetData(XObject* data) override;
};

class CBChannelListItem : public CBListItem {
    JQ_CLASS(CBChannelListItem, CBListItem)
public:
    using CBListItem::CBListItem;
    // The caption becomes the channel number.
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    bool ShowMinor = false;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class CBCECListItem : public CBListItem {
    JQ_CLASS(CBCECListItem, CBListItem)
public:
    using CBListItem::CBListItem;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    uint8_t CecAddress = 0;
};

class CBListClass : public ListClass {
    JQ_CLASS(CBListClass, ListClass)
public:
    static constexpr uint32_t kTuneDelayMs = 300;

    CBListClass(XObject* owner, intptr_t arg);
    void Mark() override;
    // Navigation mode tunes on rest, otherwise OK tunes.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // Every tile shares the strip's focus frame.
    void InitializeItems() override;
    XObject* HandleEvent(Core::Event* event) override;
    // A closed strip tunes nothing: its pending tune is dropped.
    void Close() override;

    // Tunes to the focused tile; the base only asks the browser to update its banner.
    virtual void TuneAction(XObject* sender);
    // A focus move in navigation mode: the tune waits for 300 ms of rest.
    void DoFocus(XObject* sender);
    // True when the input lock forbids the source (never for a tuner); in the browser the
    // viewer is told so.
    bool IsInputLock(int32_t sourceId);

    BUTTON_STORED(XSlot, OnUpdateBanner)
    Core::Timer* TuneTimer() { return &timer_; }
    SkinBin::CBFocusFrame* ItemFocusFrame() { return &frame_; }

protected:
    // Takes the current row count and focuses the row of what is on screen.
    void RefreshRows();

private:
    SkinBin::CBFocusFrame frame_{this, 0};
    XSlot OnUpdateBanner_{};
    Core::Timer timer_{this, 0};
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
    bool inKey_ = false; // a key of the viewer's is being handled
};

class CBChannelList : public CBListClass {
    JQ_CLASS(CBChannelList, CBListClass)
public:
    CBChannelList(XObject* owner, intptr_t arg);
    // Loads the guide channels into the binding's table first.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override;
    void TuneAction(XObject* sender) override;
};

class CBInputList : public CBListClass {
    JQ_CLASS(CBInputList, CBListClass)
public:
    CBInputList(XObject* owner, intptr_t arg);
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override;
    void TuneAction(XObject* sender) override;
};

class CBCECList : public CBListClass {
    JQ_CLASS(CBCECList, CBListClass)
public:
    CBCECList(XObject* owner, intptr_t arg);
    // Rebuilds the binding's list of connected devices first.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override;
    void TuneAction(XObject* sender) override;
};

// The source the channel tiles stand for: the main window's source when it is a tuner, else
// the first tuner of the source list.
int32_t TunerSource();

} // namespace ListForm
