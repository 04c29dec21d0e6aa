// The overlay and dialog subsystem. For now: the subsystem itself (it takes the states handed
// to it and opens its own forms, and takes no events), the widget base with its preset origin,
// the message bar and the help bar.
#pragma once

#include "app/SubSystem.h"
#include "kit/runtime/jq.h"

namespace NonMenuSystem {

class NonMenuSystem : public SubSystem::SubSystemClass {
    JQ_CLASS(NonMenuSystem, SubSystem::SubSystemClass)
public:
    using SubSystemClass::SubSystemClass;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    Primitives::KeyRoutingForm* ChangeState(SubSystem::State* state) override;
    // Channel up and down (keys 36, 37) step the channel ring through the binding; the
    // channel entry overlay that shows the step comes with the overlays.
    XObject* HandleEvent(Core::Event* event) override;
};

class WidgetClass : public Primitives::KeyRoutingForm {
    JQ_CLASS(WidgetClass, Primitives::KeyRoutingForm)
public:
    WidgetClass(XObject* owner, intptr_t arg);

    XPoint OnGetPresetOrigin() const { return PresetOrigin_; }
    void OnSetPresetOrigin(XPoint p) { PresetOrigin_ = p; }

private:
    XPoint PresetOrigin_{-1, -1};
};

class DirectMessageBar : public WidgetClass {
    JQ_CLASS(DirectMessageBar, WidgetClass)
public:
    DirectMessageBar(XObject* owner, intptr_t arg);

    int32_t OnGetMessageType() const { return MessageType_; }
    void OnSetMessageType(int32_t type);

private:
    int32_t MessageType_{};
};

class HelpBar : public WidgetClass {
    JQ_CLASS(HelpBar, WidgetClass)
public:
    HelpBar(XObject* owner, intptr_t arg);

    void UpdateHelp();
    uint32_t HelpMask{};
    XStringField HelpText{};
};

} // namespace NonMenuSystem
