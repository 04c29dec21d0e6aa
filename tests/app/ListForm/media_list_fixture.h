// Lists over the media wrapper and the library stand-in, whose content lies in the test's folder.
#pragma once

#include "app/Media/MediaWrapper.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/app/ListForm/list_fixture.h"

namespace list_test {

class LibraryListTest : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        sim::kvo::Reset();
        sim::kvo::SetContentRoot(dir_.path());
    }
    void TearDown() override {
        sim::kvo::Reset();
        rootObject = nullptr;
        ListFormTest::TearDown();
    }
    // The media wrapper on the library, with the library's events broadcast from eventRoot.
    Media::MediaWrapper* StartLibrary(Core::Root* eventRoot) {
        rootObject = eventRoot;
        auto* media = Lock(Media::TheWrapper());
        media->KvoInitialize(1, 0, 0);
        media->Initialize(root);
        return media;
    }
    void Down() {
        Press(Core::KeyCode::Down);
        Settle();
    }
};

} // namespace list_test
