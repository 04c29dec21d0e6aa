/*
 * Turns an OK press into a join request: each dialog points its OK slot at its own ConnectAp,
 * which packs the request and passes it to the network holder. EntryDialog owns the entry row and
 * EntryValue_, the string that is sent, which can differ from the text on screen. A generated PIN
 * is written there directly, while typed text arrives as a message from the key pad, so
 * PinEnterDialog stays registered with the message agent from Initialize to Close. Without a
 * holder no request goes out.
 */
#include "app/Network/WpsDialogs.h"

#include <cstdio>

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Resources/Strings.h"
#include "app/Resources/Colors.h"
#include "app/Common/Constants.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/Common.h"
#include "app/Network/Security.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/NetworkSetup.h"
#include "app/Common/Structures.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::WPSPBCDialog, "Network::WPSPBCDialog")
JQ_CLASS_TABLE(Network::EntryDialog, "Network::EntryDialog")
JQ_CLASS_TABLE(Network::WPSGeneratePinDialog, "Network::WPSGeneratePinDialog")
JQ_CLASS_TABLE(Network::PinEnterDialog, "Network::PinEnterDialog")

namespace Network {

namespace {

XString Sid(const XStringVariant& id) {
    return JqGetVariantOfString(&id);
}

// With no holder the request is dropped, and the caller gets no sign of it.
void Join(Structures::WPS_Connection* c) {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->WPS_Join(c);
}

// The text slots run opposite to the parameters: the network name goes in slot 0 and the PIN in
// slot 1. Mode is 1 for a PIN this set made and 0 for the router's own.
Structures::WPS_Connection* PinJoin(XString pin, XString ssid, bool enroll) {
    auto* c = JqNew<Structures::WPS_Connection>();
    c->Word = 0; // not the push button
    c->Texts[0] = ssid;
    c->Texts[1] = pin;
    c->Mode = enroll ? 1 : 0;
    return c;
}

} // namespace

XString PinText(uint32_t pin) {
    char digits[16];
    // Pads with zeros, so 1234567 becomes "01234567". Eight is a minimum width: a larger number is
    // printed in full, and the longest 32-bit value, ten digits plus the terminator, still fits
    // the buffer.
    std::snprintf(digits, sizeof digits, "%08u", pin);
    return JqNewStringAnsi(digits);
}

// ---------------------------------------------------------------------------------------------
// WPSPBCDialog

WPSPBCDialog::WPSPBCDialog(XObject* owner, intptr_t arg) : NetworkConfirmDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 430, 330));
    OnSetCaption(Sid(Strings::SID_WPS_PBC_TITLE));
    WarningText()->OnSetBounds(JqNewRect(53, 81, 380, 240));
    OnSetWarningInfo(Sid(Strings::SID_WPS_PBC_WARNING));
    OnSetOnYesSlot(JqSlot<&WPSPBCDialog::ConnectAp>(this));
}

void WPSPBCDialog::ConnectAp(XObject*) {
    auto* c = JqNew<Structures::WPS_Connection>();
    // This one field selects the push-button method; no name or PIN is filled in.
    c->Word = 1; // push button, nothing else
    Join(c);
}

// ---------------------------------------------------------------------------------------------
// EntryDialog

EntryDialog::EntryDialog(XObject* owner, intptr_t arg) : NetworkConfirmDialog(owner, arg) {
    // The row is created without positions here. Each derived constructor sets them through
    // PlaceEntry once it knows its own layout.
    Add(&entryBorder_, 0);
    Add(&entryText_, 0);
    Add(&entryLabel_, 0);
    Add(&action_, 0);
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::EPGListFont);
    entryBorder_.OnSetWidth(4);
    entryBorder_.OnSetColor(Colors::Black);
    entryText_.OnSetFont(font);
    entryText_.OnSetColor(Colors::White);
    entryText_.OnSetAlignV(1);
    entryLabel_.OnSetFont(font);
    entryLabel_.OnSetColor(Colors::StandardTextColor);
    entryLabel_.OnSetAlignV(1);
    entryLabel_.OnSetAutoSize(true);
    entryLabel_.OnSetString(Sid(Strings::SID_WPS_PIN_LABEL));
    action_.OnSetNonfocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonNonfocus));
    action_.OnSetFocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonFocus));
    // The first focus goes to the action button rather than OK, since an entry is normally made
    // before it is sent.
    OnSetFocus(&action_);
}

