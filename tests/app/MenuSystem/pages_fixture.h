// The settings pages on the binding stand-in: the menu and non-menu controllers under one host,
// pages opened as states, keys pressed pass by pass, and the rows read back.
#pragma once

#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/MenuSystem/SettingsPages.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "tests/app/MenuSystem/menu_host_fixture.h"

#include <set>
#include <string>

namespace pages_test {

// The source numbers of the inputs the pages tell apart.
inline constexpr int32_t kRf = 0, kHdmi = 15, kVga = 21, kExt = 22, kMultiMedia = 24;

class PagesTest : public binding_test::MenuHostTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        UseStore();
        // The pages work on the application's binding, with its settings store.
        w_ = MainApp::TheWrapper();
        w_->OnSetPersistentData(MainApp::ThePersistentData());
        OpenControllers();
        Pass();
    }
    // A page opened as a menu state, its launch value and open-mode word as given.
    template <class T> T* Open(int32_t openMode = Constants::MSG_FROM_MENUSYSTEM, int32_t value = 0) {
        auto* v = JqNew<SkinBin::UserRefInt>();
        v->Value = value;
        v->OpenMode = openMode;
        auto* f = JqCast<T>(m_->ChangeState(SubSystem::NewState(&T::JqClass, v)));
        Pass();
        return f;
    }
    // A front-panel key.
    XObject* PressPanel(int32_t code) {
        auto* key = JqNew<Events::HGL_EVENT_KEY>();
        key->Initialize(uint16_t(code), true);
        key->KeySource = 1;
        XObject* taken = m_->DispatchEvent(key);
        Pass();
        return taken;
    }
    // The page's focus on table row n, then a key to it.
    XObject* PressOn(MenuSystem::TablePage* page, int32_t row, int32_t code) {
        page->OnSetFocus(page->Row(row));
        return Press(code);
    }
    // An analog 2-0 and a digital 5-1 on both maps, the tuner showing one of them.
    void OnChannel(bool digital) {
        sim::hgl::Channel analog, dtv;
        analog.major = 2, analog.minor = 0, analog.physical = 2, analog.digital = false;
        dtv.major = 5, dtv.minor = 1, dtv.physical = 5;
        sim::hgl::SetChannels(0, {analog, dtv});
        sim::hgl::SetChannels(1, {analog, dtv});
        ASSERT_EQ(w_->SetSource(0, 0), 0);
        Tune(digital ? 5 : 2, digital ? 1 : 0);
    }
    // A network application of the type runs beside the TV.
    void RunApp(int32_t type, const char* text) {
        sim::nusk::SetActiveApps({{1, "tv", 0}, {type, text, 0}});
        w_->RefreshActiveAppStatus();
    }
    // The table rows of the page that are greyed, and those taken off.
    static std::set<int32_t> Greyed(MenuSystem::TablePage* page) {
        std::set<int32_t> out;
        for (int32_t i = 0; i < MenuSystem::TablePage::kMaxRows; ++i)
            if (MenuSystem::SubMenuItem* r = page->Row(i); r && r->OnGetIsDisabled())
                out.insert(i);
        return out;
    }
    static std::set<int32_t> Gone(MenuSystem::TablePage* page, int32_t rows) {
        std::set<int32_t> out;
        for (int32_t i = 0; i < rows; ++i)
            if (!page->Row(i))
                out.insert(i);
        return out;
    }
    // The open form of a WinID.
    static Primitives::KeyRoutingForm* Form(int32_t winId) {
        return MainApp::TheWidgetManager()->FindForm(winId);
    }
};

} // namespace pages_test
