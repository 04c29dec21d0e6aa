// The channel browser: a strip near the bottom of the screen in which the viewer scrolls one of
// the enabled channel-browser lists (history, channels, inputs, HDMI-CEC devices, favourites)
// under a header with the current input, channel and picture format. Up and Down switch lists.
#pragma once

#include "app/ListForm/BrowserStrips.h"
#include "app/NonMenuSystem/Widgets.h"

namespace NonMenuSystem {

class ChBrowserDialog : public RDXWidgetClass {
    JQ_CLASS(ChBrowserDialog, RDXWidgetClass)
public:
    static constexpr int32_t kListOption = int32_t(0x84000012);
    static constexpr int32_t kListTypes = 7;

    ChBrowserDialog(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // Places the header's texts after the caption and the list name, as wide as they are.
    void LayOutHeader(XObject* sender);

    void CreateCBList(Primitives::KeyRoutingParameter* param);
    void ToggleCBList(bool forward);
    void UpdateBanner(XObject* sender);
    void HandleAcquiredEvent(Core::Event* event);
    void UpdateSourceImage(int32_t sourceType);

    // The list class of a list type; a type outside the table shows the history (type 0).
    static const XClass* ListClassFor(int32_t type);

    ListForm::CBListClass* CurrentList() const { return list_; }
    int32_t ListPosition() const { return position_; }
    int32_t ListType() const { return type_; }
    int32_t ListCount() const { return count_; }

    Views::Text listName{this, 0};
    Views::Image sourceIcon{this, 0};
    Views::Text sourceText{this, 0};
    Views::Text channelNumber{this, 0};
    Views::Text channelLabel{this, 0};
    Views::Text resolution{this, 0};

private:
    // Count, current type and position of the list option, and its label as the list name.
    void ReadListOption();

    bool ready_{};
    ListForm::CBListClass* list_{};
    int32_t position_{};
    int32_t type_{};
    int32_t count_{};
};

} // namespace NonMenuSystem
