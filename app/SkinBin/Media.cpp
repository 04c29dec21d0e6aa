// Media and screen-saver settings.
#include "app/Screens/Agent.h"
#include "app/MediaPlayer/MediaPlayer.h"
#include "app/MediaPlayer/PhotoSingleView.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"

namespace SkinBin {

// Sets the screen-saver timer to the delay kept in the store, unless the agent reports a signal in
// the main window; then the timer is left as it is. Without an agent the signal test is skipped,
// and without a store the delay is 0.
void Wrapper::EnterScreenSaver() {
    auto* agent = JqCast<Agent::EventAgent>(eventAgent_);
    if (agent && agent->IsMainWindowSignalAcquired())
        return;
    const int32_t delay = store_ ? store_->GetInteger(JqNewStringAnsi("ScreenSaverActivationDelay")) : 0;
    SetApplicationTimer(
        kScreenSaverSlot, delay,
        JqRef<&Wrapper::OnGetRemainScreenSaverTime, &Wrapper::OnSetRemainScreenSaverTime>(this));
}

void Wrapper::BroadcastMedia(int32_t messageId) {
    MainApp::TheMessageAgent()->Send(messageId, nullptr);
}

void Wrapper::ApplyIntervalChange() {
    auto* view = JqCast<MediaPlayer::PhotoSingleView>(
        MainApp::TheWidgetManager()->FindForm(WinIDs::WIN_ID_PhotoSingleView));
    if (view)
        view->ApplyIntervalChange();
}

void Wrapper::ApplySortChange() {
    // The photo multi and list views share one WinID.
    for (int32_t id :
         {WinIDs::WIN_ID_PhotoMultiView, WinIDs::WIN_ID_MovieListView, WinIDs::WIN_ID_MusicListView})
        if (auto* view =
                JqCast<MediaPlayer::MediaPlayerTemplate>(MainApp::TheWidgetManager()->FindForm(id))) {
            view->ApplySortChange();
            // The first form that passes the cast ends the search, so at most one view is sorted
            // again per call, in the order of the list.
            return;
        }
}

} // namespace SkinBin
