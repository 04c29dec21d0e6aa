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

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace NonMenuSystem {

namespace {

using W = SkinBin::Wrapper;
namespace K = Core::KeyCode;

// Source types 1 and 12 both count as the tuner here. The filter and the key table ask through
// this test, so a further tuner type has to be added here to get the channel, guide and caption
// rules.
bool IsTunerType(int32_t type) {
    return type == 1 || type == 12;
}

// Index 0 asks for the main window, so the second picture has no say in these rules.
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

// Without a current channel the answer is false, so callers treat an empty channel list like an
// analog channel.
bool CurrentIsDigital(W* w) {
    Structures::VirtualChannel* c = w->GetCurrentChannel();
    return c && w->IsDigitalChannel(c->Major, c->Minor);
}

// The time-shift keys in the order of the binding's key index.
constexpr uint16_t kTimeshiftKeys[] = {K::Play,     K::Pause,  K::ScrollDown, K::ScrollUp,
                                       K::PageDown, K::PageUp, K::Yellow,     K::Blue};

// Gives the position the binding expects, or -1 for a code outside the array: Play is 0, Yellow is
// 6 and Blue is 7. The order of the array is therefore part of the call to TimeshiftKeyProc and
// must not be rearranged.
int32_t TimeshiftIndex(uint16_t code) {
    const auto* at = std::find(std::begin(kTimeshiftKeys), std::end(kTimeshiftKeys), code);
    return at == std::end(kTimeshiftKeys) ? -1 : int32_t(at - std::begin(kTimeshiftKeys));
}

// Recording status of the middleware to the notice shown; ClearAll first where set.
struct PvrRow {
    // Compared with PVRRecordStatusEvent::Status in HandleOtherEvent, which deals with statuses 2
    // and 13 before it reaches this table.
    int32_t status;
    bool clearAll;
    int32_t message;
};
// Each status occurs once, so an event shows at most one notice. Status 4, for example, clears the
// overlays and shows message 36, while status 3 shows message 40 and leaves them open.
constexpr PvrRow kPvrMessages[] = {{3, false, 40}, {14, false, 42}, {4, true, 36}, {5, true, 37},
                                   {8, true, 34},  {10, true, 38},  {11, true, 35}, {12, true, 39}};

} // namespace

// ---------------------------------------------------------------------------------------------
// Key filter

// What the filter looks at, read once per key, and the results its rows are made of.
struct NonMenuSystem::KeyFilter {
    // Filled by position in KeyEventNeedHandled. Most fields are neighbouring bools, so a swapped
    // or inserted field still compiles there and silently changes the rules: keep both orders the
    // same.
    NonMenuSystem* n;
    W* w;
    int32_t code;
    bool M;  // a media-player form is open
    bool Wd; // some form is open
    bool P;  // either tuner records or time-shifts
    bool N;  // an embedded network app is active
    bool D;  // the store demo
    bool Y;  // the Yahoo widget engine
    bool O;  // ... showing its first-run widget
    bool F;  // a Flash Lite app
    bool V;  // the Vudu dock
    int32_t sourceType;
    bool tuner;

    // The 0 it returns is the filter's refusal, so a row can end with this call: the user sees
    // notice 4 and the key goes no further. The clearing comes first, so the notice is opened
    // after it.
    int32_t Message4(bool clearAll) const {
        if (clearAll)
            n->ClearAll();
        n->ShowMessage(4);
        return 0;
    }
    // The media rule: over a media-player form only a few keys go on.
    int32_t Pass() const {
        // With no media-player form open this rule lets the key through, so a row that returns
        // Pass() is really saying "allowed, unless the media player objects".
        if (!M)
            return 1;
        switch (code) {
        case K::Quick: {
            // Refused just while the open photo grid is choosing a frame picture. With no grid
            // open the cast gives null and the key passes.
            auto* photos = JqCast<MediaPlayer::PhotoMultiView>(FindOpen(WinIDs::WIN_ID_PhotoMultiView));
            return photos && photos->ChoosingFramePicture ? 0 : 1;
        }
        case K::Audio:
        case K::Captions:
            // Both outcomes refuse the key; the open form merely decides whether that happens
            // silently or with notice 4.
            return IsOpen(0x1200003A) ? 0 : Message4(false);
        case K::ThreeD:
            return IsOpen(0x1200003A) ? 0 : 1;
        case K::PictureSize:
            // Passes if either of the two forms is open and is refused without a notice over the
            // other media-player forms.
            return IsOpen(0x12000035) || IsOpen(0x12000036) ? 1 : 0;
        default: return 0;
        }
    }
    // The short rule for keys that a Flash Lite app or the Vudu dock keeps for itself. Rows that
    // treat the Yahoo engine differently must test Y before they call this.
    int32_t AppBlock() const { return F || V ? 0 : Pass(); }
    // With the app up: its first-run widget keeps the key, and on the app's own source the TV
    // resources are asked back first.
    bool AppKeeps() const {
        // True means the caller must refuse the key. On source type 9 the press is spent on asking
        // for the TV resources, so the key's own action does not follow from that press. On a
        // tuner source, past the first-run widget, the answer is false and the row goes on to its
        // own rule.
        if (O)
            return true;
        if (sourceType == 9) {
            w->RequestTVResources();
            return true;
        }
        return false;
    }

    using Decide = int32_t (*)(const KeyFilter&);
    // The decisions are lambdas without captures, because they have to convert to a plain function
    // pointer. Whatever they look at must come in through the KeyFilter argument.
    struct Row {
        // Brace depth matters: a bare code stands for itself and an inner pair for a span. So
        // {K::Audio, K::Captions} as the whole list means two keys, while {{K::Digit0, K::Digit9}}
        // means the ten digits.
        std::initializer_list<K::Range> keys;
        Decide decide;
    };
    static const Row kRows[];
};

// The decisions for the codes below ClearScreens; the codes in no row pass.
const NonMenuSystem::KeyFilter::Row NonMenuSystem::KeyFilter::kRows[] = {
    {{K::Remote8, K::Remote9, K::Green}, [](const KeyFilter&) { return 0; }},
    {{{K::Ok, K::CloseAllAlt}, {K::Up, K::Right}, K::Exit},
     [](const KeyFilter& f) { return !f.Wd || QuickOverlayOpen() ? 0 : f.Pass(); }},
    {{{K::Digit0, K::Digit9}, K::PreviousPage, K::NextPage},
     [](const KeyFilter& f) {
         // A focused widget that was opened from a menu, or that returns to the quick menu, makes
         // the filter refuse digits and page keys. A null focus, or one of another class, skips
         // this test.
         auto* focused = JqCast<WidgetClass>(f.n->OnGetFocus());
         if (focused && (focused->OnGetMenuTriggered() || focused->QuickMenuReturn()))
             return 0;
         WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
         if (wm->HasWidgetInGroup(0x01000000) || wm->HasWidgetInGroup(0x05000000))
             return 0;
         // An active network app keeps these keys, except in the store demo, where the app's
         // presence does not count.
         if (f.N && !f.D)
             return 0;
         return f.Pass();
     }},
    {{{K::ChannelUp, K::ChannelDown}},
     [](const KeyFilter& f) {
         // Tested first, so Pass() further down this row can no longer be stopped by the media
         // rule and simply returns 1.
         if (f.M)
             return 0;
         if (f.Y) {
             if (f.AppKeeps())
                 return 0;
             // Past the first-run widget and the app's own source, changing channel needs a tuner
             // source. On type 1 the key passes; on an external input it ends in notice 4 with the
             // overlays left open.
             return f.tuner ? f.Pass() : f.Message4(false);
         }
         if (f.F || f.V)
             return 0;
         return f.tuner ? f.Pass() : f.Message4(false);
     }},
    {{{K::PageUp, K::PageDown}, {K::Play, K::Stop}, {K::ScrollUp, K::ScrollDown}},
     [](const KeyFilter& f) {
         if ((f.N && !f.D) || f.M)
             return 0;
         // Wd doubles as the clearing flag: overlays are cleared before the notice only if some
         // form is open.
         return f.tuner ? f.Pass() : f.Message4(f.Wd);
     }},
    {{K::Dot},
     [](const KeyFilter& f) {
         // This key is refused in every case and the branches merely choose the feedback. Over a
         // quick overlay the screen is cleared and notice 4 shown, over any other form nothing
         // happens, and on a bare screen the notice appears unless a network app is active outside
         // the demo.
         if (f.Wd) {
             if (QuickOverlayOpen())
                 f.Message4(true);
         } else if (!(f.N && !f.D)) {
             f.Message4(false);
         }
         return 0;
     }},
    {{K::Rewind},
     [](const KeyFilter& f) {
         if (f.Y)
             return f.AppKeeps() ? 0 : f.Pass();
         return f.AppBlock();
     }},
    {{K::Tv, K::Remote90, K::Remote91, K::Remote92},
     [](const KeyFilter& f) {
         if (f.Y) {
             if (f.O)
                 return 0;
             // Unlike the Rewind row, the resources are asked back whatever the source type is,
             // and the key still goes on, since its action switches the source itself.
             f.w->RequestTVResources();
             return f.Pass();
         }
         return f.AppBlock();
     }},
    {{K::Guide},
     [](const KeyFilter& f) {
         if (f.M)
             return 0;
         if (f.Y)
             return f.O ? 0 : f.Message4(f.Wd);
         if (f.F || f.V)
             return 0;
         // The guide needs a tuner source and a digital channel. On an analog channel, or with no
         // channel at all, the user gets notice 4.
         return f.tuner && CurrentIsDigital(f.w) ? f.Pass() : f.Message4(f.Wd);
     }},
    {{K::Audio, K::Captions},
     [](const KeyFilter& f) {
         // Two cases in one test. With the Yahoo engine up, the first-run widget or source type 9
         // blocks the key; without it, a Flash Lite app or the Vudu dock does.
         if ((f.Y && (f.O || f.sourceType == 9)) || (!f.Y && (f.F || f.V)))
             return 0;
         // Audio passes on any source from here on. Captions pass at once on a tuner and otherwise
         // have to meet the resolution test below.
         if (f.code == K::Audio || f.tuner)
             return f.Pass();
         // JqCompString gives 0 for equal strings. On an external input, captions pass for a
         // picture reported as 480i, while any other resolution text leads to notice 4.
         if (JqCompString(f.w->GetResolutionString(f.w->GetVideoContentInfo(0)), JqNewStringAnsi("480i")) ==
             0)
             return f.Pass();
         return f.Message4(false);
     }},
    {{K::PictureSize}, [](const KeyFilter& f) { return f.Y ? 0 : f.Pass(); }},
    {{K::Info},
     [](const KeyFilter& f) {
         if (f.Y)
             return f.O ? f.Pass() : 0;
         return f.AppBlock();
     }},
    {{K::Input},
     [](const KeyFilter& f) {
         // Runs even if the key is then refused. The flags in f were read before this refresh and
         // do not change with it.
         f.w->RefreshActiveAppStatus();
         if (f.Y) {
             if (f.O)
                 return 0;
             // The app is ended before the key goes on, so the input dialog is not opened over a
             // running widget.
             f.w->TerminateYahooApp();
             return f.Pass();
         }
         return f.AppBlock();
     }},
    {{K::Freeze},
     [](const KeyFilter& f) {
         if (f.Y)
             return f.O ? 0 : f.Message4(true);
         return f.AppBlock();
     }},
    {{K::ThreeD},
     [](const KeyFilter& f) {
         // Sets of series types other than 2 and 3 ignore the key without a notice.
         const int32_t series = f.w->OnGetSeriesType();
         if (series != 2 && series != 3)
             return 0;
         if (!f.Y) {
             // Any one of these five media-player forms refuses the key with a notice. This has to
             // come before Pass(), which would let the key through over most media-player forms.
             for (int32_t id : {0x12000031, 0x12000034, 0x12000037, 0x12000038, 0x12000039})
                 if (IsOpen(id))
                     return f.Message4(false);
             return f.Pass();
         }
         // During the first-run widget the key passes only if the picture is already shown in 3D,
         // subject to the media rule.
         if (f.O)
             return f.w->Setup3D.Is3DDisplay() ? f.Pass() : 0;
         // The refresh must precede the test of Word2, so that the bit is judged on the app's
         // present state. With bit 2 set the app is left running and the user gets notice 4.
         f.w->RefreshActiveAppStatus();
         Structures::ActiveAppStatus* app = f.w->GetActiveNetAppStatus();
         if (app && (app->Word2 & 2))
             return f.Message4(false);
         // On the app's own source the key passes and the app stays up; on other sources the app
         // is ended first.
         if (f.sourceType == 9)
             return f.Pass();
         f.w->TerminateYahooApp();
         return f.Pass();
     }},
    {{{K::NotAvailable, K::Widgets}},
     [](const KeyFilter& f) {
         if (f.O)
             return 0;
         if (!f.Y && f.F && f.N) {
             Structures::ActiveAppStatus* app = f.w->GetActiveNetAppStatus();
             // Zeroed so that the buffer is a valid empty string when no app is reported. The name
             // is put in lower case before the search, so its capitals do not matter.
             char name[64] = {};
             if (app)
                 JqStringToAnsi(JqGetStringLower(app->Name), name, sizeof name, '?');
             if (app && std::strstr(name, "skype")) {
                 JqTrace("%s%i", u"Skype app status ", app->Word2);
                 // Bit 0 set with bit 1 clear wins over the test of bit 2. Word2 = 5 gives 5 & 3 =
                 // 1 and shows the notice, Word2 = 4 is refused silently, and Word2 = 3 matches
                 // neither test and falls to the common rule below.
                 if ((app->Word2 & 3) == 1)
                     return f.Message4(f.P);
                 if (app->Word2 & 4)
                     return 0;
             }
         }
         // While either tuner records or time-shifts, the app keys are answered with a notice over
         // a cleared screen instead of starting an app.
         return f.P ? f.Message4(true) : f.Pass();
     }},
};

// Returns 1 if the key table may act on the key and 0 if it must be left alone. This is no pure
// question: on the way it can show a notice, clear the overlays, ask for the TV resources or end
// the Yahoo app. Call it once per key press.
int32_t NonMenuSystem::KeyEventNeedHandled(int32_t code) {
    W* w = MainApp::TheWrapper();
    WidgetManager::WidgetManager* wm = MainApp::TheWidgetManager();
    if (!w)
        return 0;
    // Volume and mute are let through before all other rules, so they work over every form, the
    // one tested next included.
    if (code == K::VolumeUp || code == K::VolumeDown || code == K::Mute)
        return 1;
    // While this form is open, the remaining keys are refused, even OutputMode and Sleep, which
    // are let through just below. Moving this test down would change that.
    if (IsOpen(0x2000013))
        return 0;
    if (code == K::OutputMode || code == K::Sleep)
        return 1;

    // State 2 is time-shifting and 3 is recording. Both tuners are asked, because the one in the
    // background may be the busy one.
    auto recordsOrShifts = [w](int32_t tuner) {
        const int32_t state = w->GetLiveTVState(tuner);
        return state == 2 || state == 3;
    };
    // Read once and reused below, where the widget's name is asked for just when the engine is
    // running.
    const bool yahoo = w->IsYahoo();
    const int32_t sourceType = MainSourceType(w);
    const KeyFilter f{this,
                      w,
                      code,
                      wm->HasWidgetInGroup(0x12000000),
                      !wm->Empty(),
                      recordsOrShifts(0) || recordsOrShifts(1),
                      w->GetActiveNetAppStatus() != nullptr,
                      w->IsDemoFlash(),
                      yahoo,
                      yahoo && JqCompString(w->GetYahooWidgetName(), JqNewStringAnsi("OOBE")) == 0,
                      w->IsFlashlite(),
                      w->IsVuduDock(),
                      sourceType,
                      IsTunerType(sourceType)};
    // The rows are tried from the top and the first one containing the code decides, so
    // overlapping spans depend on their order. Codes from ClearScreens upwards skip the table and
    // meet the media rule alone.
    if (code < K::ClearScreens)
        for (const KeyFilter::Row& row : KeyFilter::kRows)
            if (K::InRanges(row.keys, code))
                return row.decide(f);
    return f.Pass();
}

// ---------------------------------------------------------------------------------------------
// Key table

XObject* NonMenuSystem::HandleEvent(Core::Event* event) {
    // Only presses reach the key table. A key release goes to the event table, which has no entry
    // for it.
    auto* key = JqCast<Core::KeyEvent>(event);
    if (key && key->Down)
        return HandleKey(key);
    return HandleOtherEvent(event);
}

// Hands the opening key on to the new form, so the first digit or channel step counts as input
// instead of being lost. If no form comes up, the key is dropped.
void NonMenuSystem::OpenWithKey(const XClass* cls, Core::KeyEvent* key) {
    if (Primitives::KeyRoutingForm* form = OpenForm(cls))
        form->DispatchEvent(key);
}

void NonMenuSystem::OpenOptionDialog(int32_t optionId) {
    ClearAll();
    // The ids of the product's options have the top bit set: the id always travels as the
    // launch value, negative or not.
    auto* p = JqNew<SkinBin::UserRefInt>();
    // The bit pattern is kept as it is: 0x8100001B is stored as -2130706405. Code that takes a
    // negative value for "no option" would reject these ids.
    p->Value = optionId;
    ChangeState(SubSystem::NewState(&OptionDialogWithCaption::JqClass, p));
}

// What a key acts on: the key, the binding, the current tuner's live-TV state and the main
// window's source type.
struct NonMenuSystem::KeyTable {
    // A snapshot taken before the action runs: state and sourceType keep their old values even
    // after the action has changed the source or started time-shifting.
    NonMenuSystem* n;
    Core::KeyEvent* key;
    W* w;
    int32_t state;
    int32_t sourceType;

    using Act = void (*)(const KeyTable&);
    struct Row {
        std::initializer_list<K::Range> keys;
        Act act; // null: not taken
    };
    static const Row kRows[];

    // Digits and the channel keys are refused while the tuner records.
    bool Recording() const {
        // The question has a side effect: a yes shows message 41. Actions ask it first and return
        // on yes, so a refused key leaves the open overlays and the channel as they were.
        if (state != 3)
            return false;
        n->ShowMessage(41);
        return true;
    }
};

const NonMenuSystem::KeyTable::Row NonMenuSystem::KeyTable::kRows[] = {
    {{{K::Digit0, K::Digit9}},
     [](const KeyTable& t) {
         if (t.Recording())
             return;
         t.n->ClearAll();
         t.n->OpenWithKey(&ChannelEntry::JqClass, t.key);
     }},
    {{K::Red},
     [](const KeyTable& t) {
         t.n->ClearAll();
         // In state 1 the question is asked only with a USB disk mounted, otherwise message 36
         // explains the refusal. A time-shift in progress (2) leads to question 58, and the other
         // states to notice 4.
         if (t.state == 1) {
             if (t.w->IsUSBDiskMounted())
                 t.n->ShowConfirmDialog(57, Constants::MSG_FROM_NONMENUSYSTEM);
             else
                 t.n->ShowMessage(36);
         } else if (t.state == 2) {
             t.n->ShowConfirmDialog(58, Constants::MSG_FROM_NONMENUSYSTEM);
         } else {
             t.n->ShowMessage(4);
         }
     }},
    {{K::Blue, K::Yellow, K::PageUp, K::PageDown, K::Play, K::Pause, K::ScrollUp, K::ScrollDown},
     [](const KeyTable& t) {
         const uint16_t code = t.key->Code;
         // The row lists the same eight keys as kTimeshiftKeys, so the index is between 0 and 7
         // here. A key added to the row must be added to that array too, or -1 is passed on.
         t.w->TimeshiftKeyProc(TimeshiftIndex(code));
         // t.state was read before the call above, so a press that starts time-shifting does not
         // open the dialog here; record status 13 does that in the event table. The FindOpen test
         // avoids a second dialog.
         if (t.state == 2 && code != K::Blue && code != K::Yellow && !FindOpen(0x2000035))
             t.n->OpenForm(&Record::TimeshiftStatusDialog::JqClass);
     }},
    {{K::User1},
     [](const KeyTable& t) {
         // Without picture-in-picture the press does nothing, yet it still counts as handled.
         if (t.w->IsPipEnabled()) {
             JqTrace("%s", u"User1 (FunA - Pip Audio) received by ActiveApp");
             t.w->SetPipAudio(!t.w->GetPipAudio());
         }
     }},
    {{K::User2},
     [](const KeyTable& t) {
         if (t.w->IsPipEnabled()) {
             JqTrace("%s", u"User2 (Swap) received by ActiveApp");
             t.w->SwapSource();
         }
     }},
    {{{K::ChannelUp, K::ChannelDown}},
     [](const KeyTable& t) {
         if (t.Recording())
             return;
         // An entry that has already tuned is left alone and the repeated press is swallowed. In
         // other cases the old overlays go and a new entry starts with this key.
         if (auto* entry = JqCast<ChannelEntry>(FindOpen(WinIDs::WIN_ID_ChannelEntry)); entry && entry->Tuned)
             return;
         t.n->ClearAll();
         t.n->OpenWithKey(&ChannelEntry::JqClass, t.key);
     }},
    {{K::PictureMode}, [](const KeyTable& t) { t.n->OpenOptionDialog(int32_t(0x8100001B)); }},
    {{K::VolumeUp, K::VolumeDown, K::Mute},
     [](const KeyTable& t) {
         t.n->ClearAll();
         W* w = t.w;
         // The external amplifier is used if both settings equal 1 and the HDMI-CEC audio status
         // confirms it. The status is queried last, after both settings agree.
         const bool amplifier = w->OnGetEnableMIREL() == 1 && w->OnGetAmplifierControl() == w->OnGetEnableMIREL() &&
                                w->HdmiCec.GetQuickCecAudioStatus();
         const bool mute = t.key->Code == K::Mute;
         const XClass* cls = mute ? (amplifier ? &AmplifierMuteBar::JqClass : &CommonMuteBar::JqClass)
                                  : (amplifier ? &AmplifierVolumeBar::JqClass : &CommonVolumeBar::JqClass);
         // All four bars are handled through their common base. The key is passed on to the bar,
         // so the press that opens it also reaches the code that acts on it.
         if (auto* bar = JqCast<VolumeMuteBar>(t.n->OpenForm(cls)))
             bar->DispatchEvent(t.key);
     }},
    {{K::Quick}, [](const KeyTable& t) { t.n->HandleQuickConditions(); }},
    {{K::Record},
     [](const KeyTable& t) {
         t.n->ClearAll();
         // Recording can start on tuner 0 or 1 and only from state 1. A tuner that already records
         // or time-shifts gets notice 4.
         if (t.w->GetCurrentTunerId() < 2 && t.state == 1)
             t.n->OpenForm(&Record::RecordOptionsDialog::JqClass, 1);
         else
             t.n->ShowMessage(4);
     }},
    {{K::Stop},
     [](const KeyTable& t) {
         t.n->ClearAll();
         // The question depends on what there is to stop: 58 for time-shifting, 56 for recording.
         // In any other state there is nothing to stop and notice 4 appears.
         if (t.state == 2)
             t.n->ShowConfirmDialog(58, Constants::MSG_FROM_NONMENUSYSTEM);
         else if (t.state == 3)
             t.n->ShowConfirmDialog(56, Constants::MSG_FROM_NONMENUSYSTEM);
         else
             t.n->ShowMessage(4);
     }},
    {{K::Rewind},
     [](const KeyTable& t) {
         if (t.Recording())
             return;
         t.n->ClearAll();
         // The return to the last channel is not done here: it is queued as an event, and the
         // explicit ProcessEvents call has the queue worked through.
         MainApp::TheEventAgent()->InsertEvent(JqNew<Events::USER_EVENT_LAST_CHANNEL>());
         MainApp::TheEventAgent()->ProcessEvents(t.n);
     }},
    {{K::Tv},
     [](const KeyTable& t) {
         // The argument is 1 when the current type is 1 and 0 for every other type, 12 included.
         // The chosen id is stored first because the SetSource call below reads it back.
         t.w->OnSetAutoInputTV(t.w->GetSourceId(t.sourceType == 1 ? 1 : 0));
         t.n->ClearAll();
         t.w->SetSource(0, t.w->OnGetAutoInputTV());
     }},
    {{K::Guide},
     [](const KeyTable& t) {
         t.n->ClearAll();
         if (auto* guide = JqCast<WidgetClass>(t.n->OpenForm(&Channels::FullEPGDialog::JqClass)))
             guide->OnSetIsShortcut(false);
     }},
    {{K::Pip},
     [](const KeyTable& t) {
         if (!t.w->IsPipEnabled()) {
             t.n->ShowMessage(4);
             return;
         }
         JqTrace("%s", u"PIP key received by ActiveApp");
         // Steps round three states: 0 to 1, 1 to 2, 2 back to 0.
         const int32_t next = (t.w->GetPIPState() + 1) % 3;
         JqTrace("%s%i", u"PIP Mode :", next);
         t.w->SetPIP(next);
     }},
    {{K::Audio},
     [](const KeyTable& t) {
         // On an external input the key is answered with notice 4 unless an HDMI-CEC device is
         // connected there. With such a device it is taken without any reaction on the screen.
         if (IsTunerType(t.sourceType))
             t.n->OpenOptionDialog(int32_t(0x82000007));
         else if (!t.w->HdmiCec.IsCecDeviceConnected(t.w->GetCurrentSource(0)))
             t.n->ShowMessage(4);
     }},
    {{K::Captions}, [](const KeyTable& t) { t.n->OpenOptionDialog(int32_t(0x8300000E)); }},
    {{K::PictureSize},
     [](const KeyTable& t) {
         // Must run before the fields are read, since the decision rests on the current input
         // format and display mode.
         t.w->Setup3D.RefreshState();
         const SkinBin::Setup3D& s = t.w->Setup3D;
         const bool threeD = s.Is3DDisplay();
         // The size can be changed with Input below 2 and either a 3D picture in Mode 1 or a 2D
         // picture in a Mode below 2. Input 0 with a 2D picture in Mode 2, for instance, ends in
         // notice 4.
         if (s.Input >= 2 || (threeD && s.Mode != 1) || (!threeD && s.Mode >= 2))
             t.n->ShowMessage(4);
         else
             t.n->OpenOptionDialog(int32_t(0x8100001C));
     }},
    {{K::Info},
     [](const KeyTable& t) {
         t.n->ClearAll();
         // A digital channel gets the mini guide and everything else the banner. The banner is
         // looked up after ClearAll: one that is still open receives the key, otherwise a new one
         // is opened with it.
         if (IsTunerType(t.sourceType) && CurrentIsDigital(t.w))
             t.n->OpenForm(&Channels::MiniGuideDialog::JqClass);
         else if (auto* banner = FindOpen(WinIDs::WIN_ID_InfoBanner))
             banner->DispatchEvent(t.key);
         else
             t.n->OpenWithKey(&InfoBanner::JqClass, t.key);
     }},
    {{K::Input},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.n->OpenForm(&ExternalInputDialog::JqClass);
     }},
    {{K::MarkRecall},
     [](const KeyTable& t) {
         W* w = t.w;
         if (IsTunerType(t.sourceType)) {
             w->ReturnTarget = w->GetCurrentChannel();
         } else {
             if (!w->ReturnTarget)
                 w->ReturnTarget = JqNew<Structures::VirtualChannel>();
             // Major -2 marks the target as an input source instead of a channel, and Minor then
             // carries the source number.
             w->ReturnTarget->Major = -2;
             w->ReturnTarget->Minor = w->GetCurrentSource(0);
         }
         t.n->ShowInfoBar(true, -1);
     }},
    {{K::Freeze},
     [](const KeyTable& t) {
         // Overlays are cleared on the way into the frozen picture and left alone on the way out.
         if (!t.w->OnGetIsFrozen())
             t.n->ClearAll();
         t.w->OnSetIsFrozen(!t.w->OnGetIsFrozen());
     }},
    {{K::OutputMode}, [](const KeyTable& t) { t.w->SwitchOutputMode(); }},
    {{K::PanelLock},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.n->ShowMessage(13);
     }},
    {{K::Sleep},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.n->OpenForm(&SleepTimerDialog::JqClass);
     }},
    {{K::PreviousPage},
     [](const KeyTable& t) {
         // Tested before ClearAll, so with no channel list to browse the notice comes up and the
         // open overlays stay.
         if (t.w->GetCBListsNum() <= 0) {
             t.n->ShowMessage(4);
             return;
         }
         t.n->ClearAll();
         t.n->OpenForm(&ChBrowserDialog::JqClass);
     }},
    {{K::NextPage, K::NextPageAlt},
     [](const KeyTable& t) {
         // A tuner source uses list 3 and any other source list 0. The setter is called only on a
         // real change.
         const int32_t list = IsTunerType(t.sourceType) ? 3 : 0;
         if (t.w->OnGetCurrentCBList() != list)
             t.w->OnSetCurrentCBList(list);
         t.n->ClearAll();
         t.n->OpenForm(&ChBrowserDialog::JqClass);
     }},
    {{K::NotAvailable},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.n->ShowMessage(4);
     }},
    {{K::YouTube},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.w->LaunchFlashApp(9, false);
     }},
    {{K::Widgets},
     [](const KeyTable& t) {
         t.n->ClearAll();
         t.w->RefreshActiveAppStatus();
         Structures::ActiveAppStatus* app = t.w->GetActiveNetAppStatus();
         // Makes the key a toggle: a running app with Word1 equal to 2 and bit 4 of Word2 set is
         // ended, anything else leads to a launch. It relies on the refresh above for the current
         // status.
         if (app && app->Word1 == 2 && (app->Word2 & 4))
             t.w->TerminateYahooApp();
         else
             t.w->LaunchYahooApp(0, true);
     }},
    {{K::ClearScreens}, [](const KeyTable& t) { t.n->ClearAll(); }},
};

