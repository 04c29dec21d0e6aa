// The network screens' fixture: the overlays' controller with a menu controller beside it, so
// that pages handed to the menus open too; keys and events pass by pass on the manual clock.
#pragma once

#include "app/MenuSystem/MenuSystem.h"
#include "platform/hgl/hgl_record_sim.h"
#include "app/SkinBin/Wrapper.h"
#include "tests/app/NonMenuSystem/overlays_fixture.h"

#include <cstdio>
#include <string>

namespace binding_test {

inline std::string Str(XString s) {
    std::string out;
    for (int32_t i = 0; i < JqGetStringLength(s); ++i)
        out += char(JqGetStringChar(s, i));
    return out;
}

// An access point as a scan reports it: security in status byte 1, signal in byte 3, channel in 5.
inline HGL_WLAN_AP ScannedAp(const char* ssid, uint8_t security) {
    HGL_WLAN_AP e{};
    std::snprintf(e.ssid, sizeof e.ssid, "%s", ssid);
    std::snprintf(e.mac, sizeof e.mac, "aa:bb:cc:dd:ee:%02x", security);
    e.bytes[1] = security;
    e.bytes[3] = 3;
    e.bytes[5] = 6;
    return e;
}

class NetworkScreensTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        menu_ = Lock(JqNew<MenuSystem::MenuSystem>());
        auto* p = JqNew<Primitives::KeyRoutingParameter>();
        p->Owner = host_;
        menu_->Initialize(p);
        menu_->Open();
        Net().KeepScanResults = 0;
        Net().SelectedAp = 0;
        Pass();
    }
    void TearDown() override {
        MainApp::TheWidgetManager()->CloseLayers(-1);
        menu_->Close();
        OverlaysTest::TearDown();
    }
    // The open form of exactly this class in either controller, or null.
    template <class T> T* Find() const {
        for (Core::Group* g : {static_cast<Core::Group*>(n_), static_cast<Core::Group*>(menu_)})
            for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
                if (v->JqGetClass() == &T::JqClass)
                    return static_cast<T*>(v);
        return nullptr;
    }
    static bool IsOpen(Core::View* v) { return v && v->OwnerGroup(); }
    void Press(Core::Group* at, int32_t code) {
        at->DispatchEvent(Key(code));
        Pass();
    }
    // -1 without a waiting circle, else whether it shows.
    int Circle() const {
        for (Core::View* v = n_->FirstChild(); v; v = v->NextSibling())
            if (JqCast<::NonMenuSystem::WaitingCircle>(v))
                return v->OnGetVisible() ? 1 : 0;
        return -1;
    }
    // The screens use the application's binding.
    static SkinBin::NetworkSetup& Net() { return MainApp::TheWrapper()->Network; }

    MenuSystem::MenuSystem* menu_ = nullptr;
};

} // namespace binding_test
