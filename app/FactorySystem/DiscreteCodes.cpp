// The discrete factory codes: one code, one action (an input, a picture mode or size, mute,
// factory and service mode, the status check screen, sensors, resets).
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/FactorySystem/FactorySystem.h"
#include "app/FactorySystem/Interpreter.h"
#include "app/FactorySystem/Overlays.h"
#include "app/FactorySystem/StatusCheck.h"
#include "app/FactorySystem/Targets.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/AdjustmentBars.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/NonMenuSystem/VolumeBars.h"
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Resources/Strings.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

#include <algorithm>

namespace FactorySystem {

namespace {

constexpr uint32_t kPictureModeOption = 0x8100001B;
constexpr uint32_t kPictureSizeOption = 0x8100001C;
constexpr uint32_t kNativeSizeCode = 0x40BFD1, kNormalSizeCode = 0x40BE55;

enum class Family : uint8_t { PictureMode, PictureSize, Mute };

struct ValueRow {
    uint32_t code;
    int32_t value;
    Family family;
};

// Code to option value, by family.
constexpr ValueRow kValues[] = {
    {0x40BE50, 0, Family::PictureMode}, {0x40BFCD, 1, Family::PictureMode}, {0x40BFCE, 2, Family::PictureMode},
    {0x40BFCF, 3, Family::PictureMode}, {0x40BE57, 4, Family::PictureMode}, {0x40BE51, 5, Family::PictureMode},
    {0x40BE52, 6, Family::PictureMode}, {0x40BE53, 7, Family::PictureMode},
    {0x40BFD1, 0, Family::PictureSize}, {0x40BE55, 0, Family::PictureSize}, {0x40BFCB, 1, Family::PictureSize},
    {0x40BFC1, 2, Family::PictureSize}, {0x40BFC2, 3, Family::PictureSize}, {0x40BFC3, 4, Family::PictureSize},
    {0x40BE54, 5, Family::PictureSize}, {0x40BE56, 7, Family::PictureSize},
    {0x40BE81, 0, Family::Mute},        {0x40BE82, 1, Family::Mute},        {0x40BE80, 2, Family::Mute},
};

struct SourceRow {
    uint32_t code;
    int32_t type; // 0: the row names no source
    int32_t nth;
};

// The listed source codes: the n-th source of a type.
constexpr SourceRow kSources[] = {
    {0x40BF20, 2, 1}, {0x40BF21, 2, 2}, {0x40BF22, 4, 1}, {0x40BF23, 4, 2}, {0x40BF24, 5, 1}, {0x40BF25, 5, 2},
    {0x40BF39, 5, 3}, {0x40BF3A, 5, 4}, {0x40BF3B, 6, 1}, {0x40BF3C, 0, 0}, {0x40BF3D, 1, 1},
};

struct KeyRow {
    uint32_t code;
    uint16_t key;
};

constexpr KeyRow kKeys[] = {{0x40BF10EF, 84}, {0x40BF13EC, 70}, {0x40BE43, 95}};

constexpr uint32_t kStatusCheckCode = 0x40BFAB54;
constexpr uint32_t kFactoryExitCode = 0x40EE03FC;
constexpr uint32_t kServiceExitCode = 0x0040EE1B;

const ValueRow* FindValue(uint32_t code) {
    for (const ValueRow& r : kValues)
        if (r.code == code)
            return &r;
    return nullptr;
}

bool IsFamily(uint32_t code, Family family) {
    const ValueRow* r = FindValue(code);
    return r && r->family == family;
}

bool IsMuteCode(uint32_t code) {
    return IsFamily(code, Family::Mute);
}

bool IsOpen(std::initializer_list<int32_t> winIds) {
    WidgetManager::WidgetManager* m = MainApp::TheWidgetManager();
    return std::any_of(winIds.begin(), winIds.end(), [m](int32_t id) { return m->FindForm(id) != nullptr; });
}

bool MovieOpen() {
    return IsOpen({WinIDs::WIN_ID_MoviePlayer, WinIDs::WIN_ID_MoviePlayerDMR});
}

bool PhotoOpen() {
    return IsOpen({WinIDs::WIN_ID_PhotoSingleView, WinIDs::WIN_ID_PhotoSingleViewDMR, WinIDs::WIN_ID_PhotoFrame});
}

bool AnyScreenRegistered() {
    return !MainApp::TheWidgetManager()->Empty();
}

} // namespace

int32_t FactorySystem::Command2Value(uint32_t code) {
    const ValueRow* r = FindValue(code);
    return r ? r->value : 0;
}

bool FactorySystem::IsSourceCode(uint32_t code) {
    return std::any_of(std::begin(kSources), std::end(kSources), [code](const SourceRow& r) { return r.code == code; });
}

int32_t FactorySystem::Command2SrcId(uint32_t code) {
    auto* w = MainApp::TheWrapper();
    for (const SourceRow& r : kSources)
        if (r.code == code)
            return r.type != 0 && w ? w->GetSourceByType(0, r.type, r.nth) : -1;
    return -1;
}

void FactorySystem::DiscreteKey2KeyEvent(uint32_t code) {
    for (const KeyRow& r : kKeys)
        if (r.code == code) {
            if (auto* root = JqCast<MainApp::Root>(GetRoot()))
                root->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(r.key, true));
            return;
        }
}

