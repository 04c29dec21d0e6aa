// The keys and events routed to the overlays: the key filter, the key table and the event table.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainApp.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/DataModel.h"
#include "app/Channels/FullEPG.h"
#include "app/Channels/MiniGuide.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/MediaPlayer/Players.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

#include <cstring>

namespace NonMenuSystem {

namespace {

using W = SkinBin::Wrapper;

bool IsTunerType(int32_t type) {
    return type == 1 || type == 12;
}

int32_t MainSourceType(W* w) {
    return w->GetSourceType(w->GetCurrentSource(0));
}

bool IsOpen(int32_t winId) {
    return MainApp::TheWidgetManager()->FindForm(winId) != nullptr;
}

// The input dialog, the picture-size dialog, the volume bar or the information banner.
bool QuickOverlayOpen() {
    return IsOpen(0x2000006) || IsOpen(0x2000028) || IsOpen(0x2000001) || IsOpen(0x2000008);
}

bool CurrentIsDigital(W* w) {
    Structures::VirtualChannel* c = w->GetCurrentChannel();
    return c && w->IsDigitalChannel(c->Major, c->Minor);
}

// The time-shift key index of the binding by Core key code.
int32_t TimeshiftIndex(int32_t code) {
    switch (code) {
    case 50: return 0;
    case 51: return 1;
    case 59: return 2;
    case 58: return 3;
    case 40: return 4;
    case 39: return 5;
    case 23: return 6;
    case 22: return 7;
    default: return -1;
    }
}

// Recording status of the middleware to the notice shown; ClearAll first where set.
struct PvrRow {
    int32_t status;
    bool clearAll;
    int32_t message;
};
constexpr PvrRow kPvrMessages[] = {{3, false, 40}, {14, false, 42}, {4, true, 36}, {5, true, 37},
                                   {8, true, 34},  {10, true, 38},  {11, true, 35}, {12, true, 39}};

} // namespace

// ---------------------------------------------------------------------------------------------
// Key filter

int32_t NonMenuSystem::KeyEventNeedHandled(int32_t code) {
    W* w = MainApp::TheWrapper();
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    if (!w)
        return 0;
    if (code == 46 || code == 47 || code == 84)
        return 1;
    if (IsOpen(0x2000013))
        return 0;
    if (code == 94 || code == 97)
        return 1;

    const bool M = wm->HasWidgetInGroup(0x12000000);
    const bool Wd = !wm->Empty();
    const bool P = w->GetLiveTVState(0) == 2 || w->GetLiveTVState(0) == 3 || w->GetLiveTVState(1) == 2 ||
                   w->GetLiveTVState(1) == 3;
    const bool N = w->GetActiveNetAppStatus() != nullptr;
    const bool D = w->IsDemoFlash();
    const bool Y = w->IsYahoo();
    const bool O = Y && JqCompString(w->GetYahooWidgetName(), JqNewStringAnsi("OOBE")) == 0;
    const bool F = w->IsFlashlite();
    const bool V = w->IsVuduDock();
    const int32_t sourceType = MainSourceType(w);
    const bool tuner = IsTunerType(sourceType);

    auto message4 = [&](bool clearAll) {
        if (clearAll)
            ClearAll();
        ShowMessage(4);
        return 0;
    };
    auto pass = [&]() -> int32_t {
        if (!M)
            return 1;
        switch (code) {
        case 48: {
            auto* photos = JqCast<MediaPlayer::PhotoMultiView>(FindOpen(WinIDs::WIN_ID_PhotoMultiView));
            return photos && photos->ChoosingFramePicture ? 0 : 1;
        }
        case 70:
        case 76: return IsOpen(0x1200003A) ? 0 : message4(false);
        case 95: return IsOpen(0x1200003A) ? 0 : 1;
        case 77: return IsOpen(0x12000035) || IsOpen(0x12000036) ? 1 : 0;
        default: return 0;
        }
    };
    auto appBlock = [&]() { return F || V ? 0 : pass(); };
    // With the app up: its first-run widget keeps the key, and on the app's own source the TV
    // resources are asked back first.
    auto appKeeps = [&] {
        if (O)
            return true;
        if (sourceType == 9) {
            w->RequestTVResources();
            return true;
        }
        return false;
    };

    if (code >= 104)
        return pass();
    switch (code) {
    case 8:
    case 9:
    case 21: return 0;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 41: return !Wd || QuickOverlayOpen() ? 0 : pass();
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 99:
    case 100: {
        auto* focused = JqCast<WidgetClass>(OnGetFocus());
        if (focused && (focused->OnGetMenuTriggered() || focused->QuickMenuReturn()))
            return 0;
        if (wm->HasWidgetInGroup(0x01000000) || wm->HasWidgetInGroup(0x05000000))
            return 0;
        if (N && !D)
            return 0;
        return pass();
    }
    case 36:
    case 37:
        if (M)
            return 0;
        if (Y) {
            if (appKeeps())
                return 0;
            return tuner ? pass() : message4(false);
        }
        if (F || V)
            return 0;
        return tuner ? pass() : message4(false);
    case 39:
    case 40:
    case 50:
    case 51:
    case 52:
    case 53:
    case 58:
    case 59:
        if ((N && !D) || M)
            return 0;
        return tuner ? pass() : message4(Wd);
    case 44:
        if (Wd) {
            if (QuickOverlayOpen())
                message4(true);
        } else if (!(N && !D)) {
            message4(false);
        }
        return 0;
    case 54:
        if (Y)
            return appKeeps() ? 0 : pass();
        return appBlock();
    case 63:
    case 90:
    case 91:
    case 92:
        if (Y) {
            if (O)
                return 0;
            w->RequestTVResources();
            return pass();
        }
        return appBlock();
    case 66:
        if (M)
            return 0;
        if (Y)
            return O ? 0 : message4(Wd);
        if (F || V)
            return 0;
        return tuner && CurrentIsDigital(w) ? pass() : message4(Wd);
    case 70:
    case 76:
        if ((Y && (O || sourceType == 9)) || (!Y && (F || V)))
            return 0;
        if (code == 70 || tuner)
            return pass();
        if (JqCompString(w->GetResolutionString(w->GetVideoContentInfo(0)), JqNewStringAnsi("480i")) == 0)
            return pass();
        return message4(false);
    case 77: return Y ? 0 : pass();
    case 79:
        if (Y)
            return O ? pass() : 0;
        return appBlock();
    case 83:
        w->RefreshActiveAppStatus();
        if (Y) {
            if (O)
                return 0;
            w->TerminateYahooApp();
            return pass();
        }
        return appBlock();
    case 89:
        if (Y)
            return O ? 0 : message4(true);
        return appBlock();
    case 95: {
        const int32_t series = w->OnGetSeriesType();
        if (series != 2 && series != 3)
            return 0;
        if (!Y) {
            for (int32_t id : {0x12000031, 0x12000034, 0x12000037, 0x12000038, 0x12000039})
                if (IsOpen(id))
                    return message4(false);
            return pass();
        }
        if (O)
            return w->Setup3D.Is3DDisplay() ? pass() : 0;
        w->RefreshActiveAppStatus();
        Structures::ActiveAppStatus* app = w->GetActiveNetAppStatus();
        if (app && (app->Word2 & 2))
            return message4(false);
        if (sourceType == 9)
            return pass();
        w->TerminateYahooApp();
        return pass();
    }
    case 101:
    case 102:
    case 103: {
        if (O)
            return 0;
        if (!Y && F && N) {
            Structures::ActiveAppStatus* app = w->GetActiveNetAppStatus();
            char name[64] = {};
            if (app)
                JqStringToAnsi(JqGetStringLower(app->Name), name, sizeof name, '?');
            if (app && std::strstr(name, "skype")) {
                JqTrace("%s%i", u"Skype app status ", app->Word2);
                if ((app->Word2 & 3) == 1)
                    return message4(P);
                if (app->Word2 & 4)
                    return 0;
            }
        }
        return P ? message4(true) : pass();
    }
    default: return pass();
    }
}

// ---------------------------------------------------------------------------------------------
// Key table

XObject* NonMenuSystem::HandleEvent(Core::Event* event) {
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down)
        return HandleKey(key);
    return HandleOtherEvent(event);
}

