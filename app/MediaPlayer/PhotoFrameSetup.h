// The wallpaper's two menu pages over a large preview of it: the setup page chooses a picture,
// sets the photo frame's auto power-off time and starts the frame; the edit page turns the
// viewer's picture in quarter turns or deletes it.
#pragma once

#include "app/Media/Canvases.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/SkinBin/Controls.h"
#include "app/Screens/SubSystem.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Shapes.h"
#include "kit/units/Views/Text.h"

namespace MenuSystem {
class MenuSystem;
class SubMenuItem;
} // namespace MenuSystem

namespace MediaPlayer {

// A menu page with a preview image and a caption; Up and Down wrap between its top and bottom
// items.
class PreviewMenuTemplate : public SubSystem::MenuClass {
    JQ_CLASS(PreviewMenuTemplate, SubSystem::MenuClass)
public:
    PreviewMenuTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    void Refresh(XObject* sender) override;
    // The page covers the screen: it stays at the screen's origin wherever it is placed.
    void OnSetBounds(XRect value) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoFocus(XObject* item) override;
    void DoActivate(XObject* item) override;

    XString OnGetCaption() const { return Caption_; }
    void OnSetCaption(XString value);
    Forms::Ctrl* LowerestItem = nullptr;
    Forms::Ctrl* UpperestItem = nullptr;

    Media::ScalableImage* Preview() { return &preview_; }
    Views::MultilineText* CaptionView() { return &captionText_; }

protected:
    MenuSystem::MenuSystem* Controller() const;
    // A menu item of this page at its place, bound to the page's focus and activation slots.
    void AddMenuItem(MenuSystem::SubMenuItem* item, const XStringVariant* caption, XRect bounds);

private:
    Views::Rectangle background_{this, 0};
    Views::Rectangle captionBar_{this, 0};
    Views::Border frame_{this, 0};
    Views::MultilineText captionText_{this, 0};
    Media::ScalableImage preview_{this, 0};
    Views::Image upArrow_{this, 0};
    Views::Image downArrow_{this, 0};
    XStringField Caption_{};
};

// The preview shows the wallpaper, turned as stored.
class PhotoFrameMenuTemplate : public PreviewMenuTemplate {
    JQ_CLASS(PhotoFrameMenuTemplate, PreviewMenuTemplate)
public:
    PhotoFrameMenuTemplate(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void LoadWallpaper(XObject* sender);
    void Update(XObject* sender);

    Media::ExternalBitmap* Wallpaper() { return &wallpaper_; }
    XPoint PictureSize{};
    XStringField WallpaperPath{};
    // Set while the picture from the file waits for its turn.
    bool OrientPending = false;

private:
    Media::ExternalBitmap wallpaper_{this, 0};
};

class PhotoFrameSetup : public PhotoFrameMenuTemplate {
    JQ_CLASS(PhotoFrameSetup, PhotoFrameMenuTemplate)
public:
    PhotoFrameSetup(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoStart(XObject* sender);

    MenuSystem::SubMenuItem* PhotoSelect() const { return photoSelect_; }
    MenuSystem::SubMenuItem* PhotoEdit() const { return photoEdit_; }
    MenuSystem::SubMenuItem* AutoPowerOff() const { return autoPowerOff_; }
    SkinBin::Button* StartButton() { return &start_; }

private:
    MenuSystem::SubMenuItem* photoSelect_ = nullptr;
    MenuSystem::SubMenuItem* photoEdit_ = nullptr;
    MenuSystem::SubMenuItem* autoPowerOff_ = nullptr;
    SkinBin::Button start_{this, 0};
};

class PhotoFrameEdit : public PhotoFrameMenuTemplate {
    JQ_CLASS(PhotoFrameEdit, PhotoFrameMenuTemplate)
public:
    PhotoFrameEdit(XObject* owner, intptr_t arg);
    void Mark() override;

    void Initialize(Primitives::KeyRoutingParameter* param) override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoRotate(XObject* sender);
    void DoDelete(XObject* sender);

    MenuSystem::SubMenuItem* RotateItem() const { return rotate_; }
    MenuSystem::SubMenuItem* DeleteItem() const { return delete_; }

private:
    MenuSystem::SubMenuItem* rotate_ = nullptr;
    MenuSystem::SubMenuItem* delete_ = nullptr;
};

// Asks before the viewer's wallpaper is deleted; it opens on "No".
class DeletePhotoFramePhotoDialog : public MediaPlayerConfirmDialogTemplate {
    JQ_CLASS(DeletePhotoFramePhotoDialog, MediaPlayerConfirmDialogTemplate)
public:
    DeletePhotoFramePhotoDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    void Open() override;
    XObject* HandleEvent(Core::Event* event) override;
    void DoActivate_delete(XObject* sender);

    SkinBin::OptionButton* Choice() { return &choice_; }

private:
    SkinBin::OptionButton choice_{this, 0};
};

} // namespace MediaPlayer
