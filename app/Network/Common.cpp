/*
 * Gives the network screens their shared helpers: messages to other screens, control styling and
 * access to the option database. ReadOption turns a stored value into a choice index and
 * WriteOption turns a choice index into a stored value; both end by fetching that choice's label.
 * They work on the object FindOption returns, whose Value and Index carry the state from one step
 * to the next.
 */
#include "app/Network/Common.h"

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainApp.h"
#include "app/Controls/Button.h"
#include "app/Resources/Colors.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/OptionDatabase/OptionData.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace Network {

void ShowWaitingCircle(int32_t value) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_SHOW_WAITING_CIRCLE;
    m->MessageParam = value;
    MainApp::TheMessageAgent()->Dispatch(m, &NonMenuSystem::NonMenuSystem::JqClass);
}

void PassOnStandby(Core::Event* event) {
    MainApp::TheMessageAgent()->Send(Constants::MSG_EVENT_CACHED, &MainApp::Standby::JqClass, event);
}

void SetGreyed(::Button::ButtonClass* control, bool greyed) {
    control->OnSetEnabled(!greyed);
    control->OnSetIsDisabled(greyed);
}

void LayOutNoticeBox(Core::Group* box, Views::Rectangle* fill, Views::Border* border, Views::Text* text,
                     XPoint size, XColor colour) {
    // The text is added last so that it lies over the fill and the border. Its bounds are not set
    // here, so they are left to the caller.
    box->Add(fill, 0);
    box->Add(border, 0);
    box->Add(text, 0);
    const XRect all = JqNewRect(0, 0, size.X, size.Y);
    box->OnSetBounds(all);
    fill->OnSetBounds(all);
    fill->OnSetColor(colour);
    border->OnSetBounds(all);
    border->OnSetWidth(1);
    border->OnSetColor(Colors::DefaultTextColor);
}

namespace {

XString ChoiceLabel(OptionDatabase::OptionDataClass* option, XObject* sender) {
    // GetData runs before Courier is read for the label. If Courier is not an OptionCourier, the
    // label is null.
    option->GetData(sender);
    auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
    return courier ? courier->Text.Get() : nullptr;
}

} // namespace

bool ReadOption(int32_t id, XObject* sender, XRef ref, OptionChoice& out) {
    OptionDatabase::OptionDataClass* option = id ? OptionDatabase::FindOption(id) : nullptr;
    // Id 0 and an unknown id return false and leave out as it was.
    if (!option)
        return false;
    option->Initialize(sender);
    out.count = option->OnGetNum();
    if (!ref.Object)
        ref = option->OnGetRefValue();
    // Without a property of its own either, the option is converted from the Value it already
    // holds.
    if (ref.Object)
        option->Value = JqOnGetInt32(ref);
    option->Val2Id(sender);
    out.index = option->Index;
    out.text = ChoiceLabel(option, sender);
    return true;
}

bool WriteOption(int32_t id, XObject* sender, XRef ref, int32_t index, OptionChoice& out) {
    OptionDatabase::OptionDataClass* option = id ? OptionDatabase::FindOption(id) : nullptr;
    if (!option)
        return false;
    out.count = option->OnGetNum();
    // Id2Value works from Index, so Index is set before it and Value is stored after it.
    option->Index = index;
    option->Id2Value(sender);
    if (!ref.Object)
        ref = option->OnGetRefValue();
    if (ref.Object)
        JqOnSetInt32(ref, option->Value);
    out.index = index;
    out.text = ChoiceLabel(option, sender);
    return true;
}

XString Asterisks(int32_t count) {
    XString s = JqNewString(u"");
    for (int32_t i = 0; i < count; ++i)
        s = JqConcatStringChar(s, u'*');
    return s;
}

} // namespace Network
