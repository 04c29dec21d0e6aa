// The screen-saver countdown.
#include "app/Screens/Agent.h"
#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Wrapper/Wrapper.h"

namespace Wrapper {

void Wrapper::OnSetRemainScreenSaverTime(int32_t minutes) {
    JqTrace("%s%i", u"Remain Screen Saver Time", minutes);
    RemainScreenSaverTime = minutes;
    if (minutes == 0)
        MainApp::TheMessageAgent()->Send(Constants::MSG_ENTER_SCREEN_SAVER,
                                         &NonMenuSystem::NonMenuSystem::JqClass);
}

} // namespace Wrapper
