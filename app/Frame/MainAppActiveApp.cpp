/*
 * Runs the normal-TV level of the screen tree: it creates the menu, non-menu and factory
 * subsystems and decides who gets each event. An event passes through HandleEvent in stages:
 * signal and aging-mode events first, then the aging-mode gate, then the subsystems by way of
 * MapEventHandler, then this class's own handlers, and last the base class. Routes are strings of
 * letters, one letter for a subsystem, tried from left to right. Initialize has to run before
 * events can reach a subsystem, and Close empties the fields again. Most of the lasting state sits
 * in the binding and the settings store, not here.
 */
#include <cstring>
#include <initializer_list>

#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/FactorySystem/FactorySystem.h"
#include "app/Frame/MainApp.h"
#include "app/Media/DataModel.h"
#include "app/Media/MediaWrapper.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"

JQ_CLASS_TABLE(MainApp::ActiveApp, "MainApp::ActiveApp")

namespace MainApp {

namespace {

// Which subsystems are offered a pressed key, and in what order. Codes above 110 and the codes
// in no row get no route.
namespace K = Core::KeyCode;
struct RouteRow {
    const char* route;
    std::initializer_list<K::Range> keys;
};
// Rows are searched from the top and the first match wins, so a code that falls in two rows takes
// the earlier one. A route such as "mf" offers the key to the menu and, only if the menu returns
// null, to the factory subsystem.
const RouteRow kKeyRoutes[] = {
    {"mn", {{K::Ok, K::CloseAllAlt}, {K::Up, K::Remote9}, {K::PageUp, K::Exit}, K::CloseAll}},
    {"mf", {K::Menu}},
    {"nm", {{K::Red, K::Yellow}}},
    {"f", {K::Factory}},
    {"n",
     {{K::Digit0, K::Digit9},
      {K::User1, K::User2},
      {K::ChannelUp, K::PictureMode},
      {K::VolumeUp, K::Quick},
      {K::Play, K::Rewind},
      {K::ScrollUp, K::ScrollDown},
      K::Tv,
      K::Guide,
      {K::Pip, K::Audio},
      {K::Captions, K::PictureSize},
      K::Info,
      {K::Input, K::Mute},
      K::MarkRecall,
      {K::Freeze, K::Sleep},
      {K::PreviousPage, K::ClearScreens},
      K::NextPageAlt}},
};

} // namespace

// Returns an empty string, not null, when no row matches, so MapEventHandler can walk the result
// without a check.
const char* KeyRoute(uint16_t code) {
    for (const RouteRow& row : kKeyRoutes)
        if (K::InRanges(row.keys, code))
            return row.route;
    return "";
}

// Null means that the class has no route of its own, which lets MapEventHandler keep the route it
// found for a key.
const char* ClassRoute(const XObject* event) {
    const XClass* cls = JqClassOf(event);
    if (!cls)
        return nullptr;
    if (JqCastClass(cls, &Events::HGL_EVENT_FACTORY_COMMAND::JqClass))
        return "f";
    // The order of this table has no effect, since each entry gives the same route. A class listed
    // here reaches the handlers in ActiveApp::HandleEvent only when the non-menu subsystem leaves
    // it unhandled, as with the two network interface events.
    static const XClass* const kNonMenu[] = {
        &Events::StatusEvent::JqClass,          &Events::DMRStatusEvent::JqClass,
        &Events::CEC_EVENT_SOURCE_DETECTED::JqClass, &Events::HGL_EVENT_FAN_ERROR::JqClass,
        &Events::HGL_EVENT_USB_OVERCURRENT::JqClass, &Media::MetadataReadyEvent::JqClass,
        &Media::PictureEvent::JqClass,          &Events::PVRRecordStatusEvent::JqClass,
        &Events::TimerStandbyEvent::JqClass,    &Events::TimerRecordWarningEvent::JqClass,
        // The media browsers and dialogs follow the library's lists, media and network.
        &Media::DataListUpdateEvent::JqClass,   &Media::ServerEvent::JqClass,
        &Media::NetworkEvent::JqClass,          &Events::NetworkInterfaceDownEvent::JqClass,
        &Events::NetworkInterfaceUpEvent::JqClass,
    };
    for (const XClass* c : kNonMenu)
        if (JqCastClass(cls, c))
            return "n";
    return nullptr;
}

namespace {
XString Key(const char* k) {
    return JqNewStringAnsi(k);
}
std::string Ansi(XString s) {
    char buf[64] = {};
    JqStringToAnsi(s, buf, sizeof buf, '?');
    return buf;
}
} // namespace

// The fields are raw pointers, so a subsystem field added to the class has to be marked here as
// well.
void ActiveApp::Mark() {
    JqMarkObject(menu_);
    JqMarkObject(nonMenu_);
    JqMarkObject(factory_);
    KeyRoutingGroup::Mark();
}

// Picks the field by exact class. An unknown class, or a field already filled, ends the call with
// nothing created, so a repeated call keeps the running subsystem.
void ActiveApp::InitSubSystem(const XClass* cls) {
    SubSystem::SubSystemClass** field = nullptr;
    if (cls == &NonMenuSystem::NonMenuSystem::JqClass)
        field = reinterpret_cast<SubSystem::SubSystemClass**>(&nonMenu_);
    else if (cls == &MenuSystem::MenuSystem::JqClass)
        field = reinterpret_cast<SubSystem::SubSystemClass**>(&menu_);
    else if (cls == &FactorySystem::FactorySystem::JqClass)
        field = reinterpret_cast<SubSystem::SubSystemClass**>(&factory_);
    if (!field || *field)
        return;
    // The field is set before Initialize and Open run, so Mark and the getters already see the new
    // subsystem during those calls.
    auto* sub = static_cast<SubSystem::SubSystemClass*>(JqNewObjectIndirect(cls, 0));
    *field = sub;
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    sub->Initialize(param);
    sub->Open();
}

void ActiveApp::Initialize(Primitives::KeyRoutingParameter* param) {
    KeyRoutingGroup::Initialize(param);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    InitSubSystem(&NonMenuSystem::NonMenuSystem::JqClass);
    InitSubSystem(&MenuSystem::MenuSystem::JqClass);
    InitSubSystem(&FactorySystem::FactorySystem::JqClass);
    JqPostSignal(JqSlot<&Agent::EventAgent::ProcessEvents>(TheEventAgent()));
    Binding& b = TheBinding();
    // Sets the language to the value just read, which hands the current choice to the binding's
    // setter at start.
    b.SetMenuLanguage(b.GetMenuLanguage());
    // A change of either key comes back as a register table event, handled in HandleEvent.
    b.SubscribeRegisterTable("LANGUAGE_1");
    b.SubscribeRegisterTable("LANGUAGE_2");
    b.SetSleepTimerIndex(0);
    b.RefreshActiveAppStatus();
    // Paired with UnRegister in Close.
    TheMessageAgent()->Register(this);
    b.AddCurrentInputToHistory();
}

// Clearing each field makes MapEventHandler skip that subsystem and lets InitSubSystem create it
// anew. The message registration goes last; HandleMessage uses no subsystem, so it does not depend
// on the fields cleared before.
void ActiveApp::Close() {
    if (menu_) {
        menu_->Close();
        menu_ = nullptr;
    }
    if (nonMenu_) {
        nonMenu_->Close();
        nonMenu_ = nullptr;
    }
    if (factory_) {
        factory_->Close();
        factory_ = nullptr;
    }
    KeyRoutingGroup::Close();
    TheMessageAgent()->UnRegister(this);
}

void ActiveApp::HandleMessage(Structures::Message* message) {
    if (message && message->MessageId == Constants::MSG_CLEAR_ALL)
        TheBinding().StartAutoDemoTimer();
}

// Only a pressed key gets a key route; a release keeps the empty route and returns null unless its
// class has one. The walk stops at the first subsystem that returns non-null.
XObject* ActiveApp::MapEventHandler(Core::Event* event) {
    const char* route = "";
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down)
        route = KeyRoute(key->Code);
    // A class route replaces a key route, it does not add to it.
    if (const char* byClass = ClassRoute(event))
        route = byClass;
    XObject* handled = nullptr;
    for (; *route && !handled; ++route) {
        SubSystem::SubSystemClass* sub = nullptr;
        switch (*route) {
        case 'm': sub = menu_; break;
        case 'n': sub = nonMenu_; break;
        case 'f': sub = factory_; break;
        default: break;
        }
        // A subsystem that is not there is passed over, and the next letter still gets its turn.
        if (!sub)
            continue;
        handled = sub->DispatchEvent(event);
        // Focus follows whoever handled the event, also for events that are not keys.
        if (handled)
            OnSetFocus(sub);
    }
    return handled;
}

