// The base of every media browser (the list views and the thumbnail grid): entering and leaving
// the media player, walking folders, opening the full-screen player of a file, and the frame every
// browser shows (clock, folder path, counter, volume, file size, the "no files" warning).
#pragma once

#include "app/MediaPlayer/DialogTemplates.h"
#include "app/NonMenuSystem/Widgets.h"
#include "app/Overlay/Player.h"
#include "kit/units/Core/Timer.h"
#include "kit/units/Views/Frame.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace Events {
class StatusEvent;
}
namespace ListForm {
class MediaListItem;
}
namespace Media {
class ServerEvent;
}
namespace NonMenuSystem {
class DirectMessageBar;
}

namespace MediaPlayer {

// The binding's external source that carries the media player's picture and sound.
inline constexpr int32_t kMediaSource = 22;
// Media types of the browsers and players.
enum : uint16_t { kMusicFilter = 1, kPhotoFilter = 2, kMovieFilter = 3 };

// Whether name is one whole "/"-separated component of uri ("usba" in "/media/usba", not in
// "/media/usbab").
bool UriHasComponent(XString uri, XString name);
// "/" per level of depth and the folder text's last component; null when the text is empty or
// the depth not above 0 (the path text then stays as it was).
XString FolderPathText(XString folder, int32_t depth);
// "File Size: " and the size word's number with "," between groups of three and its unit
// (bits 30-31: 0 Byte, 1 KB, 2 MB); null for unit 3, which includes the failure value -1.
XString FileSizeText(int32_t sizeWord);
// "position/count" ("3/40"), as the browsers' counters read.
XString PositionOf(int32_t position, int32_t count);
// SID_RESOLUTION + ": width X height" ("Resolution: 640 X 360").
XString ResolutionOf(int32_t width, int32_t height);
// The width a fitted text takes: what its string needs, else the width it has.
int32_t FittedWidth(Views::Text* text);
// Moves a text to (x, y) and sizes it to its content.
void FitText(Views::Text* text, int32_t x, int32_t y);
// Sizes a right-aligned text to its content, keeping its right edge: the set's font is wider
// than some boxes were drawn for.
void FitTextRight(Views::Text* text);

class MediaPlayerTemplate : public NonMenuSystem::WidgetClass {
    JQ_CLASS(MediaPlayerTemplate, NonMenuSystem::WidgetClass)
public:
    MediaPlayerTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void HandleFocus(bool focused) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void EnterPrevState(XObject* sender) override;

    virtual void LaunchFullScreenPlayer(XObject* sender);
    virtual void DoItemActivate(XObject* item);
    virtual void UpdateMediaInfo() {}
    virtual void UpdateMediaList() {}
    virtual ListForm::MediaListItem* GetFocusItem() { return nullptr; }
    virtual void HideMediaInfo() {}
    virtual void ShowHelpBar() {}
    // The embedded view that takes the library's metadata answers (the media list or the
    // thumbnail grid); null without one.
    virtual Core::View* MetadataView() { return nullptr; }

    void UpdateFolderInfo();
    void ShowFileSize(XString path);
    void UpdateSortName();
    static uint16_t GetSortMode();
    // The sort setting changed: the wrapper sorts by it and the list is built again.
    virtual void ApplySortChange();
    void SortMediaList() { UpdateMediaList(); }
    void UpdateVolume(int32_t key);
    void ClearVolume(XObject* sender = nullptr);
    void ToggleMute();
    void ShowWarningMessage();
    void RemoveWarningMessage();
    void WarningMessageTimeOutSlot(XObject* sender) {
        (void)sender;
        RemoveWarningMessage();
    }
    void ExitByDeviceRemoved();
    void UpdateHelpBar(XObject* sender);
    int32_t OnGetShowWaiting() const { return ShowWaiting_; }
    void OnSetShowWaiting(int32_t flag);

    uint16_t OnGetSortType() const { return SortType_; }
    void OnSetSortType(uint16_t value);
    uint16_t MediaFilter = 0;
    int32_t MediumIndex = 0;
    // Row to focus once the list is built; -1 none.
    int32_t InitialFocusRow = -1;

    Overlay::PlaybackInfo* PlaybackInfo() { return &playbackInfo_; }
    NonMenuSystem::DirectMessageBar* WarningBar() const { return warningBar_; }
    Views::Image* BackgroundImage() { return &background_; }
    Views::Image* TitleIcon() { return &titleIcon_; }
    Views::Image* FolderIcon() { return &folderIcon_; }
    Views::Text* SortText() { return &sortText_; }
    Views::Text* PathText() { return &pathText_; }
    Views::Text* CounterText() { return &counterText_; }
    Views::Frame* ClockPanel() { return &clockPanel_; }
    Views::Text* ClockText() { return &clockText_; }
    Views::Text* VolumeText() { return &volumeText_; }
    Core::Timer* VolumeTimer() { return &volumeTimer_; }
    Views::Text* FileSizeText() { return &fileSizeText_; }

    // The photo browsers (list and grid) share this WinID.
    static bool IsPhotoBrowser(int32_t winId);

protected:
    // Playback stops and the medium is given back (the leave paths share this).
    void ReleaseMedium();
    // The device of a removal status event is the browsed USB medium.
    bool IsBrowsedUsbRemoved(const Events::StatusEvent* status) const;
    bool IsBrowsedServerGone(const Media::ServerEvent* event) const;
    // Shows the clock once: the binding's local time as "Sun, Jan 1, 12:00 AM".
    void UpdateClock();
    // Every leave path closes the browser, some twice: the animation count drops only once.
    bool animating_ = false;

private:
    XObject* HandleKey(int32_t code, Core::Event* event);
    void LeaveMediaPlayer();
    void LeaveAtTopFolder();

    uint16_t SortType_ = 0;
    int32_t ShowWaiting_ = -1;
    bool registered_ = false;
    NonMenuSystem::DirectMessageBar* warningBar_ = nullptr;
    Overlay::PlaybackInfo playbackInfo_{this, 0};
    Views::Image background_{this, 0};
    Views::Image titleIcon_{this, 0};
    Views::Image folderIcon_{this, 0};
    Views::Text sortText_{this, 0};
    Views::Text pathText_{this, 0};
    Views::Text counterText_{this, 0};
    Views::Frame clockPanel_{this, 0};
    Views::Text clockText_{this, 0};
    Views::Text volumeText_{this, 0};
    Core::Timer volumeTimer_{this, 0};
    Views::Text fileSizeText_{this, 0};
};

} // namespace MediaPlayer
