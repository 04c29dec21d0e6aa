// The non-menu controller on the binding stand-in with a settings store, for the dialogs'
// tests: open a dialog as a state, press keys on it, run the loop pass by pass.
#pragma once

#include "app/Screens/Agent.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "app/Screens/WidgetManager.h"
#include "tests/support/binding/binding_fixture.h"

namespace binding_test {

// A screen that keeps the messages it is given.
class MessageKeeper : public Primitives::KeyRoutingForm {
    JQ_CLASS(MessageKeeper, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    void HandleMessage(Structures::Message* m) override;
    void Mark() override;
    struct Seen {
        int32_t id;
        const XClass* target;
        XObject* data;
    };
    std::vector<Seen> seen;
    int Count(int32_t id) const;
};

class DialogTest : public BindingTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void Pass() {
        while (JqProcessSignals()) {
        }
    }
    static Core::KeyEvent* Key(int32_t code) { return JqNew<Core::KeyEvent>()->Initialize(uint16_t(code), true); }
    // Presses the keys on the form (its focused control first), a pass after each.
    static void Press(Core::Group* form, std::initializer_list<int32_t> codes) {
        for (int32_t c : codes) {
            form->DispatchEvent(Key(c));
            Pass();
        }
    }
    // Types the digits of text with the number keys.
    static void Digits(Core::Group* form, const char* text) {
        for (const char* p = text; *p; ++p) {
            form->DispatchEvent(Key(10 + (*p - '0')));
            Pass();
        }
    }
    Primitives::KeyRoutingForm* OpenState(const XClass* cls, int32_t value = -1, int32_t mode = 0,
                                          XString text = nullptr, uint8_t flag = 0);
    template <class T> T* Open(int32_t value = -1, int32_t mode = 0, XString text = nullptr, uint8_t flag = 0) {
        return JqCast<T>(OpenState(&T::JqClass, value, mode, text, flag));
    }
    static Primitives::KeyRoutingForm* Shown(int32_t winId) { return MainApp::TheWidgetManager()->FindForm(winId); }
    // The open form of exactly this class, or null.
    Primitives::KeyRoutingForm* ShownClass(const XClass* cls) const;
    static int32_t BarType();
    std::string Stored(const char* key);

    Core::Group* host_ = nullptr;
    NonMenuSystem::NonMenuSystem* n_ = nullptr;
    MenuSystem::MenuSystem* menu_ = nullptr;
    MessageKeeper* log_ = nullptr;
    PersistentData::PersistentData* store_ = nullptr;
};

std::string Ascii(XString s);
// True when a stored PIN value holds the digits as typed: anything but a salted digest
// ("sha256$" salt "$" digest, whose hex may hold any four digits by chance) that contains them.
bool KeptInTheClear(const std::string& stored, const std::string& digits);

} // namespace binding_test
