// The message bar: the timed notice of the whole system. A message type (0 to 50) decides its
// text, icon, size and place, how long it stays, the keys it takes and what closing it does.
#pragma once

#include "app/NonMenuSystem/Widgets.h"

namespace NonMenuSystem {

// One row of the message types.
struct MessageRow {
    enum class Text : uint8_t { Initial, Fixed, FailReason, GameTime, SleepTimer };
    enum class Icon : uint8_t { Shown, Alert, AlertLeft, Hidden };
    // Where the row's size applies: no size of its own, before or after the text, or centred.
    enum class Size : uint8_t { Default, BeforeText, AfterText, Centred };
    enum class Action : uint8_t { Close, Stays, ThreeDWizard };
    enum class Keys : uint8_t { Base, AnyCloses, Swallow, ExitKeysOnly, ClearOnExit, OnTimerShutdown, Closes, Failure };

    uint8_t type;
    Text text;
    const XStringVariant* sid; // Fixed: the text's string id
    bool indent; // six spaces before the text
    Icon icon;
    Size size;
    int16_t width, height, x, y;
    int32_t timeOut;
    Action action;
    Keys keys;
    bool quickMenuFrame;
};

// Every message type, in type order (row i has type i).
extern const MessageRow kMessageRows[51];

class DirectMessageBar : public WidgetClass {
    JQ_CLASS(DirectMessageBar, WidgetClass)
public:
    DirectMessageBar(XObject* owner, intptr_t arg);
    void Mark() override;
    void ReInit() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;

    uint32_t OnGetMessageType() const { return MessageType_; }
    void OnSetMessageType(uint32_t type);
    XString OnGetMessageInfo() const { return MessageInfo_; }
    // Shows the text and grows the bar to fit it, keeping its centre and its bottom above 536.
    void OnSetMessageInfo(XString text);

    Views::MultilineText* TextView() { return &text_; }
    Views::Image* IconView() { return &icon_; }
    // No text for the situation: the bar shows nothing and is not opened.
    bool Empty() const { return empty_; }

private:
    uint32_t MessageType_{};
    Views::MultilineText text_{this, 0};
    XStringField MessageInfo_{};
    Views::Image icon_{this, 0};
    bool empty_{};
};

} // namespace NonMenuSystem
