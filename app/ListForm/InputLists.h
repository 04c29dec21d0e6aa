// The input lists: the inputs dialog's sources (with their HDMI-CEC devices), the devices of one
// HDMI input, and input labelling (label choices, skip, a label of the viewer's own).
#pragma once

#include "app/ListForm/ListClass.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Forms/Indicator.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace ListForm {

// Key pad length of an input label.
inline constexpr int32_t MAX_INPUT_LABEL_LENGTH = 10;

// Carries one row's values to an InputItem on top of the caption and row index of ListCourier.
// Controls are recycled for other rows, so a field added here also has to be copied in
// InputItem::SetData and GetData, or the control keeps the value of the row it showed before.
class InputCourier : public ListCourier {
    JQ_CLASS(InputCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    void Mark() override;
    uint8_t CecAddress = 0;
    uint8_t IsCec = 0;
    int32_t SourceId = 0;
    XStringField LabelText{};
    // A plain pointer, so the collector learns of the bitmap through Mark.
    Resources::Bitmap* IndexImage = nullptr;
    int32_t SourceType = 0;
};

// Holds numbers and flags beyond what ListCourier has, so it needs no Mark of its own.
class CecInputCourier : public ListCourier {
    JQ_CLASS(CecInputCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsCurrent = 0;
    uint8_t CecAddress = 0;
    int32_t SourceId = 0;
};

class InputLabelingCourier : public ListCourier {
    JQ_CLASS(InputLabelingCourier, ListCourier)
public:
    using ListCourier::ListCourier;
    uint8_t IsSkip = 0;
    int32_t SourceId = 0;
    XStringField LabelText{};
    // Starts at the same 9 as InputLabelingItem::kPresets, the size of the preset table; a change
    // to one calls for the other.
    int32_t LabelNum = 9;
    XStringField CustomLabel{};
};

class InputItem : public ListItem {
    JQ_CLASS(InputItem, ListItem)
public:
    InputItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;
    void OnSetText(XString value) override;

    uint8_t CecAddress = 0;
    bool IsCec = false;
    int32_t SourceId = 0;
    XString OnGetLabelText() const { return LabelText_; }
    void OnSetLabelText(XString value);
    BUTTON_STORED(Resources::Bitmap*, IndexImage)
    int32_t OnGetSourceType() const { return SourceType_; }
    void OnSetSourceType(int32_t value);
    Views::Image* TypeIcon() { return &type_; }
    Views::Image* CecMark() { return &cec_; }

private:
    // The views are members and not separate allocations: they live exactly as long as the row,
    // and so do the pointers that TypeIcon and CecMark hand out.
    Views::Image cec_{this, 0};
    Views::Image arrow_{this, 0};
    Views::Image type_{this, 0};
    Views::Text label_{this, 0};
    XStringField LabelText_{};
    Resources::Bitmap* IndexImage_{};
    int32_t SourceType_{};
};

class CecInputItem : public ListItem {
    JQ_CLASS(CecInputItem, ListItem)
public:
    CecInputItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;

    bool OnGetIsCurrent() const { return IsCurrent_; }
    void OnSetIsCurrent(bool value);
    uint8_t CecAddress = 0;
    int32_t SourceId = 0;

private:
    bool IsCurrent_{};
    Views::Image mark_{this, 0};
};

class InputLabelingItem : public ListItem {
    JQ_CLASS(InputLabelingItem, ListItem)
public:
    // Sizes LabelPresets_ and bounds Preset, so valid preset indices run from 0 to 8.
    static constexpr int32_t kPresets = 9;

    InputLabelingItem(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* SetData(XObject* data) override;
    XObject* GetData(XObject* data) override;
    void Refresh(XObject* sender) override;
    XObject* HandleEvent(Core::Event* event) override;

    // Steps to the next (or previous) label choice and stores it.
    void ChangeLabel(bool forward);
    void SkipSource();

    bool OnGetIsSkip() const { return IsSkip_; }
    void OnSetIsSkip(bool value);
    XString OnGetLabelText() const { return LabelText_; }
    void OnSetLabelText(XString value);
    BUTTON_STORED(XString, CustomLabel)
    BUTTON_STORED(int32_t, LabelOptionIndex)
    BUTTON_STORED(XSlot, FocusMove)
    int32_t SourceId = 0;
    int32_t LabelNum = kPresets;
    // An index outside the table gives a null string instead of reading past the array: Preset(8)
    // is the last entry, Preset(9) and Preset(-1) give null.
    XString Preset(int32_t index) const {
        return index >= 0 && index < kPresets ? LabelPresets_[index].Get() : nullptr;
    }
    Views::Text* LabelView() { return &label_; }

private:
    bool IsSkip_{};
    Views::Rectangle sep_[2]{{this, 0}, {this, 0}};
    Views::Image check_{this, 0};
    XStringField LabelText_{};
    Views::Text label_{this, 0};
    Views::Image right_{this, 0};
    Views::Image left_{this, 0};
    XStringField LabelPresets_[kPresets]{};
    XStringField CustomLabel_{};
    int32_t LabelOptionIndex_{};
    XSlot FocusMove_{};
};

class ExternalInputList : public ListClass {
    JQ_CLASS(ExternalInputList, ListClass)
public:
    ExternalInputList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    // The empty body drops messages sent to this list; the base class handling does not run
    // either.
    void HandleMessage(Structures::Message*) override {}
    int32_t GetItemsNum() override;
    // Zero-based. ListClass::Initialize adds 1 before it scrolls, so returning 2 puts the start on
    // the third row.
    int32_t GetFocusItemIndex() override;
    // Skips disabled rows; with every other row disabled the focus stays.
    Forms::Ctrl* GetScrolledItem(Forms::Ctrl* item, int32_t direction) override;

    void TuneToSource(XObject* sender);
    void ProcessRightKey();
    void RefreshItems(int32_t row);
    bool IsInputLocked = false;
    bool CecListReady = false;
    Core::Timer* TuneTimer() { return &timer_; }

private:
    // The timer is a member, so a pointer from TuneTimer must not outlive the list.
    Core::Timer timer_{this, 0};
};

class CecInputList : public ListClass {
    JQ_CLASS(CecInputList, ListClass)
public:
    CecInputList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    int32_t GetItemsNum() override;
    int32_t GetFocusItemIndex() override;
    // ListClass::Refresh calls this twice: with true before it positions the rows and with false
    // after. The second call has to undo exactly what the first enabled, or rows that are disabled
    // would become selectable.
    void LockDisabledItems(bool enable) override;
    void TuneToSource(XObject* sender);
    Core::Timer* TuneTimer() { return &timer_; }

private:
    int32_t count_{};
    Core::Timer timer_{this, 0};
};

class InputLabelingList : public ListClass {
    JQ_CLASS(InputLabelingList, ListClass)
public:
    InputLabelingList(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void Refresh(XObject* sender) override;
    int32_t GetItemsNum() override;
    // ListClass::Initialize runs this once the data source has its row count and string parameter,
    // but before it scrolls to the starting row.
    void InitializeItems() override;
    void DoChangeLabel(XObject* sender);

private:
    // AddArrows takes arrows by pointer and makes them the list's indicators, so they have to last
    // as long as the list does.
    Forms::ImageIndicator prev_{this, 0};
    Forms::ImageIndicator next_{this, 0};
};

// Fits a list's height to its rows: rowHeight + ItemInterval less per missing row.
void FitHeight(ListClass* list, int32_t rowHeight);

} // namespace ListForm
