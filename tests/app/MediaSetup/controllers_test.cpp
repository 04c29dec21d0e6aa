// What the media wrapper tells the library about home-network controllers: registrations,
// removals, access control and the volume cap.
#include "app/Media/MediaWrapper.h"
#include "tests/app/MediaSetup/media_setup_fixture.h"

namespace binding_test {
namespace {

// Calls the media wrapper as the screens would and then looks into the simulated library to see
// what arrived. Controllers are added on the library's side and addressed by their index in the
// wrapper's list, while the library knows them by MAC address. Access control goes through the
// other wrapper, W(), and is read back from both ends.
class ControllersTest : public MediaSetupTest {
protected:
    static Media::MediaWrapper* M() { return MainApp::TheMediaWrapper(); }
};

TEST_F(ControllersTest, RegistrationsReachTheLibrary) {
    sim::kvo::AddController("Phone", "00:11:22:33:44:55", "10.0.0.5", false);
    sim::kvo::AddController("Tablet", "66:77:88:99:AA:BB", "10.0.0.6", true);
    ASSERT_EQ(M()->GetMediaControllorCount(), 2);
    EXPECT_EQ(runtime_test::Text(M()->GetMediaControllor(0)->Name), u"Phone");

    // The two controllers start out opposite, the phone refused and the tablet allowed, so each
    // call has to change something to pass.
    M()->RegisterMediaControllor(0);
    M()->UnRegisterMediaControllor(1);
    EXPECT_TRUE(sim::kvo::ControllerAllowed("00:11:22:33:44:55"));
    EXPECT_FALSE(sim::kvo::ControllerAllowed("66:77:88:99:AA:BB"));
    EXPECT_EQ(M()->GetMediaControllor(0)->Allowed, 1) << "the list is read again from the library";

    // Indexes past the list tell the library nothing.
    M()->RegisterMediaControllor(2);
    M()->RegisterMediaControllor(-1);
    // Only the two calls with valid indexes are counted; 2, one past the end, and -1 add none.
    EXPECT_EQ(KvoCalls("KvoDmcSetAllowed").size(), 2u);

    M()->RemoveMediaControllor(1);
    EXPECT_EQ(sim::kvo::ControllerMacs(), std::vector<std::string>{"00:11:22:33:44:55"});
    EXPECT_EQ(M()->GetMediaControllorCount(), 1);
}

TEST_F(ControllersTest, AccessControlIsTheLibrarys) {
    W()->OnSetDMC_AccessControl(1);
    EXPECT_EQ(sim::kvo::AccessControl(), 1);
    EXPECT_EQ(W()->OnGetDMC_AccessControl(), 1);
    W()->OnSetDMC_AccessControl(0);
    EXPECT_EQ(sim::kvo::AccessControl(), 0);
    EXPECT_EQ(W()->OnGetDMC_AccessControl(), 0);
}

TEST_F(ControllersTest, VolumeCapIsPassedOnWithinRange) {
    M()->SetMaxDMCVolume(40);
    EXPECT_EQ(sim::kvo::MaxVolume(), 40);
    // Values out of range are dropped, not clamped: clamping 101 or -1 would leave 100 or 0
    // instead of 40.
    M()->SetMaxDMCVolume(101);
    M()->SetMaxDMCVolume(-1);
    EXPECT_EQ(sim::kvo::MaxVolume(), 40);
}

} // namespace
} // namespace binding_test
