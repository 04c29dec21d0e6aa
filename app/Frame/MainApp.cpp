/*
 * Builds the root object of the GUI, fetches the singletons it works with and wires them to each
 * other, then filters the events on their way to the views. Key events pass through DispatchEvent,
 * which may rewrite the code, restart timers or replace the key by another event before the base
 * class sees it; Broadcast offers events to the media wrapper first. Much of the behaviour goes
 * through a replaceable binding, which the root points at its own wrapper while it lives. The
 * singletons must be fetched before Init, which uses them without null tests.
 */
#include "app/Frame/MainApp.h"

#include "app/Common/Events.h"
#include "app/Media/MediaWrapper.h"
#include "app/OptionDatabase/ProductDatabase.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/EventAgent.h"
#include "app/SkinBin/WidgetManager.h"
#include "app/SkinBin/Wrapper.h"

JQ_CLASS_TABLE(MainApp::Root, "MainApp::Root")

namespace {
// The singletons have empty init procedures: the root wires them after fetching them. The
// cell is each auto object's key, so every one has a cell of its own.
void NoInit(XObject*) {}
const XAutoInit kWidgetManagerCell = &NoInit;
const XAutoInit kPersistentDataCell = &NoInit;
const XAutoInit kEventAgentCell = &NoInit;
const XAutoInit kMessageAgentCell = &NoInit;
const XAutoInit kWrapperCell = &NoInit;
const XAutoInit kOptionDBCell = &NoInit;
const XAutoInit kMediaWrapperCell = &NoInit;
} // namespace

const XAutoObject MainAppWidgetManager{&kWidgetManagerCell, 1, nullptr};
const XAutoObject MainAppPersistentData{&kPersistentDataCell, 1, nullptr};
const XAutoObject MainAppEventAgent{&kEventAgentCell, 1, nullptr};
const XAutoObject MainAppMessageAgent{&kMessageAgentCell, 1, nullptr};
const XAutoObject MainAppWrapper{&kWrapperCell, 1, nullptr};
const XAutoObject MainAppOptionDB{&kOptionDBCell, 1, nullptr};
const XAutoObject MediaWrapper{&kMediaWrapperCell, 1, nullptr};

