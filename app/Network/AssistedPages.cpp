#include "app/Network/AssistedPages.h"

#include "app/Screens/Agent.h"
#include "app/Resources/Bitmaps.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/ApListPages.h"
#include "app/Network/Common.h"
#include "app/Network/EasySetup.h"
#include "app/Network/EntryMenus.h"
#include "app/Network/ErrorPages.h"
#include "app/Network/WirelessAdvanced.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/NetworkSetup.h"
#include "app/Resources/Strings.h"
#include "app/Common/Structures.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Bitmap.h"

JQ_CLASS_TABLE(Network::CheckNoEncryption, "Network::CheckNoEncryption")
JQ_CLASS_TABLE(Network::AssistedSetup_ApInfo, "Network::AssistedSetup_ApInfo")
JQ_CLASS_TABLE(Network::ManualSetup_ApInfo, "Network::ManualSetup_ApInfo")

namespace Network {

namespace {

constexpr int32_t kYesNoOption = 0x03000017;
constexpr int32_t kJoinTimeOut = 36000;

XString EnterBackHelp() {
    return JqConcatString(JqConcatStringChar(Text(Strings::SID_ENTER), u','), Text(Strings::SID_BACK));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CheckNoEncryption

CheckNoEncryption::CheckNoEncryption(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&button_, 0);
    // Wide enough for the question in two lines of the set's font, above the button (the French
    // first line is the longest).
    OnSetBounds(JqNewRect(0, 0, 580, 140));
    OnSetLayer(0x80);
    OnSetTimeOutValue(kIdleTimeOut);
    OnSetOnTimeOut(JqSlot<&CheckNoEncryption::EnterPrevState>(this));
    OnSetCaption(Text(Strings::SID_MANUAL_SETUP));
    OnSetInfo(Text(Strings::SID_WIFI_NO_ENCRYPTION_CONFIRM));
    SetHelp({&Strings::SID_EDIT, &Strings::SID_ENTER, &Strings::SID_BACK}, Help::SelectEnterBack);
    button_.OnSetBounds(JqNewRect(130, 93, 450, 125));
    button_.OnSetOptionType(kYesNoOption);
    button_.OnSetOnActivate(JqSlot<&CheckNoEncryption::DoActivate>(this));
    button_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    OnSetFocus(&button_);
}

void CheckNoEncryption::Mark() {
    JqMarkObject(&button_);
    JqMarkObject(opener_);
    NetworkWidgetClass::Mark();
}

void CheckNoEncryption::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    XObject* data = param ? param->Data : nullptr;
    if (auto* page = JqCast<AssistedSetup_ApInfo>(data)) {
        OnSetCaption(page->OnGetCaption());
        opener_ = page;
    } else if (auto* dialog = JqCast<WirelessAdvancedDialog>(data)) {
        OnSetCaption(dialog->OnGetCaption());
        opener_ = dialog;
    }
}

void CheckNoEncryption::DoActivate(XObject*) {
    if (button_.CurrentIndex() == 1)
        EnterPrevState(this);
    else
        EnterNextState(this);
}

void CheckNoEncryption::EnterNextState(XObject*) {
    Close();
    if (auto* page = JqCast<AssistedSetup_ApInfo>(opener_)) {
        page->UndoCancel();
        page->ConnectAp(this);
    } else if (auto* dialog = JqCast<WirelessAdvancedDialog>(opener_)) {
        dialog->UndoCancel();
        dialog->ConnectAp(this);
    }
}

void CheckNoEncryption::EnterPrevState(XObject*) {
    Close();
    if (auto* page = JqCast<AssistedSetup_ApInfo>(opener_))
        page->UndoCancel();
    else if (auto* dialog = JqCast<WirelessAdvancedDialog>(opener_))
        dialog->UndoCancel();
}

void AskNoEncryption(NonMenuSystem::WidgetClass* opener) {
    NonMenuSystem::NonMenuSystem* nms = opener->OnGetNonMenuSystem();
    if (!nms)
        return;
    opener->OnSetVisible(false);
    nms->ChangeState(SubSystem::NewState(&CheckNoEncryption::JqClass, opener));
}

// ---------------------------------------------------------------------------------------------
// AssistedSetup_ApInfo

AssistedSetup_ApInfo::AssistedSetup_ApInfo(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&form_, 0);
    Add(&done_, 0);
    OnSetBounds(JqNewRect(0, 0, 470, 260));
    OnSetIsModal(false);
    OnSetCaption(Text(Strings::SID_ASSISTED_SETUP));
    OnSetInfo(Text(Strings::SID_ENTER_SECURITY_KEY));
    SetHelp({&Strings::SID_ENTER, &Strings::SID_BACK}, Help::EnterBack);
    OnSetNextState(&AssistedSetup_ApConnected::JqClass);
    OnSetPrevState(&AssistedSetup_ApList::JqClass);
    form_.OnSetBounds(JqNewRect(27, 74, 442, 178));
    form_.OnSetOnResetTimeout(JqSlot<&KeyRoutingForm::ResetTimeout>(this));
    form_.OnSetOnFocus(JqSlot<&AssistedSetup_ApInfo::UpdateHelp>(this));
    done_.OnSetBounds(JqNewRect(130, 205, 340, 231));
    done_.OnSetNonfocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonNonfocus));
    done_.OnSetFocused_Bitmap(JqLoadResource<Resources::Bitmap>(&Bitmaps::DialogButtonFocus));
    done_.OnSetText(Text(Strings::SID_DONE));
    done_.OnSetHelpString(EnterBackHelp());
    done_.OnSetHelpMask(Help::EnterBack);
    done_.OnSetOnActivate(JqSlot<&AssistedSetup_ApInfo::ConnectAp>(this));
    done_.OnSetOnFocus(JqSlot<&AssistedSetup_ApInfo::UpdateHelp>(this));
    OnSetFocus(&form_);
    OnSetShowWaiting(0);
}

