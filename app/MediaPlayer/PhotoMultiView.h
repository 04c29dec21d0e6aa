// The photo browser as a page of thumbnails, and the picker that the photo frame's set-up opens
// through the device chooser: there OK copies the chosen photo as the wallpaper and returns.
#pragma once

#include "app/ListForm/GridViews.h"
#include "app/MediaPlayer/Browser.h"

namespace MediaPlayer {

class PhotoMultiView : public MediaPlayerTemplate {
    JQ_CLASS(PhotoMultiView, MediaPlayerTemplate)
public:
    PhotoMultiView(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    void Close() override;
    void HandleMessage(Structures::Message* message) override;
    void LaunchFullScreenPlayer(XObject* sender) override;
    void UpdateMediaInfo() override;
    void UpdateMediaList() override;
    ListForm::MediaListItem* GetFocusItem() override;
    void HideMediaInfo() override;
    void ShowHelpBar() override;
    Core::View* MetadataView() override { return &grid_; }

    // Set while the viewer picks the photo frame's picture.
    bool ChoosingFramePicture = false;

    ListForm::PhotoGridView* Grid() { return &grid_; }
    Views::Text* NameText() { return &name_; }
    Views::Text* ResolutionText() { return &resolution_; }
    Views::Text* PickerTitle() { return &pickerTitle_; }

private:
    Views::Text spare_{this, 0};
    Views::Text resolution_{this, 0};
    Views::Text name_{this, 0};
    ListForm::PhotoGridView grid_{this, 0};
    ListForm::PhotoGridItem* picked_ = nullptr;
    Views::Text pickerTitle_{this, 0};
};

} // namespace MediaPlayer
