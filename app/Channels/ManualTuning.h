// The manual scan of one physical channel: the channel selector, the channels found there and
// the count of new channels and of the whole map.
#pragma once

#include "app/Channels/ChannelDialogs.h"

namespace Channels {

// Owns its views as plain members, so they live exactly as long as the dialog. The public slots
// are the targets the constructor connects to the selector.
class ManualTuningDialog : public ChannelsDialogClass {
    JQ_CLASS(ManualTuningDialog, ChannelsDialogClass)
public:
    ManualTuningDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    void PhysicalChannelChanged(XObject* sender);
    void DoChangeChannelEdit(XObject* sender);
    void SingleScanSlot(XObject* sender);

    int32_t OnGetPhysicalChannel() const { return PhysicalChannel_; }
    void OnSetPhysicalChannel(int32_t value);
    // Asks the wrapper on each call and caches nothing, so the value can differ before and after a
    // scan.
    int32_t OnGetTotalChannelsNum();
    // True from an accepted OK until a scan progress event arrives.
    bool Waiting() const { return waiting_.OnGetVisible(); }

    ChannelSelectItem* Selector() { return &selector_; }
    ListForm::ManualChannelList* List() { return &list_; }
    Views::Text* StatusText() { return &status_; }

private:
    void ShowStatus(int32_t found);
    // Expects the scan progress event itself, which it passes on to the channel table.
    void HandleScanResult(Core::Event* event);
    void SetTexts();

    ListForm::ManualChannelList list_{this, 0};
    Views::Text channelHeading_{this, 0};
    Views::Text newHeading_{this, 0};
    Views::Text status_{this, 0};
    Views::Text typeHeading_{this, 0};
    ChannelSelectItem selector_{this, 0};
    // The channel last handed to the list, which may lag behind the selector until
    // PhysicalChannelChanged runs.
    int32_t PhysicalChannel_{};
    Views::Text numberLabel_{this, 0};
    Views::Text waiting_{this, 0};
};

} // namespace Channels