int32_t FactorySystem::DiscreteKeyNeedHandled(uint32_t code) {
    if (IsMuteCode(code))
        return 1;
    if (IsOpen({WinIDs::WIN_ID_PhotoMultiView, WinIDs::WIN_ID_MovieListView, WinIDs::WIN_ID_MusicListView,
                WinIDs::WIN_ID_MusicPlayer, WinIDs::WIN_ID_MusicPlayerDMR}))
        return 0;
    if (PhotoOpen())
        return code == 0x40BE50 || code == 0x40BE51 || code == 0x40BFCD || code == 0x40BFCE ? 1 : 0;
    if (MovieOpen())
        return IsSourceCode(code) || code == 0x40BE52 || code == 0x40BE53 ? 0 : 1;
    auto* w = MainApp::TheWrapper();
    if (!w)
        return 1;
    if (IsSourceCode(code)) {
        if (w->IsYahoo()) {
            w->RequestTVResources();
            return 1;
        }
        return w->IsFlashlite() || w->IsVuduDock() ? 0 : 1;
    }
    // Every picture-size code, "Normal" among them, closes the widget engine.
    if (IsFamily(code, Family::PictureSize)) {
        if (w->IsYahoo())
            w->TerminateYahooApp();
        return 1;
    }
    return 1;
}

int32_t FactorySystem::IsDiscreteKeyNotAvailable(uint32_t code) {
    if (IsMuteCode(code))
        return 0;
    auto* w = MainApp::TheWrapper();
    if (!w)
        return 0;
    bool flag = false;
    const int32_t type = w->GetSourceType(w->GetCurrentSource(0));
    if ((type == 1 || type == 12) && (code == 0x40BE52 || code == 0x40BE53 || code == 0x40BE55 || code == 0x40BE56))
        flag = true;
    const bool home = w->OnGetLocation() == 0;
    if (home && code == 0x40BE51 && !AnyScreenRegistered() && !w->OnGetIsFrozen())
        flag = true;
    if (w->OnGetInputLock() && IsSourceCode(code) && code != 0x40BF3D)
        flag = true;
    if ((PhotoOpen() || MovieOpen()) && home && code == 0x40BE51)
        flag = true;
    const bool movieSize = MovieOpen() && (code == 0x40BE55 || code == 0x40BE56);
    if (!flag && !movieSize)
        return 0;
    MainApp::TheMessageAgent()->Send(Constants::MSG_SHOW_MESSAGE, &::NonMenuSystem::NonMenuSystem::JqClass, nullptr, 4);
    return 1;
}

int32_t FactorySystem::IsValueValid(OptionDatabase::OptionDataClass* option, int32_t value) {
    if (!option)
        return 0;
    for (int32_t i = 0; i < option->OnGetNum(); ++i) {
        option->Index = i;
        option->Id2Value(nullptr);
        if (option->Value == value)
            return 1;
    }
    return 0;
}

int32_t FactorySystem::IsValueCaptionValid(OptionDatabase::OptionDataClass* option, int32_t value, XString caption) {
    if (JqGetStringLength(caption) == 0)
        return IsValueValid(option, value);
    if (!option)
        return 0;
    for (int32_t i = 0; i < option->OnGetNum(); ++i) {
        option->Index = i;
        option->Id2Value(nullptr);
        option->GetData(nullptr);
        auto* courier = JqCast<OptionDatabase::OptionCourier>(option->Courier);
        if (courier && JqCompString(courier->Text, caption) == 0 && option->Value == value)
            return 1;
    }
    return 0;
}

bool FactorySystem::Guards(uint32_t code) {
    auto* w = MainApp::TheWrapper();
    if (w && w->OnGetIsFrozen())
        w->OnSetIsFrozen(false);
    return DiscreteKeyNeedHandled(code) != 0 && IsDiscreteKeyNotAvailable(code) == 0;
}

void FactorySystem::SetPictureOption(uint32_t code, uint32_t optionId, const XClass* overlay, bool byCaption) {
    if (!Guards(code))
        return;
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(int32_t(optionId));
    if (!option)
        return;
    option->Initialize(this);
    const int32_t v = Command2Value(code);
    XString caption = nullptr;
    if (byCaption && code == kNativeSizeCode)
        caption = JqGetVariantOfString(&Strings::SID_NATIVE);
    else if (byCaption && code == kNormalSizeCode)
        caption = JqGetVariantOfString(&Strings::SID_NORMAL);
    const XRef ref = option->OnGetRefValue();
    const int32_t valid = byCaption ? IsValueCaptionValid(option, v, caption) : IsValueValid(option, v);
    if (!valid || !ref.Object)
        return;
    const int32_t current = JqOnGetInt32(ref);
    if (byCaption)
        JqTrace("%s%i%s%i", u"******  Current Pic Size is", current, u"Set Pic Size to", v);
    else
        JqTrace("%s%i%s%i", u"*****  Current Pic Mode is", current, u"Set Pic Mode to", v);
    if (v == current)
        return;
    ClearAll();
    JqOnSetInt32(ref, v);
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = int32_t(optionId);
    ChangeState(SubSystem::NewState(overlay, byCaption ? nullptr : p));
}