// The row controls are members, not separate allocations, so they are marked here before the base
// marks its own.
void EntryDialog::Mark() {
    JqMarkObject(&action_);
    JqMarkObject(&entryBorder_);
    JqMarkObject(&entryText_);
    JqMarkObject(&entryLabel_);
    NetworkConfirmDialog::Mark();
}

void EntryDialog::PlaceEntry(XRect label, XRect text, XRect border, XRect action) {
    entryLabel_.OnSetBounds(label);
    entryLabel_.AdjustBounds();
    entryText_.OnSetBounds(text);
    entryBorder_.OnSetBounds(border);
    action_.OnSetBounds(action);
}

// The base runs first because the row is placed from the OK button's position after that refresh.
// With OK at 305, label and action button go to 255, the field to 253 and the frame to 249, the
// same heights PinEnterDialog starts with.
void EntryDialog::Refresh(XObject* sender) {
    NetworkConfirmDialog::Refresh(sender);
    const int32_t top = OkButton()->OnGetBounds().Y1 - 50;
    // Changes the vertical position alone; left edge and size stay as PlaceEntry set them. The
    // parameter is generic because text, border and button are different types.
    auto moveTo = [](auto& v, int32_t y) {
        v.OnSetBounds(JqSetRectOrigin(v.OnGetBounds(), XPoint{v.OnGetBounds().X1, y}));
    };
    moveTo(entryLabel_, top);
    moveTo(action_, top);
    moveTo(entryText_, top - 2);
    moveTo(entryBorder_, top - 6);
}

// ---------------------------------------------------------------------------------------------
// WPSGeneratePinDialog

WPSGeneratePinDialog::WPSGeneratePinDialog(XObject* owner, intptr_t arg) : EntryDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 510, 380));
    OnSetCaption(Sid(Strings::SID_WPS_PIN_ENROLL_TITLE));
    WarningText()->OnSetBounds(JqNewRect(53, 81, 460, 240));
    OnSetWarningInfo(Sid(Strings::SID_WPS_ENROLL_WARNING));
    OnSetOnYesSlot(JqSlot<&WPSGeneratePinDialog::ConnectAp>(this));
    // The frame reaches 4 beyond the field at the top, right and bottom, equal to the border
    // width, and 10 at the left, which leaves a gap before the first digit.
    PlaceEntry(JqNewRect(34, 221, 66, 245), JqNewRect(92, 219, 241, 249), JqNewRect(82, 215, 245, 253),
               JqNewRect(266, 221, 376, 248));
    ActionButton()->OnSetText(Sid(Strings::SID_WPS_GENERATE));
    ActionButton()->OnSetOnActivate(JqSlot<&WPSGeneratePinDialog::GeneratePin>(this));
    // OK before Generate joins with a PIN of this set's own making too, never a built-in one.
    GeneratePin(this);
}

void WPSGeneratePinDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EntryDialog::Initialize(param);
    // Without a parameter, or with data of another type, the network name is left as it was.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr)
        OnSetNetworkName(p->Text);
}

// Stores and shows the same string, so the PIN the viewer reads off the screen is the one
// ConnectAp sends. Without a holder the earlier entry stays.
void WPSGeneratePinDialog::GeneratePin(XObject*) {
    SkinBin::NetworkSetup* holder = Holder();
    if (!holder)
        return;
    EntryValue_ = PinText(uint32_t(holder->WPS_GeneratePin()));
    EntryText()->OnSetString(EntryValue_);
}

void WPSGeneratePinDialog::ConnectAp(XObject*) {
    // An empty entry sends nothing; that can happen when no holder was there to make a PIN.
    if (JqGetStringLength(EntryValue_) == 0)
        return;
    Join(PinJoin(EntryValue_, OnGetNetworkName(), true));
}