// Returning this marks the event as consumed. The order of the tests matters: what stands above
// the aging-mode gate works in aging mode, and what stands below MapEventHandler sees only what
// the subsystems declined.
XObject* ActiveApp::HandleEvent(Core::Event* event) {
    Binding& b = TheBinding();
    PersistentData::PersistentData* pd = ThePersistentData();
    Agent::EventAgent* agent = TheEventAgent();

    if (auto* s = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event)) {
        b.ProcessAgingMode(pd->GetInteger(Key("AgingMode")), s->Status);
        if (b.LightSensorOn())
            b.StartLumisenseThread();
        // Any status other than 16 lifts a frozen picture; 16 leaves the freeze alone.
        if (s->Status == 16)
            b.ForceAmbientAdjust();
        else if (b.IsFrozen())
            b.SetFrozen(false);
        b.SetEmbeddedAppLaunched(false);
        agent->InsertEvent(s);
        agent->PostProcessEvents();
        return this;
    }
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event)) {
        b.ProcessAgingMode(pd->GetInteger(Key("AgingMode")), c->Status);
        if (b.LightSensorOn())
            b.StartLumisenseThread();
        // The status is rewritten before the agent gets the event: with detail type 2, a status of
        // 0 arrives there as 3, while ProcessAgingMode has already been given the 0.
        if (c->Status == 0) {
            b.ForceAmbientAdjust();
            if (b.CurrentChannelDetailType() == 2)
                c->Status = 3; // CHANNEL_NO_VIDEO
        } else if (b.IsFrozen()) {
            b.SetFrozen(false);
        }
        b.SetEmbeddedAppLaunched(false);
        agent->InsertEvent(c);
        agent->PostProcessEvents();
        b.SetIsTuningChannel(false);
        return this;
    }
    if (auto* a = JqCast<Events::HGL_EVENT_SET_AGINGMODE>(event)) {
        const int32_t mode = a->Mode;
        // Mode 0 passes even with a signal, so aging mode can be left at any time. A refused
        // request is consumed and the stored mode stays as it was.
        if (agent->IsMainWindowSignalAcquired() && mode != 0)
            return this; // no aging mode while a picture is shown
        b.SetTVAgingMode(mode != 0);
        // The stored mode is read back and given to ProcessAgingMode at each source or channel
        // acquisition.
        pd->PutInteger(Key("AgingMode"), mode);
        TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
        return this;
    }
    // In aging mode everything else is swallowed here, keys included.
    if (b.GetTVAgingMode())
        return this;
    if (XObject* handled = MapEventHandler(event))
        return handled;
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        // A pressed key that no subsystem took ends here with null and does not reach the base
        // class; a key release goes on to the end.
        if (key->Code != Core::KeyCode::TestReset)
            return nullptr;
        JqTrace("%s", u"Test Reset key was received");
        TheMessageAgent()->Send(Constants::MSG_CLEAR_ALL, nullptr);
        return this;
    }
    if (JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event) || JqCast<Events::HGL_EVENT_TIMER_NOTIFY>(event) ||
        JqCast<Events::HGL_EVENT_VQP_MEDIA_INSERTED>(event)) {
        JqTrace("%s%$%s", u" Insert event class", JqClassOf(event), u"to EventAgent in ActiveApp");
        agent->InsertEvent(event);
        agent->ProcessEvents(nullptr);
        return this;
    }
    if (auto* e = JqCast<Events::HGL_EVENT_EMERGENCY_ALERT>(event)) {
        JqTrace("%s%i", u"Alert event received, start = ", e->Start);
        InvalidateView();
        return this;
    }
    if (JqCast<Events::CEC_EVENT_NAME_UPDATED>(event) || JqCast<Events::CEC_EVENT_UPDATE_DECK_STATUS>(event) ||
        JqCast<Events::CEC_EVENT_UPDATE_FEATURES_STATUS>(event) || JqCast<Events::WlanConnectCompleteEvent>(event) ||
        JqCast<Events::WlanScanCompleteEvent>(event) || JqCast<Events::NetworkInterfaceDownEvent>(event))
        return this;
    if (JqCast<Events::CEC_EVENT_UPDATE_STRING>(event)) {
        JqTrace("%s", u"APP received CEC Update OSD string event.");
        return this;
    }
    // Other values fall through to the base class.
    if (auto* v = JqCast<Events::VideoResolutionChangedEvent>(event); v && v->Value == 6)
        return this;
    if (JqCast<Events::NetworkTestResultsEvent>(event)) {
        JqTrace("%s", u" SOME EVENT");
        return this;
    }
    if (auto* a = JqCast<Events::CEC_EVENT_UPDATE_AUDIO_STATUS>(event)) {
        b.SetQuickSpeakerPreference(a->Value);
        return this;
    }
    if (auto* d = JqCast<Events::HGL_EVENT_DPMS>(event)) {
        const uint32_t source = uint32_t(b.CurrentSourceId());
        const uint32_t mask = uint32_t(pd->GetInteger(Key("NoSignalPowerDown")));
        // One bit for each source: source 3 with mask 8 gives 1, so power-down is on. A negative
        // id turns into a large unsigned number and fails the range test, which also keeps the
        // shift in range.
        const bool sourceOn = source < 32 && ((mask >> source) & 1u);
        // Only code 840 and codes from 880 up get past this test; 860, for example, is consumed
        // with no effect.
        if (b.GetFactoryMode() == "M" || b.InAppCriticalSection() || (d->Code != 840 && d->Code < 880) ||
            !sourceOn)
            return this;
        if (d->Code == 840) {
            auto* m = JqNew<Structures::Message>();
            m->MessageId = Constants::MSG_SHOW_MESSAGE;
            m->MessageParam = 10;
            m->TargetClass = &NonMenuSystem::NonMenuSystem::JqClass;
            auto* cached = JqNew<Events::USER_EVENT_CACHED_MESSAGE>();
            cached->Message = m;
            agent->InsertEvent(cached);
            agent->ProcessEvents(nullptr);
        } else {
            // Standby is dispatched from the root because the power-state group sits above this
            // object.
            auto* s = JqNew<Events::HGL_EVENT_STANDBY>();
            s->Reason = 6;
            if (Core::Root* root = GetRoot())
                root->DispatchEvent(s);
        }
        return this;
    }
    if (auto* r = JqCast<Events::HGL_EVENT_REPORT_REGISTER_TABLE_CHANGE>(event)) {
        const std::string key = Ansi(r->Key.Get());
        if (key == "LANGUAGE_1" || key == "LANGUAGE_2") {
            // LANGUAGE_2 decides, whichever of the two keys changed. "spa" gives 1; an unlisted
            // value gives -1 and leaves the menu language alone.
            const std::string v = b.GetRegisterTableValue("LANGUAGE_2");
            const int32_t lang = v == "fre" ? 2 : v == "spa" ? 1 : v == "eng" ? 0 : -1;
            if (lang >= 0 && lang != b.GetMenuLanguage())
                b.SetMenuLanguage(lang);
        }
        return this;
    }
    if (auto* y = JqCast<Events::YahooNotifyEvent>(event)) {
        b.RefreshActiveAppStatus();
        if (y->Active == 0) {
            b.SetEmbeddedAppLaunched(false);
            b.ResumeSignalEvent();
        } else if (y->Active == 1) {
            b.SetEmbeddedAppLaunched(true);
            TheMessageAgent()->Send(Constants::MSG_CLEAR_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass);
        }
        return this;
    }
    if (JqCast<Events::HGL_EVENT_UPDATE_EXTERNAL_APP_STATUS>(event)) {
        b.RefreshActiveAppStatus();
        const bool bit5 = (b.GetNetAppStatusById(2) >> 5) & 1u;
        // Sent only when the bit goes from 0 to 1. With status 32 in two events running, the first
        // sends message 33 and the second does not, because netAppBit5_ is then already true.
        if (bit5 && !netAppBit5_)
            TheMessageAgent()->Send(Constants::MSG_SHOW_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass, nullptr, 33);
        netAppBit5_ = bit5;
        if (!b.AnyNetAppActive()) {
            if (b.GetStartDemo())
                b.SetStartDemo(false);
            b.ResumeSignalEvent();
        } else {
            TheMessageAgent()->Send(Constants::MSG_CLEAR_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass);
        }
        return this;
    }
    if (auto* t = JqCast<Events::HGL_EVENT_TV101_STATE>(event)) {
        JqTrace("%s%i", u"ActiveApp get TV101 State", t->State);
        b.RefreshActiveAppStatus();
        if (t->State == 1) {
            b.StartAutoDemoTimer();
            TheMessageAgent()->Send(Constants::MSG_CLEAR_MESSAGE, &NonMenuSystem::NonMenuSystem::JqClass);
        } else {
            b.StopAutoDemoTimer();
            b.ResumeSignalEvent();
        }
        return this;
    }
    if (auto* n = JqCast<Events::NetworkInterfaceUpEvent>(event)) {
        JqTrace("%s", u">>>>Try to shut down Kvo and restart it<<<<");
        JqTrace("%s%i", u">>>>ActiveApp: Network Interface Up<<<<", n->Interface);
        return this;
    }
    if (auto* p = JqCast<Events::HGL_EVENT_CHANNEL_SCAN_PROGRESS>(event)) {
        const Structures::VirtualChannel* ch = p->Channels[0];
        // Locks a lone result found on channel 3 or 4 whose own number is 3-0 or 4-0. The two
        // numbers need not agree: channel 3 carrying 4-0 locks 4-0.
        if (ch && p->Param3 == 1 && p->Count == 1 && (p->Channel == 3 || p->Channel == 4) && b.GetInputLock() == 2 &&
            (ch->Major == 3 || ch->Major == 4) && ch->Minor == 0)
            b.SetChannelLock(ch->Major, ch->Minor, true);
        return this;
    }
    return KeyRoutingGroup::HandleEvent(event);
}

} // namespace MainApp
