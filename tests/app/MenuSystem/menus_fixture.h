// The menu controller and the overlays controller on the binding stand-in, with a settings store in
// the test's folder; keys go to the menus, pass by pass on the manual clock.
#pragma once

#include "app/Agent.h"
#include "app/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/WidgetManager.h"
#include "app/WinIDs.h"
#include "tests/support/binding/binding_fixture.h"

#include <string>

namespace binding_test {

using namespace MenuSystem;

// The control at a 0-based position of a form's controls.
inline Forms::Ctrl* Nth(Core::Group* g, int32_t n) {
    for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
        if (auto* c = JqCast<Forms::Ctrl>(v); c && n-- == 0)
            return c;
    return nullptr;
}

class MenusTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        PersistentData::SetStorageRoot(dir_.path());
        MainApp::ThePersistentData()->Initialize(JqNewStringAnsi(PersistentData::kSettingsFile));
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
        // The menus are what the viewer works with: the host holds the focus, as the active
        // application does.
        host_->UpdateFocus(true);
        host_->OnSetFocus(m_);
        Pass();
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        m_->Close();
        n_->Close();
        BindingTest::TearDown();
        PersistentData::SetStorageRoot("");
    }
    static void Pass() {
        while (JqProcessSignals()) {
        }
    }
    XObject* Press(int32_t code) {
        XObject* taken = m_->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true));
        Pass();
        return taken;
    }
    // The frames of a carousel move, 50 ms apart.
    void Frames() {
        for (int i = 0; i < 10; ++i)
            Wait(50);
    }
    // A carousel move runs its six frames.
    void Move(int32_t code) {
        Press(code);
        Frames();
    }
    ReraMainMenu* Root() {
        return JqCast<ReraMainMenu>(MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_MainMenu));
    }
    ReraMainMenu* OpenRoot() {
        Press(3);
        return Root();
    }
    template <class T> T* Open(int32_t value, XObject** param = nullptr) {
        auto* v = JqNew<SkinBin::UserRefInt>();
        v->Value = value;
        if (param)
            *param = v;
        auto* f = JqCast<T>(m_->ChangeState(SubSystem::NewState(&T::JqClass, v)));
        Pass();
        return f;
    }
    static void Type(Core::Group* field, const char* digits) {
        for (const char* d = digits; *d; ++d)
            field->DispatchEvent(JqNew<Core::KeyEvent>()->Initialize(uint16_t(10 + (*d - '0')), true));
        Pass();
    }
    static int32_t Stored(const char* key) {
        return MainApp::ThePersistentData()->GetInteger(JqNewStringAnsi(key));
    }
    static std::string Text(XString s) {
        char buf[128] = {};
        JqStringToAnsi(s, buf, sizeof buf, '?');
        return buf;
    }

    // The binding the screens read (the test's own binding is another one).
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    // The open form of a class (the first found), or null.
    static Primitives::KeyRoutingForm* OpenForm(const XClass* cls) {
        for (int32_t i = 1; Structures::DuLinkNode* n = MainApp::TheWidgetManager()->GetNode(i); ++i)
            if (n->OnGetdata() && JqClassOf(n->OnGetdata()) == cls)
                return JqCast<Primitives::KeyRoutingForm>(n->OnGetdata());
        return nullptr;
    }

    Core::Group* host_ = nullptr;
    NonMenuSystem::NonMenuSystem* n_ = nullptr;
    MenuSystem::MenuSystem* m_ = nullptr;
};

} // namespace binding_test
