// The channel entry: the small panel in the top-left corner through which the viewer types a
// channel number (major, dash, minor) or steps with the channel keys. The first channel key
// tunes at once; keys within the next 1500 ms are ignored, then a surf mode moves only the
// shown number and the set tunes 1500 ms after the last key.
#pragma once

#include "app/Controls/ButtonSpinner.h"
#include "app/NonMenuSystem/Widgets.h"
#include "kit/units/Core/Timer.h"

namespace NonMenuSystem {

// The number field: each of the major and minor numbers keeps its last three digits, without
// leading zeros.
class ChannelNumberEdit : public ::Button::TextEdit {
    JQ_CLASS(ChannelNumberEdit, ::Button::TextEdit)
public:
    ChannelNumberEdit(XObject* owner, intptr_t arg);

    XObject* HandleEvent(Core::Event* event) override;
    XString HandleNumber(XString text) override;

    BUTTON_STORED(bool, NeedClearNumber)
    BUTTON_STORED(int32_t, LargeLength)

private:
    bool NeedClearNumber_{};
    int32_t LargeLength_{9};
};

class ChannelEntry : public WidgetClass {
    JQ_CLASS(ChannelEntry, WidgetClass)
public:
    static constexpr int32_t kSurfMs = 1500;
    static constexpr int32_t kChannelOption = int32_t(0x8300000D);

    ChannelEntry(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    XObject* HandleEvent(Core::Event* event) override;

    void ChannelChange(bool up);
    void TuneChannel(XObject* sender);
    void FindChannel(int32_t major);
    void TuneChannelAndExit(XObject* sender);
    void OnTextChanged(XObject* sender);
    void EnterSurfMode(XObject* sender);
    void ExitSurfMode(XObject* sender);
    void ExitSurfModeAndExit(XObject* sender);
    void SurfTuneChannel(XObject* sender);
    void UpdateSourceImage(int32_t sourceType);

    bool Typing() const { return typing_; }
    bool SurfWait() const { return surfWait_; }
    bool SurfMode() const { return surfMode_; }
    int32_t ChannelCount() const { return count_; }
    int32_t ChannelIndex() const { return index_; }

    // A tune or search was started and not answered yet: the channel keys are ignored.
    bool Tuned = false;

    ChannelNumberEdit number{this, 0};
    Views::Image sourceIcon{this, 0};
    Views::Text sourceText{this, 0};
    Core::Timer surfTimer{this, 0};

private:
    // Gives the surf timer its action and starts it from now.
    void StartSurfTimer(XSlot action);
    bool IsOpen() const { return OwnerGroup() != nullptr; }

    bool typing_{};
    bool surfWait_{};
    bool surfMode_{};
    int32_t count_{};
    int32_t index_{};
};

} // namespace NonMenuSystem
