// Resources and the resource map.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

namespace runtime_test {
namespace {

class Picture : public Core::Resource {
    JQ_CLASS(Picture, Core::Resource)
public:
    // The record's address arrives as the creation argument, and Record() gives it back.
    Picture(XObject* owner, intptr_t record) : Core::Resource(owner, record) {}
};
JQ_CLASS_TABLE(Picture, "Test::Picture")

const int kDefaultRecord = 1, kFrenchRecord = 2;
// Each entry pairs a language with the address of a record. These tests compare only the addresses
// and never read the numbers stored there.
const XVariantEntry<const void*> kEntries[] = {{0, &kDefaultRecord}, {1, &kFrenchRecord}};
const XResourceVariant kPicture{kEntries, 2, nullptr};
const XVariantEntry<const void*> kOnlyDefault[] = {{0, &kDefaultRecord}};
const XResourceVariant kPlain{kOnlyDefault, 1, nullptr};

using ResourceTest = RuntimeTest;

TEST_F(ResourceTest, OneObjectPerRecordWhileItLives) {
    Picture* a = JqLoadResource<Picture>(&kPicture);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Record(), &kDefaultRecord);
    EXPECT_EQ(JqLoadResource<Picture>(&kPicture), a);
    // kPlain is another variant, but it selects the same record. The map is keyed by the record's
    // address, not by the variant.
    EXPECT_EQ(JqLoadResource<Picture>(&kPlain), a) << "same record, same object";
    EXPECT_EQ(JqLoadResource<Picture>(nullptr), nullptr);

    Node* holder = Lock(JqNew<Node>());
    // Nothing refers to the picture yet, so it is collected and its entry goes with it. Once the
    // holder points to the second picture, both the object and the entry survive.
    JqReclaimMemory();
    EXPECT_EQ(JqGetMapSize(), 0) << "the map does not keep its objects alive";
    Picture* b = JqLoadResource<Picture>(&kPicture);
    holder->left = b;
    JqReclaimMemory();
    EXPECT_EQ(JqGetMapSize(), 1);
    EXPECT_EQ(JqFindResource(&kDefaultRecord), b);
}

TEST_F(ResourceTest, LanguageSelectsTheRecord) {
    Picture* en = Lock(JqLoadResource<Picture>(&kPicture));
    JqSetLanguage(1);
    Picture* fr = Lock(JqLoadResource<Picture>(&kPicture));
    EXPECT_NE(fr, en);
    EXPECT_EQ(fr->Record(), &kFrenchRecord);
    EXPECT_EQ(JqLoadResource<Picture>(&kPlain), en) << "only a default entry: the same in every language";
}

TEST_F(ResourceTest, DeregisteringKeepsTheOrderAndAFullMapPanics) {
    // One more record than the map has places, so that each registration can use its own key.
    static int records[JqMapListSize + 1];
    Node* n[3];
    for (int i = 0; i < 3; ++i) {
        n[i] = JqNew<Node>();
        JqRegisterResource(n[i], &records[i]);
    }
    JqRegisterResource(nullptr, &records[0]); // ignored
    JqDeregisterResource(n[1]);
    JqDeregisterResource(n[1]); // not there: nothing
    EXPECT_EQ(JqGetMapSize(), 2);
    EXPECT_EQ(JqFindResource(&records[0]), n[0]);
    EXPECT_EQ(JqFindResource(&records[1]), nullptr);
    EXPECT_EQ(JqFindResource(&records[2]), n[2]);
    // Two entries are left from above, and this loop adds JqMapListSize - 2 more, which fills the
    // map exactly.
    for (int i = 3; i <= JqMapListSize; ++i)
        JqRegisterResource(n[0], &records[i]);
    EXPECT_EQ(JqGetMapSize(), JqMapListSize);
    EXPECT_PANIC(JqRegisterResource(n[0], &records[0]), "Resource MapList is full");
    // n[0] now stands under JqMapListSize - 1 records, and each call removes one of its entries.
    // The entry of n[2] is the last one left.
    for (int i = 0; i < JqMapListSize - 1; ++i)
        JqDeregisterResource(n[0]);
    JqDeregisterResource(n[2]);
    EXPECT_EQ(JqGetMapSize(), 0);
}

} // namespace
} // namespace runtime_test
