#include "app/Network/ApListPages.h"

#include "app/Resources/Colors.h"
#include "app/Network/Common.h"
#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Network/EasySetup.h"
#include "app/Network/EntryMenus.h"
#include "app/Network/AssistedPages.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Resources/Font.h"

JQ_CLASS_TABLE(Network::NoApFound, "Network::NoApFound")
JQ_CLASS_TABLE(Network::ApListPage, "Network::ApListPage")
JQ_CLASS_TABLE(Network::AssistedSetup_ApList, "Network::AssistedSetup_ApList")
JQ_CLASS_TABLE(Network::EasySetupPIN_ApList, "Network::EasySetupPIN_ApList")

namespace Network {

namespace {

constexpr int32_t kScanTimeOut = 120000;
constexpr uint16_t kRedKey = Core::KeyCode::Red;

void PlainText(Views::Text* t, XRect bounds, uint16_t alignH) {
    t->OnSetBounds(bounds);
    t->OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    t->OnSetColor(Colors::StandardTextColor);
    t->OnSetAlignH(alignH);
    t->OnSetAlignV(1);
}

} // namespace

NoApFound::NoApFound(XObject* owner, intptr_t arg) : KeyRoutingCtrl(owner, arg) {
    LayOutNoticeBox(this, &fill_, &border_, &text_, XPoint{260, 60}, Colors::MenuBgColor);
    PlainText(&text_, JqNewRect(20, 10, 232, 50), 0);
    text_.OnSetString(Text(Strings::SID_NO_APS_FOUND));
}

void NoApFound::Mark() {
    JqMarkObject(&fill_);
    JqMarkObject(&border_);
    JqMarkObject(&text_);
    KeyRoutingCtrl::Mark();
}

// ---------------------------------------------------------------------------------------------
// List pages

ApListPage::ApListPage(XObject* owner, intptr_t arg) : NetworkWidgetClass(owner, arg) {
    Add(&list_, 0);
    OnSetTimeOutValue(kScanTimeOut);
    OnSetOnTimeOut(JqSlot<&ApListPage::ScanTimeout>(this));
    SetHelp({&Strings::SID_ENTER, &Strings::SID_AP_SCAN, &Strings::SID_BACK}, Help::EnterScanBack);
    OnSetPrevState(&EasySetupMenu::JqClass);
    list_.OnSetOnConnectAP(JqSlot<&ApListPage::DoSelectAP>(this));
    OnSetFocus(&list_);
    OnSetShowWaiting(1);
}

void ApListPage::Mark() {
    JqMarkObject(&list_);
    JqMarkObject(box_);
    NetworkWidgetClass::Mark();
}

void ApListPage::Place(XRect bounds, XRect list, XPoint box) {
    OnSetBounds(bounds);
    list_.OnSetBounds(list);
    boxAt_ = box;
}

void ApListPage::Initialize(Primitives::KeyRoutingParameter* param) {
    NetworkWidgetClass::Initialize(param);
    OpenScanList(this, &list_);
}

void ApListPage::ConfigScan(bool busy) {
    if (busy)
        ShowNoApFound(false);
    SetBusy(busy, 0, JqSlot<&ApListPage::ScanTimeout>(this));
}

void ApListPage::ScanTimeout(XObject*) {
    ConfigScan(false);
    ShowNoApFound(true);
}

NoApFound* ShowNoApFoundIn(Core::Group* owner, NoApFound* box, bool show, XPoint at, Core::View* focus) {
    if (show) {
        if (!box) {
            box = JqNew<NoApFound>();
            box->OnSetBounds(JqSetRectOrigin(box->OnGetBounds(), at));
            owner->Add(box, 0);
        }
        return box;
    }
    if (box) {
        owner->Remove(box);
        owner->OnSetFocus(focus);
    }
    return nullptr;
}

void ApListPage::ShowNoApFound(bool show) {
    box_ = ShowNoApFoundIn(this, box_, show, boxAt_, &list_);
}

void ApListPage::DoSelectAP(XObject*) {
    if (!Busy())
        EnterNextState(this);
}

void ApListPage::DoCancel() {
    if (SkinBin::NetworkSetup* holder = Holder())
        holder->WLAN_StopScan();
    NetworkWidgetClass::DoCancel();
}

XObject* ApListPage::HandleEvent(Core::Event* event) {
    if (JqCast<Events::WlanScanCompleteEvent>(event)) {
        EndScan(this, &list_);
        return this;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return NetworkWidgetClass::HandleEvent(event);
    ShowNoApFound(false);
    if (key->Code == Core::KeyCode::Ok) {
        RestartTimeOut();
        return this;
    }
    if (key->Code == kRedKey) {
        if (!Busy()) {
            ConfigScan(true);
            list_.StartScan();
        }
        RestartTimeOut();
        return this;
    }
    return NetworkWidgetClass::HandleEvent(event);
}

AssistedSetup_ApList::AssistedSetup_ApList(XObject* owner, intptr_t arg) : ApListPage(owner, arg) {
    Place(JqNewRect(0, 0, 750, 320), JqNewRect(19, 50, 729, 300), XPoint{283, 145});
    OnSetCaption(Text(Strings::SID_ASSISTED_SETUP));
    OnSetNextState(&AssistedSetup_ApInfo::JqClass);
    OnSetPrevState(&WirelessSetupMenu::JqClass);
}

EasySetupPIN_ApList::EasySetupPIN_ApList(XObject* owner, intptr_t arg) : ApListPage(owner, arg) {
    Add(&pinLabel_, 0);
    Add(&pinValue_, 0);
    Place(JqNewRect(0, 0, 750, 390), JqNewRect(19, 120, 729, 370), XPoint{283, 223});
    OnSetCaption(Text(Strings::SID_EASY_SETUP_PIN));
    OnSetInfo(Text(Strings::SID_PIN_SEARCH_ENTRY));
    OnSetNextState(&EasySetupPIN::JqClass);
    // The PIN row shows like a disabled item: its label, then the digits.
    PlainText(&pinLabel_, JqNewRect(161, 73, 358, 98), 0);
    PlainText(&pinValue_, JqNewRect(358, 73, 566, 98), 1);
    pinLabel_.OnSetColor(Colors::DisableTextColor);
    pinLabel_.OnSetString(Text(Strings::SID_PIN));
}

void EasySetupPIN_ApList::Mark() {
    JqMarkObject(&pinLabel_);
    JqMarkObject(&pinValue_);
    ApListPage::Mark();
}

void EasySetupPIN_ApList::Initialize(Primitives::KeyRoutingParameter* param) {
    ApListPage::Initialize(param);
    SkinBin::NetworkSetup* holder = Holder();
    if (!holder)
        return;
    const XString pin = JqNewStringInt(holder->WPS_GeneratePin(), 8);
    pinValue_.OnSetString(pin);
    List()->OnSetPIN(pin);
}

} // namespace Network
