#include "app/FactorySystem/StatusCheck.h"

#include "app/Resources/Colors.h"
#include "app/Resources/Fonts.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/SkinBin/ModelInfo.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Font.h"

#include <cstdio>

using StatusCheck_t = ::FactorySystem::StatusCheck;
JQ_CLASS_TABLE(StatusCheck_t, "FactorySystem::StatusCheck")

namespace FactorySystem {

namespace {

constexpr uint16_t kLeft = 0, kCentre = 1;

struct TextRow {
    const char* initial;
    int16_t x1, y1, x2, y2;
    uint16_t alignH;
    bool autoSize;
    bool ellipsis;
};

// The 37 texts in form order: labels left aligned, values as the screen places them. Text 17
// is the value of the photo row and text 18 its label. The left labels, the photo label and the
// MAC address are as wide as the set's font draws them, and the values beside them move right.
constexpr TextRow kRows[StatusCheck::kTexts] = {
    {"TV Model", 41, 50, 245, 78, kLeft, false, false},
    {"52KR900U", 250, 52, 400, 83, kCentre, false, false},
    {"TV Model ID", 40, 78, 245, 108, kLeft, false, false},
    {"0x00", 250, 80, 401, 111, kCentre, false, false},
    {"MainSW Version", 40, 110, 245, 140, kLeft, false, false},
    {"beta 0.0.0.0 Nov 19 2010 - 16:26", 250, 103, 398, 150, kLeft, false, true},
    {"Sub MicroSW Version", 40, 140, 245, 170, kLeft, false, false},
    {"00", 250, 140, 400, 171, kCentre, false, false},
    {"Global Data Version", 40, 170, 245, 200, kLeft, false, false},
    {"---------", 250, 170, 400, 201, kCentre, false, false},
    {"Panel Vender", 40, 200, 245, 230, kLeft, false, false},
    {"SAM", 250, 200, 400, 231, kCentre, false, false},
    {"A/D Adjust", 410, 50, 570, 78, kLeft, false, false},
    {"COMP", 570, 50, 670, 80, kCentre, false, false},
    {"OK", 564, 80, 654, 109, kCentre, false, false},
    {"PC", 640, 50, 740, 80, kCentre, false, false},
    {"OK", 644, 80, 734, 109, kCentre, false, false},
    {"xxx.jpg", 645, 110, 755, 140, kCentre, false, false},
    {"Default Photo View JPEG", 410, 110, 645, 139, kLeft, false, false},
    {"Mac Address", 410, 140, 571, 170, kLeft, false, false},
    {"xx:xx:xx:xx:xx:xx", 572, 140, 756, 171, kCentre, false, false},
    {"DHCP", 410, 170, 571, 200, kLeft, false, false},
    {"Enabled", 600, 170, 742, 200, kLeft, false, false},
    {"IP Address ", 410, 201, 571, 231, kLeft, false, false},
    {"xxx.xxx.xxx.xxx", 600, 201, 742, 231, kLeft, false, false},
    {"Subnet Mask ", 410, 230, 571, 260, kLeft, false, false},
    {"xxx.xxx.xxx.xxx", 600, 230, 742, 260, kLeft, false, false},
    {"POT ", 40, 230, 245, 260, kLeft, false, false},
    {"00000000", 250, 230, 400, 260, kCentre, false, false},
    {"Factory Test Status", 39, 280, 245, 310, kLeft, false, false},
    {"00000000000000000000", 250, 280, 450, 311, kLeft, true, false},
    {"Netflix ESN", 39, 310, 245, 340, kLeft, false, false},
    {"QMV-NATVxx-xx-xxxxxxxxxxx", 250, 310, 450, 341, kLeft, true, false},
    {"Widevine DeviceID", 39, 340, 245, 370, kLeft, false, false},
    {"NATVxxxxxxxxxxxxxxxxxx", 250, 340, 449, 371, kLeft, true, false},
    {"3D EEPROM", 39, 370, 245, 400, kLeft, false, false},
    {"0 0 0", 250, 370, 364, 400, kLeft, true, false},
};

// The serial lines of a full print: the texts of each line, joined by " " unless a joint is
// given (the A/D lines name their device between label and value).
struct PrintLine {
    int8_t first;
    const char* joint;
    int8_t second;
};
constexpr PrintLine kFullPrint[] = {
    {0, " ", 1},   {2, " ", 3},   {4, " ", 5},   {6, " ", 7},   {8, " ", 9},   {10, " ", 11},
    {27, " ", 28}, {12, " COMP ", 14}, {12, " PC ", 16}, {17, " ", 18}, {19, " ", 20}, {21, " ", 22},
    {23, " ", 24}, {25, " ", 26}, {29, " ", 30}, {31, " ", 32}, {33, " ", 34}, {35, " ", 36},
};

constexpr int32_t kLayer = 0x2000;
constexpr int32_t kTimeOut = 120000;
constexpr int32_t ADC_CALIB_DEVICE_SD = 0, ADC_CALIB_DEVICE_HD = 1, ADC_CALIB_DEVICE_VGA = 2;
constexpr int32_t ADC_CALIB_RESULT_OK = 1;

XString Ansi(const char* s) {
    return JqNewStringAnsi(s);
}

// What a value that could not be read shows.
XString Unread() {
    return Ansi("--");
}

XString OrUnread(XString s) {
    return JqGetStringLength(s) > 0 ? s : Unread();
}

// "0x", two hex digits of the byte, "H".
XString HexByte(int32_t v) {
    return JqConcatString(JqConcatString(Ansi("0x"), JqConcatString(Dec2Hex((v >> 4) & 0xF), Dec2Hex(v & 0xF))),
                          Ansi("H"));
}

XString Join(XString a, const char* joint, XString b) {
    return JqConcatString(JqConcatString(a, Ansi(joint)), b);
}

} // namespace

XString GetAddressString(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return Ansi(text);
}

StatusCheck::StatusCheck(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Resources::Font* font = JqLoadResource<Resources::Font>(&Fonts::MediumFont);
    auto setUp = [font](Views::Text* t, XRect bounds, const char* initial, uint16_t alignH) {
        t->OnSetFont(font);
        t->OnSetBounds(bounds);
        t->OnSetAlignH(alignH);
        t->OnSetAlignV(1);
        t->OnSetColor(Colors::StandardTextColor);
        t->OnSetString(Ansi(initial));
    };
    Add(&title_, 0);
    setUp(&title_, JqNewRect(159, 0, 605, 40), "Status Check", kCentre);
    for (int32_t i = 0; i < kTexts; ++i) {
        const TextRow& r = kRows[i];
        Add(&texts_[i], 0);
        setUp(&texts_[i], JqNewRect(r.x1, r.y1, r.x2, r.y2), r.initial, r.alignH);
        texts_[i].OnSetEllipsis(r.ellipsis);
        texts_[i].OnSetAutoSize(r.autoSize);
    }
    OnSetBounds(JqNewRect(0, 0, 760, 435));
    Refresh(this);
    OnSetWidgetOrigin({100, 40});
    OnSetWinID(WinIDs::WIN_ID_StatusCheck);
    OnSetLayer(kLayer);
    OnSetTimeOutValue(kTimeOut);
    OnSetOnTimeOut(JqSlot<&WidgetClass::DismissSlot>(this));
}

void StatusCheck::Mark() {
    JqMarkObject(&title_);
    for (Views::Text& t : texts_)
        JqMarkObject(&t);
    WidgetClass::Mark();
}

XString StatusCheck::RowText(int32_t index) {
    Views::Text* t = Row(index);
    return t ? t->OnGetString() : nullptr;
}

void StatusCheck::SetRow(int32_t index, XString value) {
    texts_[index].OnSetString(value);
}

void StatusCheck::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    SkinBin::ModelInfo* info = w->GetModelInfo();
    const bool haveModel = info && JqGetStringLength(info->ModelName) > 0;
    SetRow(1, haveModel ? XString(info->ModelName) : Unread());
    SetRow(11, haveModel ? OrUnread(info->PanelVendor) : Unread());
    SetRow(3, haveModel ? HexByte(info->ModelId & 0xFF) : Unread());