// Order matters: the filter first, then the bounds, then the table. A null result leaves the key
// to others; this object is returned once a row has run, even if its action merely showed a notice
// or did nothing.
XObject* NonMenuSystem::HandleKey(Core::KeyEvent* key) {
    const int32_t code = key->Code;
    JqTrace("%s%i", u"NonMenuSystem handle key ", code);
    if (!KeyEventNeedHandled(code))
        return nullptr;
    // Codes outside the span that the table covers are not taken, even though the filter let them
    // through.
    if (code < K::Digit0 || code > K::NextPageAlt)
        return nullptr;
    for (const KeyTable::Row& row : KeyTable::kRows) {
        if (!K::InRanges(row.keys, code))
            continue;
        // Not null here, because the filter refuses every key when there is no wrapper. State and
        // source are read after the filter, which may have just ended an app.
        W* w = MainApp::TheWrapper();
        row.act({this, key, w, w->GetLiveTVState(w->GetCurrentTunerId()), MainSourceType(w)});
        return this;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Event table

XObject* NonMenuSystem::HandleOtherEvent(Core::Event* event) {
    // Each event class has its own block that ends in a return. Returning this object means the
    // event is taken, while null leaves it to others.
    W* w = MainApp::TheWrapper();
    if (!event || !w)
        return nullptr;
    if (auto* s = JqCast<Events::StatusEvent>(event)) {
        JqTrace("%s%i%i%i%i", u"NonMenuSystem Receieved StatusEvent ", s->Code, s->SubCode0, s->SubCode1, s->SubCode2);
        // Passed on as a message carrying both the event and its code; no screen is opened from
        // here.
        MainApp::TheMessageAgent()->Send(Constants::MSG_MM_STATUS_INFO, nullptr, s, s->Code);
        return this;
    }
    if (auto* d = JqCast<Events::DMRStatusEvent>(event)) {
        JqTrace("%s", u">>>>> !!!!! DMR Status Event !!!!! <<<<<");
        // Codes 10, 11 and 7 open the photo, movie and music players. Other codes are taken
        // without any effect on the screen.
        if (d->Code1 == 10)
            OpenForm(&MediaPlayer::PhotoSingleViewDMR::JqClass);
        else if (d->Code1 == 11)
            OpenForm(&MediaPlayer::MovieFullScreenPlayDMR::JqClass);
        else if (d->Code1 == 7)
            OpenForm(&MediaPlayer::MusicFullScreenPlayDMR::JqClass);
        return this;
    }
    if (auto* c = JqCast<Events::CEC_EVENT_SOURCE_DETECTED>(event)) {
        // A newly detected HDMI-CEC device must not interrupt the media player: the event is taken
        // and the source stays.
        if (MainApp::TheWidgetManager()->HasWidgetInGroup(0x12000000))
            return this;
        ClearAll();
        // The order counts: resources held for an active app are asked back and the device's
        // address is recorded before the source is switched.
        if (w->GetActiveNetAppStatus())
            w->RequestTVResources();
        w->HdmiCec.SetHdmiCecAddr(c->SourceId, c->Detected);
        w->SetSource(0, c->SourceId);
        return this;
    }
    if (auto* f = JqCast<Events::HGL_EVENT_FAN_ERROR>(event)) {
        JqTrace("%s%i%i", u"NonMenuSystem get FAN Error Event", f->Byte1, f->Byte2);
        // Byte1 takes precedence: with it set to 1, a standby event with reason 7 goes to the root
        // and Byte2 is not looked at. Only otherwise does Byte2 equal to 1 bring up message 28.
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
                // The answer counts as taken even when the browser has no view to show it, so it
                // does not wander on to another handler.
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
        // Any recording status closes an open question of type 63, the number that the standby
        // timer asks with below, so a pending standby question does not stay up once recording
        // reports in.
        if (auto* confirm = JqCast<ConfirmMultiOptionDialog>(FindOpen(WinIDs::WIN_ID_ConfirmMultiOptionsDialog)))
            if (confirm->OnGetConfirmType() == 63)
                confirm->Close();
        // These two statuses show the waiting circle and start its timer; 13 opens the time-shift
        // status as well. They return before the table, whose rows remove the circle.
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
        // The timer's id is stored before the question is asked, so that it is in place when the
        // answer arrives.
        w->OnSetActiveTimerId(t->Value);
        w->CancelOnTimer(true);
        // Switched off first so that a timer still enabled from an earlier event is enabled afresh
        // for this question.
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

// Handles two kinds of event: a report of the signal's 3D format, which returns within its block,
// and a press of the 3D key. Series types other than 2 and 3 are ignored.
void NonMenuSystem::Handle3DEvent(Core::Event* event) {
    W* w = MainApp::TheWrapper();
    if (!w || !event)
        return;
    const int32_t series = w->OnGetSeriesType();
    if (series != 2 && series != 3)
        return;
    SkinBin::Setup3D& s = w->Setup3D;
    // PrevClass must be set before ChangeState, as the wizard's state carries the screen it
    // belongs after.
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
        // A different source stops the lock timer before it is stored as the detected one;
        // repeated reports from the same source leave that timer running.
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
            // The widget's name is read before the app is ended, while there is still a widget to
            // ask about.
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
            // Noted before the switch to 2D, which changes the state. The display-mode form then
            // appears only if the picture really was in 3D.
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
    if (!key || !key->Down || key->Code != Core::KeyCode::ThreeD)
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
    // The app has the picture if the Yahoo engine is on source type 9 or if bit 0 of the active
    // app's Word2 is set. Either one rules out the direct mode choice below.
    const bool appHoldsTv = (w->IsYahoo() && sourceType == 9) || (app && (app->Word2 & 1));
    const bool analog = IsTunerType(sourceType) && !CurrentIsDigital(w);
    const bool photo = FindOpen(WinIDs::WIN_ID_PhotoSingleView) || FindOpen(WinIDs::WIN_ID_PhotoSingleViewDMR);
    const bool direct = IsTunerType(sourceType) || sourceType == 9 || SkinBin::Setup3D::IsSourceSupported3D(sourceType);
    // The mode selection opens directly for a suitable source with no analog channel, no app
    // holding the TV and no single photo on screen. An analog channel, for example, goes through
    // the wizard instead.
    if (direct && !analog && !appHoldsTv && !photo) {
        OpenForm(&ThreeD::SelectMode_Button::JqClass);
        return;
    }
    s.Mode = 1;
    s.Display = SkinBin::Setup3D::Is3DMode(s.Input) ? SkinBin::Setup3D_State_3D : SkinBin::Setup3D_State_2Dto3D;
    openWizard(&ThreeD::SelectMode_Button::JqClass);
}

} // namespace NonMenuSystem
