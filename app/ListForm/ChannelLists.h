// The channel lists over the binding's channel table: the table after a scan (master), skip and
// label editing (option), parental locks (lock) and the services of one physical channel during
// manual tuning (manual). Each has its row, its courier and its getter.
#pragma once

#include "app/ListForm/ListClass.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

// Key pad length of a channel label.
inline constexpr int32_t MAX_CHANNEL_LABEL_LENGTH = 12;

class ChannelCourier : public ListCourier {
    JQ_CLASS(ChannelCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsDigital = 0;
    uint8_t IsSkip = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t PhysicalChNum = 0;
};

class ChannelOptionCourier : public ListCourier {
    JQ_CLASS(ChannelOptionCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsDigital = 0;
    uint8_t IsEnabled = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class ChannelLockCourier : public ListCourier {
    JQ_CLASS(ChannelLockCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsDigital = 0;
    uint8_t IsLocked = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};

class ManualChannelCourier : public ListCourier {
    JQ_CLASS(ManualChannelCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsScaned = 0;
    uint8_t IsNew = 0;
    uint8_t IsDigital = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t SignalStrength = 0;
};

// What every channel row has: its channel numbers and the digital/analog icon.
class ChannelRowBase : public ListItem {
    JQ_CLASS(ChannelRowBase, ListItem)
public:
    ChannelRowBase(XObject* owner, intptr_t arg);
    void Mark() override;
    int32_t Major = 0;
    int32_t Minor = 0;
    bool OnGetIsDigital() const { return IsDigital_; }
    // Swaps the icon between DTV and ATV.
    void OnSetIsDigital(bool value);

protected:
    // The caption becomes the channel number of the row's numbers.
    void ShowNumber(bool digital, int32_t major, int32_t minor);
    // A separator at x, created hidden and kept hidden.
    void AddSeparator(Views::Rectangle* r, int32_t x);
    Views::Image icon_{this, 0};

private:
    bool IsDigital_{};
};

class ChannelItem : public ChannelRowBase {
    JQ_CLASS(ChannelItem, ChannelRowBase)
public:
    ChannelItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool OnGetIsSkip() const { return IsSkip_; }
    void OnSetIsSkip(bool value);
    int32_t OnGetPhysicalChNum() const { return PhysicalChNum_; }
    void OnSetPhysicalChNum(int32_t value);
    Views::Text* SkipText() { return &skip_; }
    Views::Text* PhysicalText() { return &physical_; }

private:
    bool IsSkip_{};
    int32_t PhysicalChNum_{2};
    Views::Text skip_{this, 0};
    Views::Text physical_{this, 0};
    Views::Rectangle sep_[3]{{this, 0}, {this, 0}, {this, 0}};
};

class ChannelOptionItem : public ChannelRowBase {
    JQ_CLASS(ChannelOptionItem, ChannelRowBase)
public:
    ChannelOptionItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;
    // Red toggles the channel in the ring.
    XObject* HandleEvent(Core::Event* event) override;

    // Toggles the row's channel in the ring; the row and the table follow only when the binding
    // took the change.
    void EnableChannel();
    bool OnGetIsEnabled() const { return IsEnabled_; }
    void OnSetIsEnabled(bool value);
    XString OnGetChannelLabel() const { return ChannelLabel_; }
    void OnSetChannelLabel(XString value);
    BUTTON_STORED(XSlot, FocusMove)
    Views::Image* CheckImage() { return &check_; }

private:
    bool IsEnabled_{};
    XStringField ChannelLabel_{};
    XSlot FocusMove_{};
    Views::Text label_{this, 0};
    Views::Image check_{this, 0};
    Views::Rectangle sep_[3]{{this, 0}, {this, 0}, {this, 0}};
};

class ChannelLockItem : public ChannelRowBase {
    JQ_CLASS(ChannelLockItem, ChannelRowBase)
public:
    ChannelLockItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool OnGetIsLocked() const { return IsLocked_; }
    void OnSetIsLocked(bool value);
    XString OnGetChannelLabel() const { return ChannelLabel_; }
    void OnSetChannelLabel(XString value);
    Views::Image* LockView() { return &lock_; }

private:
    bool IsLocked_{};
    XStringField ChannelLabel_{};
    Views::Text label_{this, 0};
    Views::Image lock_{this, 0};
    Views::Rectangle sep_[2]{{this, 0}, {this, 0}};
};

class ManualChannelItem : public ChannelRowBase {
    JQ_CLASS(ManualChannelItem, ChannelRowBase)
public:
    ManualChannelItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool OnGetIsScaned() const { return IsScaned_; }
    void OnSetIsScaned(bool value);
    bool OnGetIsNew() const { return IsNew_; }
    void OnSetIsNew(bool value);
    int32_t OnGetSignalStrength() const { return SignalStrength_; }
    // Frame 0 for no signal, 1 to 5 in steps of 20.
    void OnSetSignalStrength(int32_t value);
    XString OnGetChName() const { return ChName_; }
    void OnSetChName(XString value);
    Views::ImageList* SignalBars() { return &bars_; }
    Views::Text* NewMark() { return &new_; }

private:
    bool IsScaned_{};
    bool IsNew_{};
    int32_t SignalStrength_{};
    XStringField ChName_{};
    Views::Text new_{this, 0};
    Views::Text name_{this, 0};
    Views::ImageList bars_{this, 0};
};

// The lists' shared frame: arrows at the right edge, the page keys, the table's row count.
class ChannelListBase : public ListClass {
    JQ_CLASS(ChannelListBase, ListClass)
public:
    ChannelListBase(XObject* owner, intptr_t arg);
    void Mark() override;
    void Refresh(XObject* sender) override;
    // Reloads the table from the channel ring and answers its count.
    int32_t GetItemsNum() override;

    Forms::ImageIndicator* PrevArrow() { return &prev_; }
    Forms::ImageIndicator* NextArrow() { return &next_; }

protected:
    // The preview timer's restart and its tune (master and option lists).
    void RestartPreview();
    void TunePreview();
    Core::Timer* PreviewTimer() { return &timer_; }
    void ArmPreview(XSlot trigger);

private:
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
    Core::Timer timer_{this, 0};
};

class MasterChannelList : public ChannelListBase {
    JQ_CLASS(MasterChannelList, ChannelListBase)
public:
    MasterChannelList(XObject* owner, intptr_t arg);
    // OK on a row signals the owner's OnExit.
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void DoFocus(XObject* sender);
    void TuneToChannel(XObject* sender);
    Core::Timer* Timer() { return PreviewTimer(); }
};

class ChannelOptionList : public ChannelListBase {
    JQ_CLASS(ChannelOptionList, ChannelListBase)
public:
    ChannelOptionList(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    int32_t GetFocusItemIndex() override;
    void InitializeItems() override;

    void DoFocus(XObject* sender);
    void TuneToChannel(XObject* sender);
    // OK: the key pad for the row's label.
    void DoChangeLabel(XObject* sender);
    // Every channel into (or out of) the ring.
    void EnableAllChannels(bool enable);
    Core::Timer* Timer() { return PreviewTimer(); }
};

class ChannelLockList : public ChannelListBase {
    JQ_CLASS(ChannelLockList, ChannelListBase)
public:
    ChannelLockList(XObject* owner, intptr_t arg);
    void DoChannelLock(XObject* sender);
    void LockAllChannels(bool lock);
};

class ManualChannelList : public ChannelListBase {
    JQ_CLASS(ManualChannelList, ChannelListBase)
public:
    ManualChannelList(XObject* owner, intptr_t arg);
    int32_t OnGetPhysicalChannel() const { return PhysicalChannel_; }
    // Loads and shows the services of the physical channel.
    void OnSetPhysicalChannel(int32_t value);
    // Shows the table as the scan left it.
    void LoadScanedChannels();

private:
    void ShowCount(int32_t count);
    int32_t PhysicalChannel_{};
};

} // namespace ListForm
