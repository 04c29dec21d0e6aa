// The overlays' fixture: the non-menu controller opened on the binding stand-in, with a screen
// that logs the messages it is given; driven pass by pass on the manual clock.
#pragma once

#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "kit/units/Resources/Bitmap.h"
#include "kit/units/Resources/Font.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>
#include <vector>

namespace binding_test {

// A screen that keeps the codes and parameters of the messages it is given.
class MessageLog : public Primitives::KeyRoutingForm {
    JQ_CLASS(MessageLog, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    void HandleMessage(Structures::Message* m) override { seen.push_back({m->MessageId, m->MessageParam}); }
    std::vector<std::pair<int32_t, int32_t>> seen;
};

// A screen that keeps the launch parameter it was opened with.
class OpenedScreen : public ::NonMenuSystem::WidgetClass {
    JQ_CLASS(OpenedScreen, ::NonMenuSystem::WidgetClass)
public:
    using ::NonMenuSystem::WidgetClass::WidgetClass;
    void Mark() override {
        JqMarkObject(param);
        WidgetClass::Mark();
    }
    void Initialize(Primitives::KeyRoutingParameter* p) override {
        WidgetClass::Initialize(p);
        param = p ? JqCast<SkinBin::UserRefInt>(p->Data) : nullptr;
    }
    SkinBin::UserRefInt* param = nullptr;
};

} // namespace binding_test

namespace binding_test {

class OverlaysTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        host_ = Lock(JqNew<Core::Group>());
        n_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host_;
        n_->Initialize(p);
        n_->Open();
        log_ = Lock(JqNew<MessageLog>());
        MainApp::TheMessageAgent()->Register(log_);
        Pass();
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        MainApp::TheMessageAgent()->UnRegister(log_);
        n_->Close();
        BindingTest::TearDown();
    }
    static void Pass() {
        while (JqProcessSignals()) {
        }
    }
    // Puts the controller in the focus chain, as on the set, so that focus moves reach the
    // controls' focus slots; LeaveFocusChain before TearDown.
    void JoinFocusChain() {
        if (n_->OwnerGroup() == host_)
            host_->OnSetFocus(n_);
        host_->UpdateFocus(true);
    }
    void LeaveFocusChain() { host_->UpdateFocus(false); }
    static Core::KeyEvent* Key(int32_t code) { return JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true); }
    template <class T> T* Open(int32_t value = -1, int32_t mode = 0) {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = value;
        p->OpenMode = mode;
        auto* f = JqCast<T>(n_->ChangeState(SubSystem::NewState(&T::JqClass, value < 0 && !mode ? nullptr : p)));
        Pass();
        return f;
    }
    static Primitives::KeyRoutingForm* Shown(int32_t winId) { return MainApp::TheWidgetManager()->FindForm(winId); }
    static ::NonMenuSystem::DirectMessageBar* Bar() { return JqCast<::NonMenuSystem::DirectMessageBar>(Shown(WinIDs::WIN_ID_DirectMessageBar)); }
    static int32_t BarType() { return Bar() ? int32_t(Bar()->OnGetMessageType()) : -1; }
    static XRect Bounds(Core::Group* g) { return g->OnGetBounds(); }
    int Count(int32_t id) const {
        int k = 0;
        for (auto& s : log_->seen)
            k += s.first == id;
        return k;
    }

    Core::Group* host_ = nullptr;
    ::NonMenuSystem::NonMenuSystem* n_ = nullptr;
    MessageLog* log_ = nullptr;
};

} // namespace binding_test