void NonMenuSystem::OpenWithKey(const XClass* cls, Core::KeyEvent* key) {
    if (Primitives::KeyRoutingForm* form = OpenForm(cls))
        form->DispatchEvent(key);
}

void NonMenuSystem::OpenOptionDialog(int32_t optionId) {
    ClearAll();
    // The ids of the product's options have the top bit set: the id always travels as the
    // launch value, negative or not.
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = optionId;
    ChangeState(SubSystem::NewState(&OptionDialogWithCaption::JqClass, p));
}

XObject* NonMenuSystem::HandleKey(Core::KeyEvent* key) {
    const int32_t code = key->Code;
    JqTrace("%s%i", u"NonMenuSystem handle key ", code);
    if (!KeyEventNeedHandled(code))
        return nullptr;
    if (code < 10 || code > 110)
        return nullptr;
    W* w = MainApp::TheWrapper();
    const int32_t state = w->GetLiveTVState(w->GetCurrentTunerId());
    const int32_t sourceType = MainSourceType(w);
    switch (code) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        if (state == 3) {
            ShowMessage(41);
            break;
        }
        ClearAll();
        OpenWithKey(&ChannelEntry::JqClass, key);
        break;
    case 20:
        ClearAll();
        if (state == 1) {
            if (w->IsUSBDiskMounted())
                ShowConfirmDialog(57, Constants::MSG_FROM_NONMENUSYSTEM);
            else
                ShowMessage(36);
        } else if (state == 2) {
            ShowConfirmDialog(58, Constants::MSG_FROM_NONMENUSYSTEM);
        } else {
            ShowMessage(4);
        }
        break;
    case 22:
    case 23:
    case 39:
    case 40:
    case 50:
    case 51:
    case 58:
    case 59:
        w->TimeshiftKeyProc(TimeshiftIndex(code));
        if (state == 2 && code != 22 && code != 23 && !FindOpen(0x2000035))
            OpenForm(&Record::TimeshiftStatusDialog::JqClass);
        break;
    case 29:
        if (w->IsPipEnabled()) {
            JqTrace("%s", u"User1 (FunA - Pip Audio) received by ActiveApp");
            w->SetPipAudio(!w->GetPipAudio());
        }
        break;
    case 30:
        if (w->IsPipEnabled()) {
            JqTrace("%s", u"User2 (Swap) received by ActiveApp");
            w->SwapSource();
        }
        break;
    case 36:
    case 37:
        if (state == 3) {
            ShowMessage(41);
            break;
        }
        if (auto* entry = JqCast<ChannelEntry>(FindOpen(WinIDs::WIN_ID_ChannelEntry)); entry && entry->Tuned)
            break;
        ClearAll();
        OpenWithKey(&ChannelEntry::JqClass, key);
        break;
    case 38: OpenOptionDialog(int32_t(0x8100001B)); break;
    case 46:
    case 47:
    case 84: {
        ClearAll();
        const bool amplifier = w->OnGetEnableMIREL() == 1 && w->OnGetAmplifierControl() == w->OnGetEnableMIREL() &&
                               w->HdmiCec.GetQuickCecAudioStatus();
        const XClass* cls = code == 84 ? (amplifier ? &AmplifierMuteBar::JqClass : &CommonMuteBar::JqClass)
                                       : (amplifier ? &AmplifierVolumeBar::JqClass : &CommonVolumeBar::JqClass);
        if (auto* bar = JqCast<VolumeMuteBar>(OpenForm(cls)))
            bar->DispatchEvent(key);
        break;
    }
    case 48: HandleQuickConditions(); break;
    case 52:
        ClearAll();
        if (w->GetCurrentTunerId() < 2 && state == 1)
            OpenForm(&Record::RecordOptionsDialog::JqClass, 1);
        else
            ShowMessage(4);
        break;
    case 53:
        ClearAll();
        if (state == 2)
            ShowConfirmDialog(58, Constants::MSG_FROM_NONMENUSYSTEM);
        else if (state == 3)
            ShowConfirmDialog(56, Constants::MSG_FROM_NONMENUSYSTEM);
        else
            ShowMessage(4);
        break;
    case 54:
        if (state == 3) {
            ShowMessage(41);
            break;
        }
        ClearAll();
        MainApp::TheEventAgent()->InsertEvent(JqNew<Events::USER_EVENT_LAST_CHANNEL>());
        MainApp::TheEventAgent()->ProcessEvents(this);
        break;
    case 63:
        w->OnSetAutoInputTV(w->GetSourceId(sourceType == 1 ? 1 : 0));
        ClearAll();
        w->SetSource(0, w->OnGetAutoInputTV());
        break;
    case 66:
        ClearAll();
        if (auto* guide = JqCast<WidgetClass>(OpenForm(&Channels::FullEPGDialog::JqClass)))
            guide->OnSetIsShortcut(false);
        break;
    case 69:
        if (w->IsPipEnabled()) {
            JqTrace("%s", u"PIP key received by ActiveApp");
            const int32_t next = (w->GetPIPState() + 1) % 3;
            JqTrace("%s%i", u"PIP Mode :", next);
            w->SetPIP(next);
        } else {
            ShowMessage(4);
        }
        break;
    case 70:
        if (IsTunerType(sourceType))
            OpenOptionDialog(int32_t(0x82000007));
        else if (!w->HdmiCec.IsCecDeviceConnected(w->GetCurrentSource(0)))
            ShowMessage(4);
        break;
    case 76: OpenOptionDialog(int32_t(0x8300000E)); break;
    case 77: {
        w->Setup3D.RefreshState();
        const SkinBin::Setup3D& s = w->Setup3D;
        const bool threeD = s.Is3DDisplay();
        if (s.Input >= 2 || (threeD && s.Mode != 1) || (!threeD && s.Mode >= 2))
            ShowMessage(4);
        else
            OpenOptionDialog(int32_t(0x8100001C));
        break;
    }
    case 79:
        ClearAll();
        if (IsTunerType(sourceType) && CurrentIsDigital(w)) {
            OpenForm(&Channels::MiniGuideDialog::JqClass);
        } else if (auto* banner = FindOpen(WinIDs::WIN_ID_InfoBanner)) {
            banner->DispatchEvent(key);
        } else {
            OpenWithKey(&InfoBanner::JqClass, key);
        }
        break;
    case 83:
        ClearAll();
        OpenForm(&ExternalInputDialog::JqClass);
        break;
    case 86: {
        if (IsTunerType(sourceType)) {
            w->ReturnTarget = w->GetCurrentChannel();
        } else {
            if (!w->ReturnTarget)
                w->ReturnTarget = JqNew<Structures::VirtualChannel>();
            w->ReturnTarget->Major = -2;
            w->ReturnTarget->Minor = w->GetCurrentSource(0);
        }
        ShowInfoBar(true, -1);
        break;
    }
    case 89:
        if (!w->OnGetIsFrozen())
            ClearAll();
        w->OnSetIsFrozen(!w->OnGetIsFrozen());
        break;
    case 94: w->SwitchOutputMode(); break;
    case 96:
        ClearAll();
        ShowMessage(13);
        break;
    case 97:
        ClearAll();
        OpenForm(&SleepTimerDialog::JqClass);
        break;
    case 99:
        if (w->GetCBListsNum() > 0) {
            ClearAll();
            OpenForm(&ChBrowserDialog::JqClass);
        } else {
            ShowMessage(4);
        }
        break;
    case 100:
    case 110: {
        const int32_t list = IsTunerType(sourceType) ? 3 : 0;
        if (w->OnGetCurrentCBList() != list)
            w->OnSetCurrentCBList(list);
        ClearAll();
        OpenForm(&ChBrowserDialog::JqClass);
        break;
    }
    case 101:
        ClearAll();
        ShowMessage(4);
        break;
    case 102:
        ClearAll();
        w->LaunchFlashApp(9, false);
        break;
    case 103: {
        ClearAll();
        w->RefreshActiveAppStatus();
        Structures::ActiveAppStatus* app = w->GetActiveNetAppStatus();
        if (app && app->Word1 == 2 && (app->Word2 & 4))
            w->TerminateYahooApp();
        else
            w->LaunchYahooApp(0, true);
        break;
    }
    case 104: ClearAll(); break;
    default: return nullptr;
    }
    return this;
}

