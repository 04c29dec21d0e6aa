/*
 * Shows the wallpaper full screen and shifts it a little on each timer tick, counting the same
 * ticks down to standby. Initialize selects the media source, starts the timer and queues the
 * wallpaper load. The loaded bitmap reports back through Update, which turns it once and draws it.
 * Timer expiry, the exit keys and a newly attached medium all leave through Close, which stops the
 * timer and restores the previous source. The two free functions at the top also serve the
 * wallpaper setup pages.
 */
#include "app/MediaPlayer/PhotoFrame.h"

#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/MediaPlayer/DialogTemplates.h"
#include "app/MediaPlayer/SetupWizard.h"
#include "app/SkinBin/Holders.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Common/WinIDs.h"

using MediaPlayer_PhotoFrame = MediaPlayer::PhotoFrame;
JQ_CLASS_TABLE(MediaPlayer_PhotoFrame, "MediaPlayer::PhotoFrame")

namespace MediaPlayer {

namespace {

constexpr int32_t kExtSource = 22;
constexpr uint16_t kMediumStatus = 18;
constexpr int32_t kMediumAttached = 4;
constexpr int32_t kStandbyByTimer = 2;

} // namespace

bool IsDefaultWallpaper(XString path) {
    const std::string name = SkinBin::Wrapper::ContentPath("/KOVA/default_wallpaper.jpg");
    return JqCompString(path, JqNewStringAnsi(name.c_str())) == 0;
}

bool OrientWallpaper(Media::ExternalBitmap* bitmap, XString path, XPoint& size) {
    size = XPoint{bitmap->Width, bitmap->Height};
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    const int32_t degrees = w ? w->OnGetWallpaperOrientation() : 0;
    // Without a wrapper the angle counts as 0. In that case, for the default picture and for whole
    // turns, size keeps the decoded dimensions and the call still succeeds.
    if (IsDefaultWallpaper(path) || degrees % 360 == 0)
        return true;
    const XPoint turned = MainApp::TheMediaWrapper()->SetBitmapOrientation(bitmap, degrees, size.X, size.Y);
    // A side below 1 is how the media wrapper reports failure, so size must not take it over.
    if (turned.X < 1 || turned.Y < 1)
        return false;
    size = turned;
    return true;
}

PhotoFrame::PhotoFrame(XObject* owner, intptr_t arg) : WidgetClass(owner, arg) {
    Add(&picture_, 0);
    picture_.OnSetBounds(JqNewRect(0, 0, 960, 540));
    picture_.OnSetAutoSize(true);
    DriftTimer.OnSetBegin(kDriftPeriod);
    DriftTimer.OnSetPeriod(kDriftPeriod);
    DriftTimer.OnSetEnabled(false);
    DriftTimer.OnSetOnTrigger(JqSlot<&PhotoFrame::MoveTimerSlot>(this));
    wallpaper_.OnSetSize(XPoint{960, 540});
    OnSetWinID(WinIDs::WIN_ID_PhotoFrame);
    OnSetLayer(1);
    OnSetBounds(JqNewRect(0, 0, 960, 540));
    OnSetWidgetOrigin(XPoint{0, 0});
    OnSetTimeOutValue(0);
    OnSetOnTimeOut(XSlot{});
}

void PhotoFrame::Mark() {
    JqMarkObject(&picture_);
    JqMarkObject(&DriftTimer);
    JqMarkObject(&wallpaper_);
    WidgetClass::Mark();
}

int32_t PhotoFrame::PowerOffTicksFor(int32_t choice) {
    // One tick every five minutes: 30 minutes, 1, 2, 4, 6 and 12 hours.
    constexpr int32_t kTicks[] = {6, 12, 24, 48, 72, 144};
    // Choice 1 gives 6 ticks of 300000 ms, which is 30 minutes. Choice 0 and anything above 6 give
    // -1, which MoveTimerSlot never counts down.
    return choice >= 1 && choice <= 6 ? kTicks[choice - 1] : -1;
}

XPoint PhotoFrame::DriftOffset(int32_t step) {
    // Step 0 leaves the start once; steps 1 to 16 go round a 16-pixel square and back.
    constexpr XPoint kOffsets[kDriftSteps] = {{4, 4},  {4, 0},  {0, -4}, {0, -4}, {-4, 0}, {0, -4},
                                              {-4, 0}, {-4, 0}, {0, 4},  {-4, 0}, {0, 4},  {0, 4},
                                              {4, 0},  {0, 4},  {4, 0},  {4, 0},  {0, -4}};
    // Step 0 moves the picture to (4,4) from its start. The other sixteen moves add up to zero, so
    // step 16 ends at (4,4) again, and the offset stays within 8 pixels either way on both axes.
    return step >= 0 && step < kDriftSteps ? kOffsets[step] : XPoint{0, 0};
}

void PhotoFrame::Initialize(Primitives::KeyRoutingParameter* param) {
    WidgetClass::Initialize(param);
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (w && w->GetCurrentSource(0) != kExtSource)
        w->SetSource(0, kExtSource);
    DriftTimer.OnSetEnabled(true);
    DriftStep = 0;
    running_ = true;
    PowerOffTicks = PowerOffTicksFor(w ? w->OnGetTV_Auto_PowerOff() : 0);
    // The observer is attached before the load is queued, so the first change of the bitmap is not
    // missed.
    JqAttachObjObserver(JqSlot<&PhotoFrame::Update>(this), &wallpaper_, 0);
    WallpaperPath = MainApp::TheMediaWrapper()->GetWallpaperPath();
    // The picture comes after the screen has been drawn once.
    JqIdleSignal(JqSlot<&PhotoFrame::LoadWallpaper>(this));
}

void PhotoFrame::LoadWallpaper(XObject*) {
    orientPending_ = true;
    wallpaper_.OnSetFileName(WallpaperPath);
}

// Told on every change of the bitmap, its own turn included: the picture from the file is turned
// once.
void PhotoFrame::Update(XObject*) {
    if (orientPending_) {
        // Cleared before the turn, because the turn changes the bitmap and leads back here;
        // otherwise the picture would be turned again.
        orientPending_ = false;
        OrientWallpaper(&wallpaper_, WallpaperPath, PictureSize);
    }
    picture_.OnSetBitmap(&wallpaper_);
    Invalidate(picture_.OnGetBounds());
}

void PhotoFrame::MoveTimerSlot(XObject*) {
    const XPoint d = DriftOffset(DriftStep);
    picture_.OnSetBounds(JqMoveRectPos(picture_.OnGetBounds(), d));
    // Step 16 is followed by 1, not 0: repeating step 0 would push the picture 4 pixels further
    // off centre on every round.
    DriftStep = DriftStep >= kDriftSteps - 1 ? 1 : DriftStep + 1;
    // With 6 ticks left, the sixth trigger brings the count to 0 and goes on to standby; a count
    // already at 0 or -1 returns before the decrement.
    if (PowerOffTicks <= 0 || --PowerOffTicks > 0)
        return;
    Close();
    JqTrace("%s", u"Wallpaper auto power off timer expired, now turn to standby");
    SkinBin::Wrapper* w = MainApp::TheWrapper();
    if (Core::Group* root = w ? w->OnGetRoot() : nullptr) {
        auto* e = JqNew<Events::HGL_EVENT_STANDBY>();
        e->Reason = kStandbyByTimer;
        root->DispatchEvent(e);
    }
}

void PhotoFrame::Close() {
    WidgetClass::Close();
    DriftTimer.OnSetEnabled(false);
    // Back to the source used before, once.
    if (!running_)
        return;
    // Close can run more than once for one showing, so the flag keeps the source from being
    // switched back twice.
    running_ = false;
    if (SkinBin::Wrapper* w = MainApp::TheWrapper())
        w->SetLastSource();
}

XObject* PhotoFrame::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event); key && key->Down) {
        if (key->Code == Core::KeyCode::Exit) {
            Close();
            return WidgetClass::HandleEvent(event);
        }
        if (key->Code == Core::KeyCode::CloseAll || key->Code == Core::KeyCode::CloseAllAlt) {
            Close();
            return this;
        }
        return WidgetClass::HandleEvent(event);
    }
    if (auto* status = JqCast<Events::StatusEvent>(event)) {
        SkinBin::Wrapper* w = MainApp::TheWrapper();
        if (status->Code == kMediumStatus && status->SubCode0 == kMediumAttached && w &&
            w->OnGetUSBSDAutoStart() == 1) {
            // Fetched while the frame is still open, since it is needed after Close.
            NonMenuSystem::NonMenuSystem* n = OnGetNonMenuSystem();
            Close();
            if (n) {
                auto* p = JqNew<SelectedParam>();
                p->ItemIndex = status->SubCode2;
                n->ChangeState(SubSystem::NewState(&MediaPlayerOpenConfirmDialog::JqClass, p));
            }
        }
        return this;
    }
    return WidgetClass::HandleEvent(event);
}

} // namespace MediaPlayer