// ---------------------------------------------------------------------------------------------
// PinEnterDialog

PinEnterDialog::PinEnterDialog(XObject* owner, intptr_t arg) : EntryDialog(owner, arg) {
    OnSetBounds(JqNewRect(0, 0, 490, 310));
    // A provisional title: Initialize replaces it in either mode.
    OnSetCaption(Sid(Strings::SID_WPS_PIN_ENROLL_TITLE));
    WarningText()->OnSetBounds(JqNewRect(53, 81, 460, 140));
    OnSetOnYesSlot(JqSlot<&PinEnterDialog::ConnectAp>(this));
    PlaceEntry(JqNewRect(34, 255, 66, 279), JqNewRect(92, 253, 241, 283), JqNewRect(82, 249, 245, 287),
               JqNewRect(266, 255, 376, 282));
    // The warning texts of every language name the button "KB".
    ActionButton()->OnSetText(Sid(Strings::SID_WPS_KEYBOARD));
    ActionButton()->OnSetOnActivate(JqSlot<&PinEnterDialog::ShowKeyboard>(this));
}

void PinEnterDialog::Initialize(Primitives::KeyRoutingParameter* param) {
    EntryDialog::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    // The mode must be read before the texts below are chosen. Without usable data it keeps its
    // default of 1, the router's PIN.
    if (auto* p = param ? JqCast<SkinBin::UserRefInt>(param->Data) : nullptr) {
        PinDialogMode = p->Value;
        OnSetNetworkName(p->Text);
    }
    if (PinDialogMode == 1) {
        OnSetCaption(Sid(Strings::SID_WPS_PIN_REGISTER_TITLE));
        OnSetWarningInfo(Sid(Strings::SID_WPS_REGISTER_WARNING));
    } else {
        OnSetCaption(Sid(Strings::SID_WIFI_SETUP));
        // A missing name becomes an empty string so that it can be joined to the warning. For a
        // network called "Home" the text ends in "Home.".
        XString name = OnGetNetworkName() ? OnGetNetworkName() : JqNewString(u"");
        OnSetWarningInfo(JqConcatStringChar(JqConcatString(Sid(Strings::SID_WIFI_KEY_WARNING), name), u'.'));
    }
}

void PinEnterDialog::Close() {
    // Unregisters before the base closes, so that text from the key pad cannot reach a dialog that
    // is closing.
    MainApp::TheMessageAgent()->UnRegister(this);
    EntryDialog::Close();
}

// Opens the key pad empty with the same length limit for a PIN and a key. The typed text is not
// returned here but comes later through HandleMessage.
void PinEnterDialog::ShowKeyboard(XObject*) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Flag = 1;
    p->Value = kMaxKeyEntry;
    p->Text = JqNewString(u"");
    p->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, p);
    s->PrevClass = JqGetClass();
    nms->ChangeState(s);
}

void PinEnterDialog::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return;
    // Takes the focus back from the key pad first, whether or not the message holds a string.
    if (NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem())
        nms->OnSetFocus(this);
    if (auto* text = JqCast<Structures::RefString>(message->MessageData))
        UpdateLabel(text->Value.Get());
}

// The typed text is kept in EntryValue_ alone; the field receives only the mask, so it cannot
// serve as the source for sending.
void PinEnterDialog::UpdateLabel(XString text) {
    EntryValue_ = text;
    EntryText()->OnSetString(Asterisks(JqGetStringLength(text)));
}

void PinEnterDialog::ConnectAp(XObject*) {
    if (JqGetStringLength(EntryValue_) == 0)
        return;
    // Mode 1 sends the entry as a WPS PIN without enrolling. Any other mode sends it as the key of
    // an ordinary join, with the security method left open as Any.
    if (PinDialogMode == 1) {
        Join(PinJoin(EntryValue_, OnGetNetworkName(), false));
    } else if (SkinBin::NetworkSetup* holder = Holder()) {
        holder->WLAN_JoinNetwork(NewConnection(OnGetNetworkName(), EntryValue_, Method::Any, false));
    }
    // The key or PIN is not kept once sent.
    EntryValue_ = nullptr;
}

} // namespace Network