namespace MainApp {

WidgetManager::WidgetManager* TheWidgetManager() {
    return JqGetAutoObject<SkinBin::WidgetManager>(&MainAppWidgetManager);
}
PersistentData::PersistentData* ThePersistentData() {
    return JqGetAutoObject<PersistentData::PersistentData>(&MainAppPersistentData);
}
// The object made is the SkinBin subclass, though callers get the base type; Init casts it back to
// reach the subclass's setters.
Agent::EventAgent* TheEventAgent() {
    return JqGetAutoObject<SkinBin::EventAgent>(&MainAppEventAgent);
}
Agent::MessageAgent* TheMessageAgent() {
    return JqGetAutoObject<Agent::MessageAgent>(&MainAppMessageAgent);
}
OptionDatabase::OptionDatabaseClass* TheOptionDB() {
    return JqGetAutoObject<SkinBin::OptionDatabaseClass>(&MainAppOptionDB);
}
Media::MediaWrapper* TheMediaWrapper() {
    return JqGetAutoObject<Media::MediaWrapper>(&MediaWrapper);
}
SkinBin::Wrapper* TheWrapper() {
    return JqGetAutoObject<SkinBin::Wrapper>(&MainAppWrapper);
}

namespace {
DefaultBinding g_defaultBinding;
// Not null at any time: SetBinding puts the default in place of null, so TheBinding can
// dereference it without a test.
Binding* g_binding = &g_defaultBinding;
} // namespace

Binding& TheBinding() {
    return *g_binding;
}

void SetBinding(Binding* binding) {
    g_binding = binding ? binding : &g_defaultBinding;
}

namespace {
// Static, so it outlives each root; the root's destructor has to take its wrapper out again.
WrapperBinding g_wrapperBinding;
} // namespace

// ---------------------------------------------------------------------------------------------
// Root

Root::Root(XObject* owner, intptr_t arg) : Core::Root(owner, arg) {
    // The same 960 by 540 that the GUI loop passes to Initialize and uses to limit its flips.
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    WidgetManager_ = TheWidgetManager();
    PersistentData_ = ThePersistentData();
    EventAgent_ = TheEventAgent();
    MessageAgent_ = TheMessageAgent();
    Wrapper_ = TheWrapper();
    OptionDB_ = TheOptionDB();
    MediaWrapper_ = TheMediaWrapper();
    Init();
}

Root::~Root() {
    // Only undone while the wrapper binding is in use and still refers to this root's wrapper; a
    // binding installed by a test is left alone. Without this the binding would keep pointing at a
    // wrapper the root no longer keeps alive.
    if (g_binding == &g_wrapperBinding && g_wrapperBinding.OnGetWrapper() == Wrapper_) {
        g_wrapperBinding.OnSetWrapper(nullptr);
        SetBinding(nullptr);
    }
}

// Tells the collector which objects the root still uses. A new field that holds an object needs a
// line here, or the object may be reclaimed while the root still points to it.
void Root::Mark() {
    JqMarkObject(WidgetManager_);
    JqMarkObject(PersistentData_);
    JqMarkObject(EventAgent_);
    JqMarkObject(MessageAgent_);
    JqMarkObject(Wrapper_);
    JqMarkObject(OptionDB_);
    JqMarkObject(MediaWrapper_);
    JqMarkObject(standby_);
    Core::Root::Mark();
}

void Root::Init() {
    // The recovery flag and the slot for default data are set before Initialize, so both are in
    // place when it runs.
    PersistentData_->OnSetRecoverFile(true);
    PersistentData_->OnSetOnLoadDefaultData(JqSlot<&Root::DefaultAppData>(this));
    PersistentData_->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));

    Wrapper_->OnSetRoot(this);
    Wrapper_->Initialize();
    Wrapper_->OnSetPersistentData(PersistentData_);
    Wrapper_->OnSetEventAgent(EventAgent_);
    if (auto* agent = JqCast<SkinBin::EventAgent>(EventAgent_)) {
        agent->OnSetWrapper(Wrapper_);
        agent->OnSetWidgetManager(WidgetManager_);
        agent->OnSetMessageAgent(MessageAgent_);
        agent->OnSetPersistentData(PersistentData_);
    }
    // A binding a test installed stays.
    if (g_binding == &g_defaultBinding || g_binding == &g_wrapperBinding) {
        g_wrapperBinding.OnSetWrapper(Wrapper_);
        SetBinding(&g_wrapperBinding);
    }
    // Goes through TheBinding rather than the wrapper binding, so that a test's binding is
    // initialized with this root as well.
    TheBinding().Initialize(this);

    standby_ = JqNew<Standby>();
    auto* param = JqNew<Primitives::KeyRoutingParameter>();
    param->Owner = this;
    standby_->Initialize(param);
    standby_->Open();
    // Comes last, once the standby object is initialized and open, because from here on it holds
    // the root's focus.
    OnSetFocus(standby_);
}

void Root::DefaultAppData(XObject*) {
    PutDefaultAppData(PersistentData_);
}

void PutDefaultAppData(PersistentData::PersistentData* pd) {
    if (!pd)
        return;
    static const struct {
        const char* key;
        int32_t value;
    } kIntegers[] = {
        {"Language", 0},
        {"CBListMask", 111},
        {"AutoInput_TV", 0},
        {"AutoInput_Cable", -1},
        {"AutoInput_BD", -1},
        {"AutoInput_AUX", -1},
        {"ChannelTuningMode", 1},
        {"ThreeD_AutoStart", 1},
        {"ThreeD_StartMessage", 1},
        {"ThreeD_First", 1},
        {"NoSignalPowerDown", 0x3FFFFF},
        {"MaxVolSetupDefault", 50},
        {"OnTimer_Volume", 30},
        {"AmplifierControl", 1},
        {"MM_IntervalTime", 1},
        {"USBSDAutoStart", 1},
        {"AddAnalog", 1},
        {"AddDigital", 1},
        {"ScreenSaverActivationDelay", 30},
        {"PhotoBrowseMode", 0},
        {"EnableDlna", 0},
        {"EPGCountry", 0},
        {"EPGMedium", 0},
        {"StickerDemo", 1},
    };
    // The table carries integers only; the one bool and the one string are put separately below.
    for (const auto& d : kIntegers)
        pd->PutInteger(JqNewStringAnsi(d.key), d.value);
    pd->PutBool(JqNewStringAnsi("OSDLockStatus"), false);
    pd->PutString(JqNewStringAnsi("ScreenSaverColor"), JqNewStringAnsi("06017017017"));
}

