// Opening a settings page in the whole application, as a menu row that leads to it does.
#pragma once

#include "app/Common/Constants.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/MenuSystem/MenuSystem.h"
#include "app/SkinBin/Holders.h"
#include "tests/app/frame/frame_fixture.h"

namespace frame_test {

inline void OpenMenuPage(FrameSet& set, const XClass* page) {
    set.WithGui([&] {
        auto* value = JqNew<SkinBin::UserRefInt>();
        value->OpenMode = Constants::MSG_FROM_MENUSYSTEM;
        MainApp::TheMessageAgent()->Send(Constants::MSG_CHANGE_STATE, &MenuSystem::MenuSystem::JqClass,
                                         SubSystem::NewState(page, value));
    });
}

} // namespace frame_test
