// What the media library builds from C through the exports is what the C++ side reads.
#include "app/Media/DataSources.h"
#include "app/MessageDialogs/MediaDialogs.h"
#include "tests/support/runtime_fixture.h"

extern "C" int MediaTestBuildInC(XObject* source, XObject** row, XObject** pageEvent, XObject** dialogEvent);

namespace media_test {
namespace {

class ExportsTest : public runtime_test::RuntimeTest {};

TEST_F(ExportsTest, RowsPagesAndEventsBuiltFromC) {
    auto* source = Lock(JqNew<Media::MusicContainerDataSource>());
    XObject* row = nullptr;
    XObject* pageEvent = nullptr;
    XObject* dialogEvent = nullptr;
    ASSERT_EQ(MediaTestBuildInC(source, &row, &pageEvent, &dialogEvent), 0);

    auto* item = JqCast<Media::MusicDataItem>(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OnGetgroup(), source);
    EXPECT_EQ(runtime_test::Text(item->Caption), u"song.mp3");
    auto* md = JqCast<Media::MusicMetadata>(item->Metadata);
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(runtime_test::Text(md->Artist), u"Artist");
    EXPECT_EQ(runtime_test::Text(md->Track), u"7");
    EXPECT_EQ(runtime_test::Text(md->Year), u"2009");
    EXPECT_EQ(runtime_test::Text(md->Genre), u"Jazz");

    auto* e = JqCast<Media::DataItemListEvent>(pageEvent);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->List, nullptr);
    EXPECT_EQ(e->List->Handle, 5u);
    EXPECT_EQ(e->List->Count, 1);
    EXPECT_EQ(e->List->Owner, source);

    auto* d = JqCast<MessageDialogs::MediaEvent>(dialogEvent);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->OnGetType(), &MessageDialogs::MediaInvalidFileFormatDialog::JqClass);
    EXPECT_EQ(d->OnGetCode(), 9);
    // Drop the row's handle so the collection does not hand it to a library that never issued it.
    item->Handle = 0;
    e->List->Handle = 0;
}

} // namespace
} // namespace media_test