int32_t Root::SetTV101State(int32_t state) {
    // Any state other than 1 clears the flag. Relaxed order is enough for a lone flag that
    // publishes no other data; the command thread may set it while the GUI thread runs.
    tv101_.store(state == 1, std::memory_order_relaxed);
    return 0;
}

bool Root::HasUIOnScreen() {
    return WidgetManager_ && !WidgetManager_->Empty();
}

bool Root::IsAnimationActive() {
    // While this is true the GUI loop waits only 10 ms per pass.
    return TheBinding().IsAnimating();
}

bool Root::doFpKeyMapping() {
    if (!WidgetManager_)
        return false;
    // This group wins over the test below: with one of its widgets present the front-panel keys
    // keep their own meaning, even if the form or the other group is there too.
    if (WidgetManager_->HasWidgetInGroup(0x12000000))
        return false;
    return WidgetManager_->FindForm(0x1000001) || WidgetManager_->HasWidgetInGroup(0x04000000);
}

// Changes the key in place and returns the same event; remote keys and other events pass
// unchanged. Raw 256 arrives as VolumeUp and leaves as Right. No target code is also a source, so
// an event that comes through both DispatchEvent and Broadcast is not remapped twice.
Core::Event* Root::RemapFpKey(Core::Event* event) {
    auto* key = JqCast<Events::HGL_EVENT_KEY>(event);
    if (!key || key->KeySource != 1 || !doFpKeyMapping())
        return event;
    // Over the menus the front panel's keys move the focus: Menu exits, the channel keys move up
    // and down, the volume keys right and left, Input confirms.
    namespace K = Core::KeyCode;
    constexpr struct {
        uint16_t from;
        uint16_t to;
    } kRemap[] = {{K::Menu, K::Exit},      {K::ChannelUp, K::Up},    {K::ChannelDown, K::Down},
                  {K::VolumeUp, K::Right}, {K::VolumeDown, K::Left}, {K::Input, K::Ok}};
    for (const auto& r : kRemap)
        if (key->Code == r.from) {
            key->Code = r.to;
            break;
        }
    return event;
}

XObject* Root::HandleEvent(Core::Event* event) {
    return Core::View::HandleEvent(event);
}

XObject* Root::DispatchEvent(Core::Event* event) {
    event = RemapFpKey(event);
    // Done before the test for key-down, so a release is rewritten like its press. Without UI on
    // screen Rewind keeps its code.
    if (auto* key = JqCast<Core::KeyEvent>(event);
        key && key->Code == Core::KeyCode::Rewind && HasUIOnScreen())
        key->Code = Core::KeyCode::Exit;
    if (auto* key = JqCast<Events::HGL_EVENT_KEY>(event); key && key->Down) {
        Binding& b = TheBinding();
        // A critical section holds back only the timers, the demo and the frozen picture; the
        // factory and power rules below still apply.
        if (!b.InAppCriticalSection()) {
            b.StartAutoPowerTimer();
            b.StartAutoDemoTimer();
            b.StopOnTimerShutdownTimer();
            // Volume and mute leave a running demo alone. The code is compared after the remap, so
            // a front-panel volume key that became Left or Right does end it.
            if (key->Code != Core::KeyCode::VolumeUp && key->Code != Core::KeyCode::VolumeDown &&
                key->Code != Core::KeyCode::Mute && b.GetStartDemo())
                b.SetStartDemo(false);
            // The Freeze key itself is left out, so that its handler still finds the picture
            // frozen and can decide what to do.
            if (b.IsFrozen() && key->Code != Core::KeyCode::Freeze)
                b.SetFrozen(false);
        }
        // Returning the root reports the key as handled, so it goes no further. This stands before
        // the power test, so in this mode the front panel's Power key makes no standby event.
        if (key->KeySource == 1 && b.GetFactoryMode() == "M")
            return this;
        if (key->Code == Core::KeyCode::Power) {
            auto* standby = JqNew<Events::HGL_EVENT_STANDBY>();
            standby->Reason = 1;
            // The standby event takes the key's place: the views get no Power press, only this
            // event.
            event = standby;
        }
    }
    return Core::Root::DispatchEvent(event);
}

XObject* Root::Broadcast(Core::Event* event) {
    event = RemapFpKey(event);
    // A non-null result ends the broadcast, and the group's views do not see the event.
    if (XObject* taken = MediaWrapper_ ? MediaWrapper_->HandleEvent(event) : nullptr)
        return taken;
    return Core::Group::Broadcast(event);
}

} // namespace MainApp
