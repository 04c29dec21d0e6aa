// The key pad, the input labelling, system information, licence and backlight dialogs in the
// running set: each opens on the non-menu layer (as the pages of the menus open them) and is
// drawn where it is placed.
#include "app/NonMenuSystem/Backlight.h"
#include "app/NonMenuSystem/InputLabeling.h"
#include "app/NonMenuSystem/KeyPad.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/NonMenuSystem/SystemInfoDialogs.h"
#include "app/Screens/WidgetManager.h"
#include "app/Frame/MainAppSingletons.h"
#include "platform/sim/canvas.h"
#include "platform/sim/world.h"
#include "tests/app/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using frame_test::FrameSet;

// The non-menu subsystem of the normal TV, somewhere below the root.
NonMenuSystem::NonMenuSystem* NonMenu(Core::Group* group) {
    for (Core::View* v = group ? group->FirstChild() : nullptr; v; v = v->NextSibling()) {
        if (auto* n = JqCast<NonMenuSystem::NonMenuSystem>(v))
            return n;
        if (auto* n = NonMenu(JqCast<Core::Group>(v)))
            return n;
    }
    return nullptr;
}

TEST(InfoDialogs, EachOpensAndIsDrawnInTheRunningSet) {
    FrameSet set;
    sim::set::Options options;
    options.middlewareStandby = true;
    options.guiIdle = qmv::WaitGuiBufferIdle;
    options.guiStill = qmv::WaitGuiStill;
    ASSERT_TRUE(set.Start(options, [] {
        sim::world::Load();
        // First-time setup done: the normal TV comes up.
        ASSERT_TRUE(MainApp::StoreCompletedSetup());
    }));
    ASSERT_TRUE(set.Event(3, {1}));
    ASSERT_TRUE(set.RunUntilIdle());

    std::mutex m;
    std::condition_variable cv;
    int frames = 0;
    sim::set::OnFrame([&](const sim::Canvas&, int) {
        std::lock_guard<std::mutex> l(m);
        ++frames;
        cv.notify_all();
    });
    // The next flip after the GUI was changed under its mutex.
    auto nextFrame = [&](int after) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(10), [&] { return frames > after; });
    };

    struct Case {
        const XClass* cls;
        int32_t winId; // 0: found by its class
        XPoint inside; // a screen point on the panel
    };
    const Case cases[] = {
        {&NonMenuSystem::KeyPad::JqClass, 0x200000A, {480, 270}},
        {&NonMenuSystem::InputLabelingDialog::JqClass, 0x200000B, {480, 270}},
        {&NonMenuSystem::SystemInfoDialog::JqClass, 0, {480, 270}},
        {&NonMenuSystem::RDXSystemInfoDialog::JqClass, 0, {480, 270}},
        {&NonMenuSystem::SoftwareLicencesDialog::JqClass, 0, {480, 270}},
        {&NonMenuSystem::BacklightAdjustmentProDialog::JqClass, 0x200000F, {250, 400}},
    };
    const sim::Canvas empty = sim::set::Screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->Name);
        int before = 0;
        Primitives::KeyRoutingForm* form = nullptr;
        set.WithGui([&] {
            NonMenuSystem::NonMenuSystem* n = NonMenu(set.Root());
            ASSERT_NE(n, nullptr);
            form = n->ChangeState(SubSystem::NewState(c.cls, nullptr));
            std::lock_guard<std::mutex> l(m);
            before = frames;
        });
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(nextFrame(before));
        ASSERT_TRUE(set.RunUntilIdle());
        set.WithGui([&] {
            if (c.winId) {
                EXPECT_EQ(MainApp::TheWidgetManager()->FindForm(c.winId), form);
            }
            EXPECT_EQ(form->OwnerGroup(), static_cast<Core::Group*>(NonMenu(set.Root())));
        });
        const sim::Canvas shown = sim::set::Screen();
        EXPECT_NE(shown.At(c.inside.X, c.inside.Y), empty.At(c.inside.X, c.inside.Y)) << "the panel is drawn";
        set.WithGui([&] {
            MainApp::TheWidgetManager()->CloseLayers(-1);
            std::lock_guard<std::mutex> l(m);
            before = frames;
        });
        ASSERT_TRUE(nextFrame(before));
    }
    sim::set::OnFrame(nullptr);
    EXPECT_TRUE(set.Stop());
}

} // namespace
