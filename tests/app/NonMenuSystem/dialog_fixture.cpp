/*
 * Puts the non-menu and the menu controller under one host group, so that tests can open a dialog
 * as a state and look at what is shown. Set-up opens both controllers and registers a message log,
 * and tear-down closes the layers, unregisters the log and closes the controllers. Signals are
 * drained after a state change, so a caller sees its settled result.
 */
#include "tests/app/NonMenuSystem/dialog_fixture.h"

#include "app/MenuSystem/MenuSystem.h"
#include "app/Common/WinIDs.h"

JQ_CLASS_TABLE(binding_test::MessageKeeper, "binding_test::MessageKeeper")

namespace binding_test {

void MessageKeeper::HandleMessage(Structures::Message* m) {
    seen.push_back({m->MessageId, m->TargetClass, m->MessageData});
}

void MessageKeeper::Mark() {
    // The recorded data hangs in a plain vector, which the collector does not walk, so it is
    // marked here and stays alive until a test reads it.
    for (auto& s : seen)
        JqMarkObject(s.data);
    KeyRoutingForm::Mark();
}

int MessageKeeper::Count(int32_t id) const {
    int k = 0;
    for (auto& s : seen)
        k += s.id == id;
    return k;
}

std::string Ascii(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

void DialogTest::SetUp() {
    BindingTest::SetUp();
    store_ = MainApp::ThePersistentData();
    host_ = Lock(JqNew<Core::Group>());
    n_ = Lock(JqNew<NonMenuSystem::NonMenuSystem>());
    auto* p = JqNew<Primitives::KeyRoutingParameter>();
    p->Owner = host_;
    n_->Initialize(p);
    n_->Open();
    menu_ = Lock(JqNew<MenuSystem::MenuSystem>());
    auto* mp = JqNew<Primitives::KeyRoutingParameter>();
    mp->Owner = host_;
    menu_->Initialize(mp);
    menu_->Open();
    log_ = Lock(JqNew<MessageKeeper>());
    MainApp::TheMessageAgent()->Register(log_);
    Pass();
}

void DialogTest::TearDown() {
    MainApp::TheWidgetManager()->CloseLayers(-1);
    MainApp::TheMessageAgent()->UnRegister(log_);
    n_->Close();
    menu_->Close();
    BindingTest::TearDown();
}

Primitives::KeyRoutingForm* DialogTest::OpenState(const XClass* cls, int32_t value, int32_t mode, XString text,
                                                  uint8_t flag) {
    auto* p = JqNew<SkinBin::UserRefInt>();
    p->Value = value;
    p->OpenMode = mode;
    p->Text = text;
    p->Flag = flag;
    Primitives::KeyRoutingForm* f =
        n_->ChangeState(SubSystem::NewState(cls, value < 0 && !mode && !text && !flag ? nullptr : p));
    Pass();
    return f;
}

Primitives::KeyRoutingForm* DialogTest::ShownClass(const XClass* cls) const {
    for (Core::Group* g : {static_cast<Core::Group*>(n_), static_cast<Core::Group*>(menu_)})
        for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
            if (v->JqGetClass() == cls)
                return static_cast<Primitives::KeyRoutingForm*>(v);
    return nullptr;
}

int32_t DialogTest::BarType() {
    auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(Shown(WinIDs::WIN_ID_DirectMessageBar));
    // -1 stands for no bar on screen.
    return bar ? int32_t(bar->OnGetMessageType()) : -1;
}

bool KeptInTheClear(const std::string& stored, const std::string& digits) {
    return stored.rfind("sha256$", 0) != 0 && stored.find(digits) != std::string::npos;
}

std::string DialogTest::Stored(const char* key) {
    return Ascii(store_->GetString(JqNewStringAnsi(key)));
}

} // namespace binding_test
