// The factory status screen: model, software versions, panel vendor, ADC calibration, network
// identity, power-on time, test status and streaming device ids, read once when it opens; it
// can print the same rows to the factory serial port. A value that cannot be read shows as
// "--", on screen and on the port, never as a made-up value.
#pragma once

#include "app/FactorySystem/Overlays.h"

namespace FactorySystem {

// Dotted decimal of an IPv4 value whose most significant byte is the first number.
XString GetAddressString(uint32_t v);

class StatusCheck : public WidgetClass {
    JQ_CLASS(StatusCheck, WidgetClass)
public:
    static constexpr int32_t kTexts = 37; // the rows' labels and values, in form order

    StatusCheck(XObject* owner, intptr_t arg);
    void Mark() override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void PrintStatusResults();

    Views::Text* Row(int32_t index) { return index >= 0 && index < kTexts ? &texts_[index] : nullptr; }
    XString RowText(int32_t index);

private:
    void SetRow(int32_t index, XString value);
    Views::Text title_{this, 0};
    Views::Text texts_[kTexts]{{this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0}, {this, 0},
                               {this, 0}, {this, 0}};
};

} // namespace FactorySystem