// ---------------------------------------------------------------------------------------------
// Event table

XObject* NonMenuSystem::HandleOtherEvent(Core::Event* event) {
    W* w = MainApp::TheWrapper();
    if (!event || !w)
        return nullptr;
    if (auto* s = JqCast<Events::StatusEvent>(event)) {
        JqTrace("%s%i%i%i%i", u"NonMenuSystem Receieved StatusEvent ", s->Code, s->SubCode0, s->SubCode1, s->SubCode2);
        MainApp::TheMessageAgent()->Send(Constants::MSG_MM_STATUS_INFO, nullptr, s, s->Code);
        return this;
    }
    if (auto* d = JqCast<Events::DMRStatusEvent>(event)) {
        JqTrace("%s", u">>>>> !!!!! DMR Status Event !!!!! <<<<<");
        if (d->Code1 == 10)
            OpenForm(&MediaPlayer::PhotoSingleViewDMR::JqClass);
        else if (d->Code1 == 11)
            OpenForm(&MediaPlayer::MovieFullScreenPlayDMR::JqClass);
        else if (d->Code1 == 7)
            OpenForm(&MediaPlayer::MusicFullScreenPlayDMR::JqClass);
        return this;
    }
    if (auto* c = JqCast<Events::CEC_EVENT_SOURCE_DETECTED>(event)) {
        if (MainApp::TheWidgetManager()->HasWidgetInGroup(0x12000000))
            return this;
        ClearAll();
        if (w->GetActiveNetAppStatus())
            w->RequestTVResources();
        w->HdmiCec.SetHdmiCecAddr(c->SourceId, c->Detected);
        w->SetSource(0, c->SourceId);
        return this;
    }
    if (auto* f = JqCast<Events::HGL_EVENT_FAN_ERROR>(event)) {
        JqTrace("%s%i%i", u"NonMenuSystem get FAN Error Event", f->Byte1, f->Byte2);
        if (f->Byte1 == 1) {
            if (auto* root = JqCast<MainApp::Root>(GetRoot())) {
                auto* standby = JqNew<Events::HGL_EVENT_STANDBY>();
                standby->Reason = 7;
                root->DispatchEvent(standby);
            }
        } else if (f->Byte2 == 1) {
            ClearAll();
            ShowMessage(28);
        }
        return this;
    }
    if (JqCast<Events::HGL_EVENT_USB_OVERCURRENT>(event)) {
        ClearAll();
        ShowMessage(31);
        return this;
    }
    // A media answer that no open screen asked for (the browser that did has closed) is not
    // taken: taking it would move the focus here, away from a menu page opened meanwhile.
    if (JqCast<Media::MetadataReadyEvent>(event)) {
        // The photo views share one WinID; the first open browser takes the answer.
        for (int32_t id : {WinIDs::WIN_ID_PhotoMultiView, WinIDs::WIN_ID_MovieListView, WinIDs::WIN_ID_MusicListView})
            if (auto* browser = JqCast<MediaPlayer::MediaPlayerTemplate>(FindOpen(id))) {
                if (Core::View* view = browser->MetadataView())
                    view->HandleEvent(event);
                return this;
            }
        return nullptr;
    }
    if (JqCast<Media::PictureEvent>(event)) {
        auto* photo = JqCast<MediaPlayer::PhotoSingleView>(FindOpen(WinIDs::WIN_ID_PhotoSingleView));
        if (!photo)
            return nullptr;
        photo->HandleEvent(event);
        return this;
    }
    if (auto* r = JqCast<Events::PVRRecordStatusEvent>(event)) {
        if (auto* confirm = JqCast<ConfirmMultiOptionDialog>(FindOpen(WinIDs::WIN_ID_ConfirmMultiOptionsDialog)))
            if (confirm->OnGetConfirmType() == 63)
                confirm->Close();
        if (r->Status == 2 || r->Status == 13) {
            ShowWaitingCircle(1, 2);
            waitingTimer_.OnSetEnabled(true);
            if (r->Status == 13)
                OpenForm(&Record::TimeshiftStatusDialog::JqClass);
            return this;
        }
        for (const PvrRow& row : kPvrMessages) {
            if (row.status != r->Status)
                continue;
            if (row.clearAll)
                ClearAll();
            else
                ClearWaitingCircle();
            ShowMessage(row.message);
        }
        return this;
    }
    if (auto* t = JqCast<Events::TimerStandbyEvent>(event)) {
        ClearAll();
        w->OnSetActiveTimerId(t->Value);
        w->CancelOnTimer(true);
        standbyTimer_.OnSetEnabled(false);
        standbyTimer_.OnSetEnabled(true);
        ShowConfirmDialog(63, Constants::MSG_FROM_NONMENUSYSTEM);
        return this;
    }
    if (auto* t = JqCast<Events::TimerRecordWarningEvent>(event)) {
        ClearAll();
        w->OnSetActiveTimerId(t->Value);
        ShowConfirmDialog(64, Constants::MSG_FROM_NONMENUSYSTEM);
        return this;
    }
    return nullptr;
}

} // namespace NonMenuSystem

