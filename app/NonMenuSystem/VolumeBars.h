// The volume and mute bars of the remote's volume and mute keys: the TV's own volume slider and
// mute toggle, and the amplifier's variants shown when an HDMI-CEC amplifier has the sound.
#pragma once

#include "app/NonMenuSystem/Widgets.h"
#include "app/SkinBin/Controls.h"

namespace NonMenuSystem {

class VolumeMuteBar : public RDXWidgetClass {
    JQ_CLASS(VolumeMuteBar, RDXWidgetClass)
public:
    VolumeMuteBar(XObject* owner, intptr_t arg);
    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;

    int32_t OnGetOptionType() const { return OptionType_; }
    // Stores the id; the bars then load the option's current state.
    virtual void OnSetOptionType(int32_t id) { OptionType_ = id; }

protected:
    // Hands a key to the controller (which replaces this bar); false without one.
    bool PassToController(Core::Event* event);
    // Places the icon and the caption side by side from the left; the caption's right edge.
    int32_t LayoutRow(Views::Image* icon, int32_t iconLeft, int32_t captionWidth);

private:
    int32_t OptionType_{};
};

class CommonVolumeBar : public VolumeMuteBar {
    JQ_CLASS(CommonVolumeBar, VolumeMuteBar)
public:
    CommonVolumeBar(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;
    void OnSetOptionType(int32_t id) override;

    void DoVolumeChanged(XObject* sender);

    SkinBin::ProgressRDX slider{this, 0};
    Views::Text value{this, 0};
    Views::Image icon{this, 0};
};

// The choice state the two mute bars share: the index of the option's current choice and the
// number of choices.
struct MuteChoice {
    // Reads the option's current choice; its courier text, or null.
    XString Load(int32_t optionId, XObject* sender);
    // The next choice, 0 after the last (and 0 with fewer than two choices).
    int32_t Next() const { return index >= num - 1 ? 0 : index + 1; }
    int32_t index = 0;
    int32_t num = 0;
};

#define TV_MUTE_BAR(Class)                                                                                   \
    class Class : public VolumeMuteBar {                                                                     \
        JQ_CLASS(Class, VolumeMuteBar)                                                                       \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg);                                                                 \
        void Mark() override;                                                                                \
        XObject* HandleEvent(Core::Event* event) override;                                                   \
        void Refresh(XObject* sender) override;                                                              \
        void OnSetOptionType(int32_t id) override;                                                           \
        void ToggleMute();                                                                                   \
        int32_t OnGetMuteIndex() const { return mute_.index; }                                               \
        void OnSetMuteIndex(int32_t value) { mute_.index = value; }                                          \
        int32_t ChoiceCount() const { return mute_.num; }                                                    \
        Views::Image image{this, 0};                                                                         \
                                                                                                             \
    private:                                                                                                 \
        MuteChoice mute_{};                                                                                  \
    };
TV_MUTE_BAR(CommonMuteBar)
TV_MUTE_BAR(AmplifierMuteBar)
#undef TV_MUTE_BAR

class AmplifierVolumeBar : public VolumeMuteBar {
    JQ_CLASS(AmplifierVolumeBar, VolumeMuteBar)
public:
    AmplifierVolumeBar(XObject* owner, intptr_t arg);
    void Mark() override;
    XObject* HandleEvent(Core::Event* event) override;
    void Refresh(XObject* sender) override;

    Views::Image icon{this, 0};
    Views::Image direction{this, 0};
};

} // namespace NonMenuSystem
