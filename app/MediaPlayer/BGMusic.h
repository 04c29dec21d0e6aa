// The chooser of the music that plays behind a photo slideshow: it browses the medium's music in
// the wrapper's second (background-music) chain, so the photo browse is left as it was.
#pragma once

#include "app/ListForm/MediaContentLists.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "kit/units/Views/Image.h"
#include "kit/units/Views/Text.h"

namespace MediaPlayer {

class SelectBGMusicDialog : public MediaPlayerDialogTemplate {
    JQ_CLASS(SelectBGMusicDialog, MediaPlayerDialogTemplate)
public:
    SelectBGMusicDialog(XObject* owner, intptr_t arg);
    void Mark() override;

    XObject* HandleEvent(Core::Event* event) override;
    void Initialize(Primitives::KeyRoutingParameter* param) override;
    // The full-screen viewer behind shows its own help as it loses the focus to this dialog:
    // the dialog's help follows once it has the focus.
    void HandleFocus(bool focused) override;

    // The music list's activated row: a folder opens, a file becomes the playlist.
    virtual void DoItemActivate(XObject* item);
    void UpdateList();
    void UpdateFolderInfo();
    void OnSetShowWaiting(int32_t flag);
    int32_t OnGetShowWaiting() const { return ShowWaiting_; }
    void ExitByDeviceRemoved();

    ListForm::BGMList* MusicList() { return &list_; }
    Views::Text* PathText() { return &path_; }

private:
    void ShowHelp();
    void UpdateHelpBar(XObject* sender);

    ListForm::BGMList list_{this, 0};
    Views::Image folder_{this, 0};
    Views::Text path_{this, 0};
    int32_t ShowWaiting_ = -1;
};

} // namespace MediaPlayer