void AssistedSetup_ApInfo::Mark() {
    JqMarkObject(&form_);
    JqMarkObject(&done_);
    NetworkWidgetClass::Mark();
}

void AssistedSetup_ApInfo::LoadForm(Structures::WLAN_Info* rec) {
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = this;
    p->Data = rec;
    form_.Initialize(p);
}

void AssistedSetup_ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    ConfigScan(false);
    SkinBin::NetworkSetup* holder = Holder();
    Structures::WLAN_Info* rec = nullptr;
    if (holder && holder->SelectedAp >= 0 && holder->SelectedAp < holder->ApCount &&
        holder->SelectedAp < SkinBin::NetworkSetup::kMaxAccessPoints)
        rec = holder->ApList[holder->SelectedAp];
    LoadForm(rec);
}

void AssistedSetup_ApInfo::Close() {
    NetworkWidgetClass::Close();
    MainApp::TheMessageAgent()->UnRegister(this);
}

void AssistedSetup_ApInfo::ShowKeyboard(int32_t maxLength, XString text) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    OnSetVisible(false);
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Flag = 1;
    p->Value = maxLength;
    p->Text = text;
    p->OpenMode = OpenMode();
    SubSystem::State* s = SubSystem::NewState(&NonMenuSystem::KeyPad::JqClass, p);
    s->PrevClass = JqGetClass();
    nms->ChangeState(s);
}

void AssistedSetup_ApInfo::HandleMessage(Structures::Message* message) {
    if (!message || message->MessageId != Constants::MSG_LABEL_CHANGE)
        return;
    UndoCancel();
    auto* text = JqCast<Structures::RefString>(message->MessageData);
    if (!text)
        return;
    ShowLabelRefusal(this, form_.UpdateLabel(text->Value.Get()),
                     [this] { return form_.OnGetSecurityMethod() == Method::Wep; });
}

