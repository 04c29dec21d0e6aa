// The one-step join dialogs over the binding and the middleware stand-in: the push-button request,
// the enroll PIN (never a built-in one, eight digits), the router's PIN or an access point's key
// typed on the key pad (shown only as asterisks), and an empty entry that sends nothing.
#include "app/Network/WpsDialogs.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "platform/hgl/hgl_record_sim.h"
#include "app/Network/ConnectionTest.h"
#include "tests/app/Network/network_fixture.h"

#include <string>

namespace binding_test {
namespace {

class WpsDialogsTest : public NetworkScreensTest {
protected:
    template <class T> T* OpenFor(const char* ssid, int32_t mode) {
        auto* p = JqNew<SkinBin::UserRefInt>();
        p->Value = mode;
        p->Text = JqNewStringAnsi(ssid);
        p->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        auto* d = JqCast<T>(n_->ChangeState(SubSystem::NewState(&T::JqClass, p)));
        Pass();
        return d;
    }
    void PressOk(Network::NetworkConfirmDialog* d) {
        Press(d, 6);
        d->OnSetFocus(d->OkButton());
        Press(d, 1);
    }
    // The key pad's answer, as it sends it: to the screens of its opener's class.
    void Typed(const XClass* opener, const std::string& text) {
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_LABEL_CHANGE;
        auto* s = JqNew<Structures::RefString>();
        s->Value = JqNewStringAnsi(text.c_str());
        m->MessageData = s;
        MainApp::TheMessageAgent()->DispatchToOpener(m, opener);
        Pass();
    }
    Core::View* Status() const { return Find<Network::NetworkStatusDialog>(); }
};

TEST_F(WpsDialogsTest, PushButtonSendsOnlyThePushButtonRequest) {
    auto* d = Open<Network::WPSPBCDialog>(0, Constants::MSG_FROM_MENUSYSTEM);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Str(d->OnGetCaption()), "WPS: Push Button Config");
    EXPECT_EQ(d->OnGetFocus(), d->CancelButton());
    Press(d, 6);
    EXPECT_EQ(d->OnGetFocus(), d->OkButton());
    Press(d, 1);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPb").size(), 1u);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPinEx").size(), 0u);
    EXPECT_FALSE(IsOpen(d));
    EXPECT_NE(Status(), nullptr) << "the status screen waits for the result";
}

TEST_F(WpsDialogsTest, EnrollJoinsWithAPinOfItsOwnMaking) {
    // Before Generate: the PIN made at opening, shown, and the one sent.
    sim::hgl::SetWpsPin(1234);
    sim::hgl::SetExpectedKey("00001234");
    auto* d = OpenFor<Network::WPSGeneratePinDialog>("Home", 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetFocus(), d->ActionButton());
    EXPECT_EQ(Str(d->EntryText()->OnGetString()), "00001234");
    PressOk(d);
    EXPECT_EQ(sim::hgl::LastPinJoin().ssid, "Home");
    EXPECT_TRUE(sim::hgl::LastPinJoin().keyMatches);
    EXPECT_EQ(sim::hgl::LastPinJoin().flag, 1) << "enroll mode";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();

    // Generate asks again; a middleware without a PIN gives a fresh valid one, never the same
    // built-in PIN.
    sim::FailAlways("HGL_GenerateWPSPin", 1);
    auto* e = OpenFor<Network::WPSGeneratePinDialog>("Home", 1);
    const std::string first = Str(e->OnGetEntryValue());
    ASSERT_EQ(first.size(), 8u);
    EXPECT_TRUE(SkinBin::NetworkSetup::IsValidWpsPin(uint32_t(std::stoul(first))));
    EXPECT_NE(first, "58294610");
    Press(e, 1); // Generate has the focus
    const std::string second = Str(e->EntryText()->OnGetString());
    EXPECT_EQ(second, Str(e->OnGetEntryValue()));
    EXPECT_TRUE(SkinBin::NetworkSetup::IsValidWpsPin(uint32_t(std::stoul(second))));
    EXPECT_EQ(Str(Network::PinText(7)), "00000007");
}

TEST_F(WpsDialogsTest, KeyEntryShowsAsterisksAndJoinsWithTheWholeKey) {
    auto* d = OpenFor<Network::PinEnterDialog>("Home", 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Str(d->OnGetCaption()), "WiFi Setup");
    const std::string warning = Str(d->OnGetWarningInfo());
    EXPECT_EQ(warning.substr(warning.size() - 6), " Home.");
    EXPECT_EQ(d->OnGetFocus(), d->ActionButton());

    Press(d, 1); // KB
    auto* pad = Find<::NonMenuSystem::KeyPad>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->OnGetPrevState(), &Network::PinEnterDialog::JqClass);
    pad->Close();
    Typed(&Network::PinEnterDialog::JqClass, "twelve chars");
    EXPECT_EQ(Str(d->EntryText()->OnGetString()), "************");
    sim::hgl::SetExpectedKey("twelve chars");
    PressOk(d);
    const auto join = sim::hgl::LastJoin();
    EXPECT_EQ(join.ssid, "Home");
    EXPECT_EQ(join.keyLength, 12);
    EXPECT_EQ(join.security, 255) << "the access point's own security";
    EXPECT_EQ(join.flag, 0);
    EXPECT_TRUE(join.keyMatches);
    EXPECT_NE(Status(), nullptr);

    // Closed, it hears no key pad any more.
    Typed(&Network::PinEnterDialog::JqClass, "late");
    EXPECT_EQ(Str(d->EntryText()->OnGetString()), "************");
}

TEST_F(WpsDialogsTest, RegisterModeSendsTheRoutersPinAndEmptyEntriesNothing) {
    auto* d = OpenFor<Network::PinEnterDialog>("Office", 1);
    EXPECT_EQ(Str(d->OnGetCaption()), "WPS: PIN Register Mode");
    // The entry row sits above the OK button wherever the warning put it.
    const int32_t ok = d->OkButton()->OnGetBounds().Y1;
    EXPECT_EQ(d->EntryLabel()->OnGetBounds().Y1, ok - 50);
    EXPECT_EQ(d->ActionButton()->OnGetBounds().Y1, ok - 50);
    EXPECT_EQ(d->EntryText()->OnGetBounds().Y1, ok - 52);
    EXPECT_EQ(d->EntryBorder()->OnGetBounds().Y1, ok - 56);

    PressOk(d);
    EXPECT_EQ(Calls("HGL_WLAN_WPSJoinByPinEx").size(), 0u) << "nothing typed, nothing sent";
    EXPECT_NE(Status(), nullptr) << "the status screen opens all the same";
    MainApp::TheWidgetManager()->CloseLayers(-1);
    Pass();

    auto* e = OpenFor<Network::PinEnterDialog>("Office", 1);
    sim::hgl::SetExpectedKey("12345670");
    Typed(&Network::PinEnterDialog::JqClass, "12345670");
    EXPECT_EQ(Str(e->EntryText()->OnGetString()), "********") << "a PIN is not shown either";
    PressOk(e);
    EXPECT_EQ(sim::hgl::LastPinJoin().ssid, "Office");
    EXPECT_TRUE(sim::hgl::LastPinJoin().keyMatches);
    EXPECT_EQ(sim::hgl::LastPinJoin().flag, 0) << "register mode";
}

} // namespace
} // namespace binding_test
