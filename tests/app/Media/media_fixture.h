// The media tests' fixture: the runtime fixture, a content root of fixture folders that the
// test writes, the library stand-in over it, a root that offers every broadcast to the media
// wrapper first (as the application root does) and records what reaches the screens.
#pragma once

#include "app/Media/MediaWrapper.h"
#include "kit/units/Core/Root.h"
#include "kit/units/Core/View.h"
#include "platform/kvo/kvo_sim.h"
#include "tests/support/media_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

namespace media_test {

// The text of a GUI string (ASCII).
std::string Ansi(XString s);

class TestRoot : public Core::Root {
    JQ_CLASS(TestRoot, Core::Root)
public:
    using Core::Root::Root;
    XObject* Broadcast(Core::Event* event) override;
    XObject* DispatchEvent(Core::Event* event) override;

    // Classes of what reached the screens, by dispatch (through the wrapper) or broadcast.
    std::vector<const XClass*> dispatched;
    std::vector<const XClass*> broadcast;
    // Codes of the status events dispatched, and each with its four sub-codes.
    std::vector<int> statusCodes;
    std::vector<std::vector<int>> status;
    // Picture events are handed on to this view (the photo viewer's slideshow).
    Core::View* pictures = nullptr;
    // "title|creation|width x height" of each metadata ready event.
    std::vector<std::string> ready;
    int Count(const XClass* cls) const;
    void Mark() override;
};

class MediaTest : public runtime_test::RuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file (with the bytes given) or a folder below the content root.
    void File(const std::string& path, const std::string& bytes = "x");
    void Folder(const std::string& path);
    // n empty files named prefix0000.ext ... in folder.
    void Files(const std::string& folder, int n, const std::string& ext);
    // A PNG of the given size.
    static std::string Png(int width, int height);
    // Starts the library and the wrapper over the folders written so far.
    void Start();
    // Delivers the library's queued answers.
    int Pump() { return sim::kvo::Pump(); }
    std::string Root() const { return dir_.path(); }

    Media::MediaWrapper* wrapper = nullptr;
    TestRoot* root = nullptr;

private:
    testing_support::TempDir dir_;
};

} // namespace media_test