void AssistedSetup_ApInfo::ConnectAp(XObject* sender) {
    if (Busy())
        return;
    const JoinStep step =
        RequestJoin(form_.GetConnection(), JqCast<Network::CheckNoEncryption>(sender) != nullptr);
    if (step == JoinStep::AskOpen) {
        CheckNoEncryption();
        return;
    }
    form_.ForgetKey();
    if (step == JoinStep::Requested) {
        form_.OnSetIsDisabled(true);
        ConfigScan(true);
        return;
    }
    OnSetNextState(step == JoinStep::NoMatch ? static_cast<const XClass*>(&AssistedSetupSecureError::JqClass)
                                             : &AssistedSetupNoApFound::JqClass);
    EnterNextState(this);
}

void AssistedSetup_ApInfo::CheckNoEncryption() {
    AskNoEncryption(this);
}

void AssistedSetup_ApInfo::ConfigScan(bool busy) {
    SetBusy(busy, kJoinTimeOut, JqSlot<&AssistedSetup_ApInfo::ScanTimeout>(this));
}

void AssistedSetup_ApInfo::ScanTimeout(XObject*) {
    ConfigScan(false);
    OnSetNextState(&AssistedSetupNoApFound::JqClass);
    EnterNextState(this);
}

void AssistedSetup_ApInfo::UpdateHelp(XObject* sender) {
    NonMenuSystem::NonMenuSystem* nms = OnGetNonMenuSystem();
    if (!nms)
        return;
    if (sender == &done_) {
        nms->UpdateHelp(done_.OnGetHelpMask(), done_.OnGetHelpString());
        return;
    }
    if (OnGetFocus() != &form_)
        return;
    if (auto* row = JqCast<ApInfoItem>(form_.OnGetFocus()))
        nms->UpdateHelp(row->OnGetHelpMask(), row->OnGetHelpString());
}

void AssistedSetup_ApInfo::DoCleanup() {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->KeepScanResults = 1;
}

void AssistedSetup_ApInfo::EnterPrevState(XObject* sender) {
    DoCleanup();
    NetworkWidgetClass::EnterPrevState(sender);
}

XObject* AssistedSetup_ApInfo::HandleEvent(Core::Event* event) {
    auto* done = JqCast<Events::WlanConnectCompleteEvent>(event);
    if (!done)
        return NetworkWidgetClass::HandleEvent(event);
    ConfigScan(false);
    if (done->Status == 0)
        OnSetNextState(&AssistedSetupNoApFound::JqClass);
    else if (done->Status != 2)
        OnSetNextState(&AssistedSetupSecureError::JqClass);
    EnterNextState(this);
    return this;
}

// ---------------------------------------------------------------------------------------------
// ManualSetup_ApInfo

ManualSetup_ApInfo::ManualSetup_ApInfo(XObject* owner, intptr_t arg) : AssistedSetup_ApInfo(owner, arg) {
    OnSetCaption(Text(Strings::SID_MANUAL_SETUP));
    OnSetInfo(Text(Strings::SID_CONFIGURE_SETTINGS));
    OnSetPrevState(&WirelessSetupMenu::JqClass);
    OnSetNextState(&ManualSetup_ApConnected::JqClass);
}

void ManualSetup_ApInfo::Initialize(Primitives::KeyRoutingParameter* param) {
    AssistedSetup_ApInfo::Initialize(param);
    MainApp::TheMessageAgent()->Register(this);
    ConfigScan(false);
    // A blank record, whatever the list chose last: a name, WPA2 with AES.
    auto* blank = JqNew<Structures::WLAN_Info>();
    blank->Name = JqNewString(u"");
    blank->Bytes[5] = uint8_t(Method::Wpa2Aes);
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->CurrentAp = blank;
    LoadForm(blank);
    Form()->OnSetFocus(Form()->NetworkNameItem());
}

} // namespace Network
