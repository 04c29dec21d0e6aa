// The media player's device, server and controller lists over the media wrapper and the
// library stand-in: the row texts by medium kind, disabled media, hand-over to the chooser,
// server registration as the wrapper took it, and the controller limit counted by rows.
#include "app/Frame/FrameState.h"
#include "app/ListForm/MediaLists.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "tests/app/ListForm/media_list_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace list_test;

// The chooser that receives the medium the list hands over.
class Chooser : public MediaPlayer::MediaDeviceSelectDialog {
    JQ_CLASS(Chooser, MediaPlayer::MediaDeviceSelectDialog)
public:
    using MediaDeviceSelectDialog::MediaDeviceSelectDialog;
    void LaunchPlayer(int32_t row, int32_t, uint16_t type, bool active) override {
        launched.push_back({row, type, active});
    }
    struct Launch {
        int32_t row;
        uint16_t type;
        bool active;
        bool operator==(const Launch&) const = default;
    };
    std::vector<Launch> launched;
};

// A controller list over rows of its own (the wrapper's controller list is always empty).
class TenControllers : public ListForm::MediaControllerList {
    JQ_CLASS(TenControllers, ListForm::MediaControllerList)
public:
    using MediaControllerList::MediaControllerList;
    int32_t GetItemsNum() override {
        MediaControllerList::GetItemsNum();
        SetRows(10);
        return 10;
    }
    XObject* GetItemData(int32_t offset) override {
        const int32_t row = OnGetDataSource()->OnGetCursor() + offset;
        if (row < 0 || row >= 10)
            return nullptr;
        auto* c = JqNew<ListForm::MediaControllerCourier>();
        c->DataIndex = row;
        c->Text = JqNewStringAnsi(("TV " + std::to_string(row)).c_str());
        return c;
    }
};

class MediaListsTest : public LibraryListTest {
protected:
    void Medium(const std::string& folder, const std::string& manifest = "") {
        std::filesystem::create_directories(std::filesystem::path(dir_.path()) / folder);
        if (!manifest.empty())
            std::ofstream(std::filesystem::path(dir_.path()) / folder / "medium.ini") << manifest;
    }
    Media::MediaWrapper* StartMedia() { return StartLibrary(root); }
    void Ok() {
        Press(Core::KeyCode::Ok);
        Settle();
    }
};

TEST_F(MediaListsTest, MediaShowTheirKindAndOnlyAvailableOnesAreEnabled) {
    Medium("home", "kind=server\nname=Home\n");
    Medium("stick", "name=Stick\n");
    Medium("disc", "kind=optical\nname=Disc\n");
    StartMedia();
    auto* chooser = JqNew<Chooser>();
    auto* list = Open<ListForm::MediumDeviceList>(chooser);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Disc", "LAN-S:Home", "USB:Stick"}));
    auto* disc = JqCast<ListForm::MediumDeviceItem>(list->Items()[0]);
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->OnGetIsDisabled());
    EXPECT_EQ(disc->MediumType, Media::MediumDevice::kOther);
    Down();
    Ok();
    EXPECT_EQ(chooser->launched, (std::vector<Chooser::Launch>{{1, Media::MediumDevice::kServer, true}}));
}

TEST_F(MediaListsTest, FiveMediaScrollOnFourRowsWithoutWrapping) {
    for (int i = 0; i < 5; ++i)
        Medium("m" + std::to_string(i));
    StartMedia();
    auto* list = Open<ListForm::MediumDeviceList>();
    EXPECT_EQ(list->OnGetItemNum(), 4);
    for (int i = 0; i < 6; ++i)
        Down();
    EXPECT_EQ(Focused(list), "USB:m4");
    EXPECT_EQ(Cursor(list), 4);
}

TEST_F(MediaListsTest, AServerIsCheckedOnlyWhenTheWrapperRegisteredIt) {
    for (int i = 0; i < 9; ++i)
        Medium("s" + std::to_string(i), "kind=server\nname=S" + std::to_string(i) + "\n");
    Media::MediaWrapper* media = StartMedia();
    auto* list = Open<ListForm::MediaServerList>();
    ASSERT_EQ(list->OnGetDataSource()->OnGetNum(), 9);
    auto* first = JqCast<ListForm::MediaServerListItem>(list->Items()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(runtime_test::Text(first->WakeView()->OnGetString()), u"Unknown");
    for (int i = 0; i < 8; ++i) {
        Ok();
        Down();
    }
    EXPECT_EQ(media->GetRegisteredServerCount(), 8);
    Ok(); // the ninth
    auto* ninth = JqCast<ListForm::MediaServerListItem>(list->OnGetFocus());
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(ninth->OnGetDataIndex(), 8);
    EXPECT_FALSE(ninth->OnGetIsChecked());
    EXPECT_EQ(media->GetRegisteredServerCount(), 8);
}

TEST_F(MediaListsTest, AtMostEightControllerRowsAreCheckedWhateverControlsShowThem) {
    StartMedia();
    auto* list = Open<TenControllers>();
    ASSERT_EQ(list->OnGetItemNum(), 8);
    for (int i = 0; i < 9; ++i) {
        Ok();
        Down();
    }
    // Rows 0 to 7 are checked; row 8, shown by a recycled control, is refused.
    EXPECT_EQ(list->GetCheckedNumber(), 8);
    Ok();
    EXPECT_EQ(list->GetCheckedNumber(), 8);
    auto* row = JqCast<ListForm::MediaControllerListItem>(list->OnGetFocus());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->OnGetDataIndex(), 9);
    EXPECT_FALSE(row->OnGetIsChecked());
    // Back on a checked row whose control was recycled: it still shows its mark.
    for (int i = 0; i < 9; ++i)
        Press(Core::KeyCode::Up);
    Settle();
    row = JqCast<ListForm::MediaControllerListItem>(list->OnGetFocus());
    ASSERT_EQ(row->OnGetDataIndex(), 0);
    EXPECT_TRUE(row->OnGetIsChecked());
    Ok(); // unchecking one allows another
    EXPECT_EQ(list->GetCheckedNumber(), 7);
}

} // namespace

JQ_CLASS_TABLE(Chooser, "Chooser")
JQ_CLASS_TABLE(TenControllers, "TenControllers")
