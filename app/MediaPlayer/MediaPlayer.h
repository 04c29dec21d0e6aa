// The media player's forms that the binding reaches directly when a setting changes: the
// photo single view takes the slideshow interval, the list views (photo multi and list,
// movie, music) the sort order. The player's screens derive from these.
#pragma once

#include "app/MediaPlayer/Browser.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/Primitives.h"

namespace MediaPlayer {

class PhotoSingleView : public Primitives::KeyRoutingForm {
    JQ_CLASS(PhotoSingleView, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    // Sets the slideshow speed from the current interval setting.
    virtual void ApplyIntervalChange() {}
};

} // namespace MediaPlayer

namespace MediaPlayer {

// The medium chooser: its device list hands the chosen medium over to open the player.
class MediaDeviceSelectDialog : public Primitives::KeyRoutingForm {
    JQ_CLASS(MediaDeviceSelectDialog, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    virtual void LaunchPlayer(int32_t /*row*/, int32_t /*handle*/, uint16_t /*type*/, bool /*active*/) {}
};

} // namespace MediaPlayer

namespace MediaPlayer {

// The list views of a browse list (music, movie, photo): their content list reports the row
// activated and the focus changes.
class MediaListViewTemplate : public MediaPlayerTemplate {
    JQ_CLASS(MediaListViewTemplate, MediaPlayerTemplate)
public:
    using MediaPlayerTemplate::MediaPlayerTemplate;
    virtual void UpdateContentInfo() {}
};

// The background-music chooser: its list reports the row activated.
class SelectBGMusicDialog : public Primitives::KeyRoutingForm {
    JQ_CLASS(SelectBGMusicDialog, Primitives::KeyRoutingForm)
public:
    using Primitives::KeyRoutingForm::KeyRoutingForm;
    virtual void DoItemActivate(XObject* /*row*/) {}
};

} // namespace MediaPlayer

namespace MediaPlayer {

// The photo browser's thumbnail page: its grid reports the focused and the activated cell.
class PhotoMultiView : public MediaPlayerTemplate {
    JQ_CLASS(PhotoMultiView, MediaPlayerTemplate)
public:
    using MediaPlayerTemplate::MediaPlayerTemplate;
    // Set while the viewer picks the photo frame's picture.
    bool ChoosingFramePicture = false;
};

} // namespace MediaPlayer