    SetRow(5, OrUnread(w->GetFirmwareVersion()));
    int32_t tvm = 0;
    SetRow(7, w->ReadTvmVersion(&tvm) ? HexByte(tvm) : Unread());
    int32_t hours = 0;
    if (w->ReadPowerOnTime(&hours)) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", unsigned(hours));
        SetRow(28, Ansi(text));
    } else {
        SetRow(28, Unread());
    }
    SetRow(32, OrUnread(w->GetNetflixESN()));
    SetRow(34, OrUnread(w->GetWidevineDeviceId()));
    SetRow(36, OrUnread(w->Get3DE2PROMVersion()));

    int32_t adc[3];
    for (int32_t device : {ADC_CALIB_DEVICE_SD, ADC_CALIB_DEVICE_HD, ADC_CALIB_DEVICE_VGA})
        adc[device] = w->GetADCCalibResult(device);
    const XString ok = JqGetVariantOfString(&Strings::SID_OK), ng = Ansi("NG");
    SetRow(14, adc[ADC_CALIB_DEVICE_SD] == ADC_CALIB_RESULT_OK && adc[ADC_CALIB_DEVICE_HD] == ADC_CALIB_RESULT_OK ? ok : ng);
    SetRow(16, adc[ADC_CALIB_DEVICE_VGA] == ADC_CALIB_RESULT_OK ? ok : ng);

    // The wired interface's own record, kept here: the binding's cached configuration is the
    // active interface's, which may be the wireless one.
    // A failed read shows the marker, as the MAC row does, not the zeros of an empty record.
    Structures::IF_Configuration* wired = w->Network.LAN_ReadIfState(0);
    auto address = [wired](int32_t index) {
        if (!wired)
            return Unread();
        const uint8_t* a = wired->Addresses[index];
        return GetAddressString(uint32_t(a[0]) << 24 | uint32_t(a[1]) << 16 | uint32_t(a[2]) << 8 | a[3]);
    };
    SetRow(20, OrUnread(w->Network.LAN_GetMacAddr(0)));
    SetRow(24, address(0));
    SetRow(26, address(1));
    SetRow(22, !wired ? Unread()
                      : JqGetVariantOfString(wired->Mode ? &Strings::SID_ENABLED : &Strings::SID_DISABLED));
    SetRow(30, OrUnread(w->GetFactoryTestStatus()));
}

void StatusCheck::PrintStatusResults() {
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (!w)
        return;
    w->OpenUART(1);
    if (w->OnGetSeriesType() != 0) {
        for (const PrintLine& l : kFullPrint)
            w->PrintJqString(Join(RowText(l.first), l.joint, RowText(l.second)));
    } else {
        w->PrintJqString(JqConcatString(Ansi("MAC Address "), RowText(20)));
        w->PrintJqString(Join(RowText(31), " ", RowText(32)));
        w->PrintJqString(Join(RowText(33), " ", RowText(34)));
    }
    w->OpenUART(0);
}

XObject* StatusCheck::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down)
        return nullptr;
    if (key->Code == Core::KeyCode::CloseAllAlt || key->Code == Core::KeyCode::Digit9 ||
        key->Code == Core::KeyCode::Exit || key->Code == Core::KeyCode::CloseAll)
        Close();
    return this;
}

} // namespace FactorySystem