// ---------------------------------------------------------------------------------------------
// 3D reports and the 3D key (no route reaches this handler)

namespace NonMenuSystem {

void NonMenuSystem::Handle3DEvent(Core::Event* event) {
    W* w = MainApp::TheWrapper();
    if (!w || !event)
        return;
    const int32_t series = w->OnGetSeriesType();
    if (series != 2 && series != 3)
        return;
    SkinBin::Setup3D& s = w->Setup3D;
    auto openWizard = [&](const XClass* prev) {
        auto* state = SubSystem::NewState(&ThreeD::Start3DWizard::JqClass);
        state->PrevClass = prev;
        ChangeState(state);
    };
    if (auto* report = JqCast<Events::HGL_EVENT_REPORT_3DMODE>(event)) {
        if (report->TransitionType != 1)
            return;
        JqTrace("%s", u"Handle 3D event");
        const int32_t format = report->Mode;
        s.Input = format;
        ClearAll();
        if (report->SourceId != s.OnGetDetected3DSource()) {
            w->Stop3DLockTimer();
            s.OnSetDetected3DSource(report->SourceId);
        }
        if (!SkinBin::Setup3D::Is3DMode(format)) {
            s.SwitchTo2DState(false);
            return;
        }
        w->Stop3DContinualTimer();
        if (w->IsYahoo()) {
            const bool oobe = JqCompString(w->GetYahooWidgetName(), JqNewStringAnsi("OOBE")) == 0;
            w->TerminateYahooApp();
            if (oobe)
                return;
        }
        switch (w->OnGetThreeDAutoStart()) {
        case 0: OpenForm(&ThreeD::SelectMode_Flag::JqClass); break;
        case 1:
            if (!SkinBin::Setup3D::IsFormatSupported(format)) {
                s.Display = SkinBin::Setup3D_State_3D;
                openWizard(&ThreeD::SelectMode_Flag::JqClass);
            } else {
                ShowMessage(8);
            }
            break;
        case 2: {
            const bool was3D = s.Is3DDisplay();
            s.SwitchTo2DState(false);
            if (was3D)
                OpenForm(&ThreeD::DisplayMode::JqClass);
            break;
        }
        default: break;
        }
        return;
    }
    auto* key = JqCast<Core::KeyEvent>(event);
    if (!key || !key->Down || key->Code != 95)
        return;
    ClearAll();
    s.RefreshState();
    if (s.Is3DDisplay()) {
        s.SwitchTo2DState(false);
        if (w->OnGetRemain3DTime() != 0)
            w->Start3DContinualTimer();
        MainApp::TheMessageAgent()->Send(Constants::MSG_3D_STARTED, nullptr, nullptr, 0);
        OpenForm(&ThreeD::DisplayMode::JqClass);
        return;
    }
    w->Stop3DContinualTimer();
    if (SkinBin::Setup3D::Is3DMode(s.Input))
        return;
    const int32_t sourceType = MainSourceType(w);
    Structures::ActiveAppStatus* app = w->GetActiveNetAppStatus();
    const bool appHoldsTv = (w->IsYahoo() && sourceType == 9) || (app && (app->Word2 & 1));
    const bool analog = IsTunerType(sourceType) && !CurrentIsDigital(w);
    const bool photo = FindOpen(WinIDs::WIN_ID_PhotoSingleView) || FindOpen(WinIDs::WIN_ID_PhotoSingleViewDMR);
    const bool direct = IsTunerType(sourceType) || sourceType == 9 || SkinBin::Setup3D::IsSourceSupported3D(sourceType);
    if (direct && !analog && !appHoldsTv && !photo) {
        OpenForm(&ThreeD::SelectMode_Button::JqClass);
        return;
    }
    s.Mode = 1;
    s.Display = SkinBin::Setup3D::Is3DMode(s.Input) ? SkinBin::Setup3D_State_3D : SkinBin::Setup3D_State_2Dto3D;
    openWizard(&ThreeD::SelectMode_Button::JqClass);
}

} // namespace NonMenuSystem
