// The small screens of factory and service mode: their common base, the mode letter in the top
// right corner, the name and value display, the two message overlays that the factory message
// word drives, the service adjustment menu, and the light-sensor overlay. Their texts are fixed
// English strings: the production line reads them, whatever the menu language.
#pragma once

#include "app/Controls/Primitives.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace FactorySystem {

class FactorySystem;

// The text of one hex digit: "0" to "9", "A" to "F", "X" for anything else.
XString Dec2Hex(int32_t n);
// The colour of a 4-bit colour field of the factory message word (8 to 15: white).
XColor MessageColor(uint32_t index);

// The base: the menu background and a frame, placed at WidgetOrigin, Layer 0x1000; the
// time-out runs out without effect unless a subclass sets OnTimeOut.
class WidgetClass : public Primitives::KeyRoutingForm {
    JQ_CLASS(WidgetClass, Primitives::KeyRoutingForm)
public:
    WidgetClass(XObject* owner, intptr_t arg);
    void Mark() override;
    void OnSetBounds(XRect value) override;
    void Refresh(XObject* sender) override;
    // Closes the form (the time-out slot of the messages and the status check screen).
    void DismissSlot(XObject* sender);

    XPoint OnGetWidgetOrigin() const { return WidgetOrigin_; }
    void OnSetWidgetOrigin(XPoint value) { WidgetOrigin_ = value; }
    FactorySystem* OnGetFactorySystem() const { return FactorySystem_; }
    void OnSetFactorySystem(FactorySystem* value) { FactorySystem_ = value; }
    Views::Rectangle* Background() { return &background_; }

protected:
    // A text view of this form in the medium font, vertically centred.
    static void SetUpText(Views::Text* text, XRect bounds, const char* initial, uint32_t alignH, XColor color);

private:
    Views::Rectangle background_{this, 0};
    Views::Frame frame_{this, 0};
    XPoint WidgetOrigin_{100, 100};
    FactorySystem* FactorySystem_{};
};

// "M" in factory mode, "S" in service mode; never a registered screen.
class ModeIndicator : public WidgetClass {
    JQ_CLASS(ModeIndicator, WidgetClass)
public:
    ModeIndicator(XObject* owner, intptr_t arg);
    void Mark() override;
    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    Views::Text* CaptionText() { return &text_; }

private:
    Views::Text text_{this, 0};
    XStringField Caption_{};
};

// A name and a value, the value in hex and as the eight bits of its low byte.
class ValueDisplay : public WidgetClass {
    JQ_CLASS(ValueDisplay, WidgetClass)
public:
    ValueDisplay(XObject* owner, intptr_t arg);
    void Mark() override;
    XString OnGetFacName() const { return FacName_; }
    void OnSetFacName(XString value);
    int32_t OnGetFacValue() const { return FacValue_; }
    void OnSetFacValue(int32_t value);
    Views::Text* NameText() { return &name_; }
    Views::Text* HexText() { return &hex_; }
    Views::Text* BitText() { return &bits_; }

private:
    Views::Text name_{this, 0};
    Views::Text dataLabel_{this, 0};
    Views::Text bitsLabel_{this, 0};
    Views::Text hex_{this, 0};
    Views::Text bits_{this, 0};
    XStringField FacName_{};
    int32_t FacValue_{52};
};

// A message read from the factory message word: text, time-out, colours, touch-key layer.
class SmallMessage : public WidgetClass {
    JQ_CLASS(SmallMessage, WidgetClass)
public:
    SmallMessage(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    Views::MultilineText* MessageText() { return &text_; }

private:
    Views::MultilineText text_{this, 0};
};

// The same message, larger and centred on the screen.
class LargeMessage : public SmallMessage {
    JQ_CLASS(LargeMessage, SmallMessage)
public:
    LargeMessage(XObject* owner, intptr_t arg);
};

// The service adjustment menu: channel up/down pick the item, volume up/down change it.
class AdjustmentMenu : public ValueDisplay {
    JQ_CLASS(AdjustmentMenu, ValueDisplay)
public:
    struct Item {
        const char* name;
        uint32_t option;
    };
    static constexpr int32_t kItems = 11;
    static constexpr uint32_t kModelIdOption = 0x85000010;
    static const Item* Items(); // kItems rows, in menu order

    AdjustmentMenu(XObject* owner, intptr_t arg);
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void ToggleType(bool next);
    void SetOptionType(uint32_t id);
    void ChangeValue(bool up);
    void FakeInit() {}
    void Init() {}

    int32_t CurrentItem() const { return current_; }
    int32_t ChoiceIndex() const { return choice_; }
    int32_t ChoiceCount() const { return count_; }

private:
    int32_t current_ = 0;
    int32_t choice_ = 0;
    int32_t count_ = 0;
    int32_t max_ = 0, min_ = 0, step_ = 0;
};

// Reads the light sensor every 1.5 s and shows and prints "SEN: " with the reading.
class DetectLightSensor : public SmallMessage {
    JQ_CLASS(DetectLightSensor, SmallMessage)
public:
    DetectLightSensor(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void GetLightSensor(XObject* sender);

    uint16_t OnGetLightSensor() const { return LightSensor_; }
    void OnSetLightSensor(int32_t value);
    Core::Timer* PollTimer() { return &poll_; }

private:
    // A fresh reading; the line says "--" when the sensor could not be read.
    void Read();
    Core::Timer poll_{this, 0};
    uint16_t LightSensor_{};
    bool portOpen_{};
};

} // namespace FactorySystem
