// The menu controller and the overlays controller opened under one host on the binding
// stand-in, with a settings store in the test's folder; keys go to the menus, pass by pass on
// the manual clock.
#pragma once

#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/Screens/WidgetManager.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {

class MenuHostTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        UseStore();
        OpenControllers();
        Pass();
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        m_->Close();
        n_->Close();
        BindingTest::TearDown();
        PersistentData::SetStorageRoot("");
    }
    // The settings store in the test's folder.
    void UseStore() {
        PersistentData::SetStorageRoot(dir_.path());
        MainApp::ThePersistentData()->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
    }
    // Both controllers open under the host. The menus are what the viewer works with: the host
    // holds the focus, as the active application does.
    void OpenControllers() {
        host_ = Lock(JqNew<Core::Group>());
        n_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
        m_ = Lock(JqNew<MenuSystem::MenuSystem>());
        for (Primitives::KeyRoutingGroup* g :
             {static_cast<Primitives::KeyRoutingGroup*>(n_), static_cast<Primitives::KeyRoutingGroup*>(m_)}) {
            auto* p = JqNew<Primitives::KeyRoutingParameter>();
            p->Owner = host_;
            g->Initialize(p);
            g->Open();
        }
        host_->UpdateFocus(true);
        host_->OnSetFocus(m_);
    }
    static void Pass() {
        while (JqProcessSignals()) {
        }
    }
    // A key to the focused menu, as the menu controller hands it on.
    XObject* Press(int32_t code) {
        XObject* taken = m_->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true));
        Pass();
        return taken;
    }
    static std::string Text(XString s) {
        char buf[160] = {};
        JqStringToAnsi(s, buf, sizeof buf, '?');
        return buf;
    }

    Core::Group* host_ = nullptr;
    NonMenuSystem::NonMenuSystem* n_ = nullptr;
    MenuSystem::MenuSystem* m_ = nullptr;
};

} // namespace binding_test
