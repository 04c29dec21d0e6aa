// The menus under test: the root carousel, pages opened as states, typed digits and the stored
// settings read back.
#pragma once

#include "app/Screens/Agent.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MenuSystem/menu_host_fixture.h"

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

class MenusTest : public MenuHostTest {
protected:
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

    // The binding the screens read (the test's own binding is another one).
    static SkinBin::Wrapper* W() { return MainApp::TheWrapper(); }
    // The open form of a class (the first found), or null.
    static Primitives::KeyRoutingForm* OpenForm(const XClass* cls) {
        for (int32_t i = 1; Structures::DuLinkNode* n = MainApp::TheWidgetManager()->GetNode(i); ++i)
            if (n->OnGetdata() && JqClassOf(n->OnGetdata()) == cls)
                return JqCast<Primitives::KeyRoutingForm>(n->OnGetdata());
        return nullptr;
    }
};

} // namespace binding_test
