/*
 * Runs media tests over a temporary content root. Tests first write files below it, then Start
 * makes the root object and the wrapper, and pumping delivers the simulated library's answers. An
 * event given to Broadcast goes to the wrapper first, and what arrives at DispatchEvent is
 * recorded by class, with codes or text for some kinds. SetUp points the library at the folder
 * before a test writes or starts anything.
 */
#include "tests/app/Media/media_fixture.h"

#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"

#include <filesystem>
#include <fstream>

JQ_CLASS_TABLE(media_test::TestRoot, "media_test::TestRoot")

namespace media_test {

XObject* TestRoot::Broadcast(Core::Event* event) {
    // A non-null result means the wrapper took the event, so only events it leaves are recorded as
    // broadcast.
    if (XObject* taken = Media::TheWrapper()->HandleEvent(event))
        return taken;
    broadcast.push_back(JqClassOf(event));
    return nullptr;
}

XObject* TestRoot::DispatchEvent(Core::Event* event) {
    dispatched.push_back(JqClassOf(event));
    if (auto* e = JqCast<Events::StatusEvent>(event)) {
        statusCodes.push_back(e->Code);
        status.push_back({e->Code, e->SubCode0, e->SubCode1, e->SubCode2, e->SubCode3});
    }
    // The class is recorded above, so Count includes picture events that the view handles.
    if (pictures && JqCast<Media::PictureEvent>(event))
        return pictures->HandleEvent(event);
    if (auto* e = JqCast<Media::MetadataReadyEvent>(event)) {
        std::string text = e->Item ? Ansi(e->Item->Title) : "(none)";
        if (auto* md = e->Item ? JqCast<Media::PictureMetadata>(e->Item->Metadata) : nullptr)
            text += "|" + Ansi(md->Creation) + "|" + std::to_string(md->Width) + " x " +
                    std::to_string(md->Height);
        ready.push_back(text);
    }
    return nullptr;
}

void TestRoot::Mark() {
    // The view is held here by a raw pointer, so it must be marked to survive a collection.
    JqMarkObject(pictures);
    Core::Root::Mark();
}

int TestRoot::Count(const XClass* cls) const {
    int n = 0;
    for (const XClass* c : dispatched)
        n += c == cls;
    return n;
}

void MediaTest::SetUp() {
    RuntimeTest::SetUp();
    sim::kvo::Reset();
    sim::kvo::SetContentRoot(dir_.path());
}

void MediaTest::TearDown() {
    sim::kvo::Reset();
    rootObject = nullptr;
    globalKvo = nullptr;
    RuntimeTest::TearDown();
}

void MediaTest::File(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p = std::filesystem::path(dir_.path()) / path;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void MediaTest::Folder(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(dir_.path()) / path);
}

void MediaTest::Files(const std::string& folder, int n, const std::string& ext) {
    Folder(folder);
    for (int i = 0; i < n; ++i) {
        char name[32];
        // Padding to four digits makes name order equal number order. Files hold one byte.
        std::snprintf(name, sizeof name, "/f%04d.%s", i, ext.c_str());
        std::ofstream(std::filesystem::path(dir_.path()) / (folder + name)) << "x";
    }
}

std::string MediaTest::Png(int width, int height) {
    return testing_support::PngBytes(width, height);
}

void MediaTest::Start() {
    root = Lock(JqNew<TestRoot>());
    rootObject = root;
    wrapper = Lock(Media::TheWrapper());
    wrapper->KvoInitialize(1, 0, 0);
    wrapper->Initialize(root);
}

std::string Ansi(XString s) {
    std::string out;
    // Narrowing each UTF-16 unit to a char keeps ASCII only.
    for (char16_t c : runtime_test::Text(s))
        out += char(c);
    return out;
}

} // namespace media_test