void FactorySystem::LeaveMode() {
    RemoveModeIndicator();
    ClearAll();
    if (auto* s = JqCast<StatusCheck>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_StatusCheck)))
        s->Close();
}

XObject* FactorySystem::ProcessFacRawCommand(uint32_t code) {
    auto* w = MainApp::TheWrapper();
    if (!w || !FactoryModeAllows(code))
        return nullptr;
    if (IsFamily(code, Family::PictureMode)) {
        SetPictureOption(code, kPictureModeOption, &::NonMenuSystem::ToggleOptionOverlay::JqClass, false);
        return nullptr;
    }
    if (IsFamily(code, Family::PictureSize)) {
        SetPictureOption(code, kPictureSizeOption, &::NonMenuSystem::PictureSizeDialog::JqClass, true);
        return nullptr;
    }
    if (IsMuteCode(code)) {
        if (w->OnGetIsFrozen())
            w->OnSetIsFrozen(false);
        const int32_t v = Command2Value(code);
        if (v == w->OnGetMute())
            return nullptr;
        w->OnSetMute(v);
        if (v != 0)
            ChangeState(SubSystem::NewState(&::NonMenuSystem::CommonMuteBar::JqClass));
        else if (auto* bar = JqCast<::NonMenuSystem::CommonMuteBar>(MainApp::TheWidgetManager()->FindForm(0x2000010)))
            bar->Close();
        return nullptr;
    }
    if (IsSourceCode(code)) {
        if (!Guards(code))
            return nullptr;
        // A code whose source the set does not have selects nothing.
        const int32_t s = Command2SrcId(code);
        if (s < 0 || s == w->GetCurrentSource(0))
            return nullptr;
        ClearAll();
        w->SetSource(0, s);
        return nullptr;
    }
    if (code == TheSettings().entryCode) {
        ShowModeIndicator(JqNewStringAnsi("M"));
        if (w->OnGetAutoAspect()) {
            ClearAll();
            w->OnSetAutoAspect(0);
            if (w->OnGetStretch43())
                w->OnSetStretch43(0);
        }
        return nullptr;
    }
    if (code == TheSettings().serviceEntryCode) {
        ShowModeIndicator(JqNewStringAnsi("S"));
        ClearAll();
        OpenForm(&AdjustmentMenu::JqClass);
        return this;
    }
    switch (code) {
    case 0x40BF10EF:
    case 0x40BF13EC:
    case 0x40BE43:
        DiscreteKey2KeyEvent(code);
        break;
    case 0xCFA90FFF:
        w->OnSetAutoBrightnessSensor(0);
        break;
    case 0x40BF0CF3:
        w->ResetAudioVideoSettings();
        break;
    case kStatusCheckCode:
        ClearAll();
        if (auto* s = JqCast<StatusCheck>(OpenForm(&StatusCheck::JqClass)))
            s->PrintStatusResults();
        return this;
    case 0x40BFB649:
        if (w->IsTunerSource()) {
            ClearAll();
            const int32_t medium = w->OnGetAntCableIn();
            if (medium == 0 || medium == 1)
                w->OnSetAntCableIn(1 - medium);
            DisplayResultMenu(&MenuSystem::SetupMenu::JqClass, 3);
        }
        break;
    case 0x40EEEC13:
    case 0x40EEED12: {
        const int32_t medium = code == 0x40EEEC13 ? 0 : 1;
        if (w->IsTunerSource() && w->OnGetAntCableIn() != medium) {
            ClearAll();
            w->OnSetAntCableIn(medium);
            DisplayResultMenu(&MenuSystem::SetupMenu::JqClass, 3);
        }
        break;
    }
    case 0x40EE53AC:
        if (w->OnGetVideoPreset() != 0) {
            ClearAll();
            w->OnSetAutoBrightnessSensor(w->OnGetAutoBrightnessSensor() == 1 ? 0 : 1);
            DisplayResultMenu(&MenuSystem::AutoBrightnessSensorMenu::JqClass, 1);
        }
        break;
    case 0x40EE54AB:
        ClearAll();
        if (!w->OnGetAutoBrightnessSensor())
            w->OnSetAutoBrightnessSensor(1);
        OpenForm(&DetectLightSensor::JqClass);
        break;
    case 0x40EE9A65:
        w->OnSetFactoryLocalDimming((w->OnGetFactoryLocalDimming() + 1) % 3);
        break;
    case 0x40EE00FF:
        if (auto* root = JqCast<MainApp::Root>(GetRoot()))
            root->DispatchEvent(JqNew<Events::HGL_EVENT_FACTORY_RESET>());
        break;
    case 0x40EA42BD:
        ClearAll();
        break;
    case kFactoryExitCode:
        if (IsInFactoryMode())
            LeaveMode();
        break;
    case kServiceExitCode:
        if (IsInServiceMode())
            LeaveMode();
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace FactorySystem
