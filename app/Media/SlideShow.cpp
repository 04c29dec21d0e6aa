/*
 * Runs a picture slide show on two images that take turns, one showing the current picture while
 * the next is decoded into the canvas of the other. DoDecodeNext picks a playlist row and requests
 * its picture, the answer returns as a PictureEvent to IncomingPicture, and that arms Transition
 * with the wait before the change. Each Transition value from 0 to 255 goes through
 * OnSetEffectValue, which first makes the incoming row current and then places both images; the
 * end of the run calls DoDecodeNext again. State, TargetIndex and the Forward and Backward flags
 * steer this loop, and DecodePending keeps TriggerDecode from starting a second decode.
 */
#include "app/Media/SlideShow.h"

#include "app/Common/Events.h"
#include "app/Resources/Fonts.h"
#include "app/Resources/Strings.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/Media/MediaWrapper.h"
#include "app/Storage/PersistentData.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Resources/Font.h"

#include <cmath>
#include <cstdlib>

JQ_CLASS_TABLE(Media::SlideShowAnimator, "Media::SlideShowAnimator")

namespace Media {

namespace {
// The Ken Burns path: 60 sin and 60 cos of 3 i degrees, rounded.
struct KenBurnsTables {
    int8_t sine[120];
    int8_t cosine[120];
    KenBurnsTables() {
        // 120 steps of 3 degrees make one full turn, so an index taken modulo 120 runs on without
        // a jump. Entry 30 stands for 90 degrees: sine 60, cosine 0.
        for (int i = 0; i < 120; ++i) {
            const double a = 3.0 * i * M_PI / 180.0;
            sine[i] = int8_t(std::lround(60.0 * std::sin(a)));
            cosine[i] = int8_t(std::lround(60.0 * std::cos(a)));
        }
    }
};
// The tables are built once, on the first call, and shared from then on.
const KenBurnsTables& KenBurns() {
    static const KenBurnsTables tables;
    return tables;
}
} // namespace

// Wires the loop: Transition drives the effect value, and its finished slot is DoDecodeNext, so
// each completed transition asks for the next picture. The canvases have the same 960 by 540 size
// that PlaceImages and the zoom code calculate with.
SlideShowAnimator::SlideShowAnimator(XObject* owner, intptr_t arg) : Overlay::Player(owner, arg) {
    Transition.OnSetPeriod(1);
    Transition.OnSetNoOfFrames(kFrames);
    Transition.OnSetStartValue(0);
    Transition.OnSetEndValue(255);
    Transition.OnSetActor(
        JqRef<&SlideShowAnimator::OnGetEffectValue, &SlideShowAnimator::OnSetEffectValue>(this));
    Transition.OnSetOnFinished(JqSlot<&SlideShowAnimator::DoDecodeNext>(this));
    IntraFrame.OnSetPeriod(1);
    IntraFrame.OnSetOnTrigger(JqSlot<&SlideShowAnimator::DoIntraFrame>(this));
    CanvasA.OnSetSize(XPoint{960, 540});
    CanvasB.OnSetSize(XPoint{960, 540});
    InvalidText.OnSetBounds(XRect{0, 0, 960, 540});
    InvalidText.OnSetColor(JqNewColor(255, 255, 255, 255));
    InvalidText.OnSetAlignH(1); // centred
    InvalidText.OnSetAlignV(1);
    InvalidText.OnSetString(JqGetVariantOfString(&Strings::SID_UNSUPPORTED_FILE_FORMAT));
    GetRandomEffect = JqSlot<&SlideShowAnimator::RandomEffectSlot>(this);
    OnSetRepeat(1);
    OnSetRandom(1);
    MediaType = kPictureType;
}

// Objects held by value are marked by address, the others through their pointers. DecodePending
// and Incoming need marking too, since a row may be held by them alone between its request and its
// display.
void SlideShowAnimator::Mark() {
    JqMarkObject(&Transition);
    JqMarkObject(&IntraFrame);
    JqMarkObject(Playlist);
    JqMarkObject(ImageA);
    JqMarkObject(ImageB);
    JqMarkObject(Current);
    JqMarkObject(&CanvasA);
    JqMarkObject(&CanvasB);
    JqMarkObject(Incoming);
    JqMarkObject(&InvalidText);
    JqMarkObject(DecodePending);
    JqMarkSlot(GetRandomEffect);
    Overlay::Player::Mark();
}

// ---------------------------------------------------------------------------------------------
// Settings and status

int32_t SlideShowAnimator::Setting() {
    // Without a root the store is not consulted and the setting reads as 0, which Interval turns
    // into the first table entry.
    if (!Root)
        return 0;
    PersistentData::PersistentData* store = MainApp::ThePersistentData();
    return store ? store->GetInteger(JqNewStringAnsi("MM_IntervalTime")) : 0;
}

int32_t SlideShowAnimator::Interval() {
    const int32_t setting = Setting();
    // A setting the table does not hold takes the shortest interval.
    return kIntervals[setting >= 0 && setting < 7 ? setting : 0];
}

// Builds a new event for each call and broadcasts it from the root. When the root is missing or is
// not a group, the status is dropped silently.
void SlideShowAnimator::Send(uint16_t code, int32_t s0, int32_t s1, int32_t s2, int32_t s3) {
    auto* group = JqCast<Core::Group>(Root);
    if (!group)
        return;
    auto* e = JqNew<Events::StatusEvent>();
    e->Code = code;
    e->SubCode0 = s0;
    e->SubCode1 = s1;
    e->SubCode2 = s2;
    e->SubCode3 = s3;
    group->Broadcast(e);
}

int32_t SlideShowAnimator::OnGetSpeed() {
    Speed = Setting();
    return Speed;
}

void SlideShowAnimator::OnSetSpeed(int32_t value) {
    if (value < 0 || value > 6 || value == Setting())
        return;
    Transition.OnSetBegin(Interval());
    if (State == kPlaying)
        Send(30, Interval() / 1000);
}

// Mode 1 ends the show at either end of the list, while mode 2 lets DoDecodeNext wrap around.
// Before a root is set, the value is neither checked nor announced.
void SlideShowAnimator::OnSetRepeat(uint16_t value) {
    if (value == Repeat)
        return;
    if (Root && value != 1 && value != 2)
        JqPanicAnsi("Invalid repeat mode");
    Repeat = value;
    if (Root)
        Send(14, value);
}

void SlideShowAnimator::OnSetRandom(uint16_t value) {
    if (value == Random)
        return;
    // There is no random order: the mode stays off.
    Random = 1;
    if (Root)
        Send(29, Random);
}

// ---------------------------------------------------------------------------------------------
// Positions

int32_t SlideShowAnimator::GetTotalItems() {
    return Playlist ? Playlist->OnGetCount() : 0;
}

int32_t SlideShowAnimator::OnGetCurrentUID() {
    CurrentUID = Playlist && Current ? Current->UID : 0;
    return CurrentUID;
}

XString SlideShowAnimator::GetCurrentURI() const {
    return Current ? Current->Uri.Get() : nullptr;
}

// The value is used as a zero-based position in the playlist. One at or past the total clears the
// target and starts no decode: with 5 items, 4 is the last that is accepted.
void SlideShowAnimator::OnSetCurrentUID(int32_t value) {
    if (value >= GetTotalItems()) {
        TargetIndex = -1;
        return;
    }
    TargetIndex = value;
    Backward = Forward = 0;
    // IncomingPicture discards pictures while stopped, so the state has to change before the
    // decode. Paused also makes the chosen picture appear without a wait.
    if (State == kStopped) {
        OnSetState(kPaused);
        Restart();
    }
    TriggerDecode();
}

// Keeps the state as it is. The Forward flag makes UpdateCurrent announce the change as a manual
// step rather than an automatic one.
void SlideShowAnimator::Next() {
    Forward = 1;
    Backward = 0;
    TargetIndex = -1;
    TriggerDecode();
}

// Ignored while a decode is running. Entering kStepping switches Transition off, so TriggerDecode
// goes straight to DoDecodeNext instead of hurrying the picture already waiting.
void SlideShowAnimator::Prev() {
    if (DecodePending)
        return;
    OnSetState(kStepping);
    Backward = 1;
    Forward = 0;
    TargetIndex = -1;
    TriggerDecode();
}

// Ties each image to its own canvas again and forgets the current row, so that without a target
// the next decode begins at item 0. Clearing DecodePending lets TriggerDecode start at once.
void SlideShowAnimator::Restart() {
    if (ImageA) {
        ImageA->OnSetVisible(false);
        ImageA->OnSetBitmap(&CanvasA);
    }
    if (ImageB) {
        ImageB->OnSetVisible(false);
        ImageB->OnSetBitmap(&CanvasB);
    }
    Effect = kNoEffect;
    Current = nullptr;
    DecodePending = nullptr;
    Incoming = nullptr;
}

// ---------------------------------------------------------------------------------------------
// States

void SlideShowAnimator::OnSetState(uint16_t value) {
    if (value == State)
        return;
    if (value != kPlaying && value != kPaused && value != kStopped && value != kStepping && value != kStepped)
        JqPanicAnsi("Invalid state");
    const uint16_t old = State;
    // IncomingPicture reads PrevState to tell whether a step began from pause or from play, and
    // returns to the matching state.
    PrevState = old;
    State = value;
    KvoMediaSetPictureViewerPlaybackState(globalKvo, value);
    switch (value) {
    case kPlaying:
    case kStepped:
        KvoScreenSaverStop(globalKvo);
        // Leaving the stopped state starts over from the first item. From pause, the show goes on
        // after the current picture.
        if (old == kStopped) {
            TargetIndex = -1;
            Backward = Forward = 0;
            Restart();
            TriggerDecode();
        } else if (old == kPaused) {
            TriggerDecode();
        }
        if (value == kPlaying)
            Send(30, Interval() / 1000);
        break;
    case kPaused:
        KvoScreenSaverStop(globalKvo);
        if (old == kPlaying) {
            Transition.OnSetEnabled(false);
            Send(2);
        }
        break;
    case kStopped:
        Transition.OnSetEnabled(false);
        KvoScreenSaverStart(globalKvo);
        if (ImageA)
            ImageA->OnSetVisible(false);
        if (ImageB)
            ImageB->OnSetVisible(false);
        // With no current row, rotation does nothing and the next start takes the first item.
        Current = nullptr;
        Send(5);
        break;
    case kStepping:
        Transition.OnSetEnabled(false);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Decoding

void SlideShowAnimator::TriggerDecode() {
    if (Transition.OnGetEnabled()) {
        // Still waiting for its interval: go at once.
        if (Transition.FrameCounter() < 2)
            Transition.Restart(0, Transition.OnGetPeriod());
        return;
    }
    // Reached only with the transition off. While it is on, a waiting picture is shown at once,
    // and a transition already moving is left to finish, which calls DoDecodeNext by itself.
    if (!DecodePending)
        DoDecodeNext(nullptr);
}

// The target canvas is set before the request, so the row already knows where its picture belongs.
// DecodePending stays set until IncomingPicture clears it or Restart drops it.
void SlideShowAnimator::DecodeItem(PictureDataItem* row, Graphics::Canvas* canvas) {
    if (!row)
        JqPanicAnsi("Should not happen");
    row->Target = canvas;
    DecodePending = row;
    row->RequestPicture();
}

// Chooses the next row from the target position if there is one, otherwise from the neighbour of
// Current in the direction of the flags. The unused parameter lets it serve as the finished slot
// of Transition.
void SlideShowAnimator::DoDecodeNext(XObject*) {
    if (!Playlist) {
        JqTrace("%s", u"Playlist is not set");
        return;
    }
    ListWidgets::DataItem* next = nullptr;
    if (TargetIndex == -1) {
        if (!Current)
            next = Playlist->GetItemAtAbsolute(0);
        else if (Backward)
            next = Playlist->GetPrev(Current);
        else
            next = Playlist->GetNext(Current);
    } else {
        next = Playlist->GetItemAtAbsolute(TargetIndex);
        // The direction follows from the positions: a jump from 6 to 2 counts as backward, and one
        // from 2 to 6 as forward. The target is then cleared so that it is used once.
        const bool forward = !Current || Current->UID < TargetIndex;
        Forward = forward ? 1 : 0;
        Backward = forward ? 0 : 1;
        TargetIndex = -1;
    }
    auto* row = JqCast<PictureDataItem>(next);
    // A null row means the list has run out in this direction; a row of another type is treated
    // the same way.
    if (!row) {
        if (Repeat == 1) {
            JqTrace("%s", u"Repeat Off, can not get next or privoius picture");
            auto* end = JqNew<Events::StatusEvent>();
            end->Code = 5;
            end->SubCode2 = 1;
            end->SubCode3 = Backward ? 1 : 0;
            // No picture will arrive to end the step, so the state has to leave kStepping here.
            if (State == kStepping) {
                OnSetState(kPaused);
                Backward = Forward = 0;
                TargetIndex = -1;
            }
            if (auto* group = JqCast<Core::Group>(Root))
                group->DispatchEvent(end);
            return;
        }
        // Wraps around: with 5 items, stepping back from item 0 leads to item 4, and going on from
        // item 4 leads to item 0. An empty list panics here.
        const int32_t count = Playlist->OnGetCount();
        if (count < 1)
            JqPanicAnsi("List should not be empty");
        row = JqCast<PictureDataItem>(Playlist->GetItemAtAbsolute(Backward ? count - 1 : 0));
        if (!row)
            JqPanicAnsi("List should not be empty");
    }
    Playlist->OnSetCurrent(row);
    if (JqGetStringLength(row->Uri) == 0)
        return;
    // Takes the canvas that is not on show: that of ImageB when Current was decoded into ImageA's,
    // otherwise ImageA's. Decoding into the other one would overwrite the picture being displayed.
    Graphics::Canvas* canvas =
        Current && ImageA && Current->Target == ImageA->OnGetBitmap() && ImageB
            ? static_cast<Graphics::Canvas*>(ImageB->OnGetBitmap())
            : (ImageA ? static_cast<Graphics::Canvas*>(ImageA->OnGetBitmap()) : &CanvasA);
    DecodeItem(row, canvas ? canvas : &CanvasA);
    // The effect is drawn now, before the picture arrives, so it is settled when the transition
    // starts.
    if (EffectRandom == 2 && GetRandomEffect.Object)
        JqSignal(GetRandomEffect, this);
}

void SlideShowAnimator::IncomingPicture(PictureDataItem* row) {
    // Cleared before the check for the stopped state, so an answer that is discarded does not
    // block later decodes.
    DecodePending = nullptr;
    if (State == kStopped)
        return;
    if (row == Current) {
        // Decoded again after a rotation or a reset: turn the canvas as the row says.
        const XPoint size =
            TheWrapper()->SetBitmapOrientation(row->Target, row->Rotation, row->Width, row->Height);
        if (size.X >= 1 && size.Y >= 1) {
            row->Width = size.X;
            row->Height = size.Y;
        }
        Redraw();
        return;
    }
    Incoming = row;
    // The first picture and a picture arriving in pause are shown without delay; during play the
    // old picture stays for the full interval. A step begun outside pause also sets the wait to 0
    // and resumes as kStepped.
    int32_t begin = Transition.OnGetBegin();
    if (!Current || State == kPaused)
        begin = 0;
    else if (State != kStepping)
        begin = Interval();
    if (State == kStepping) {
        if (PrevState != kPaused) {
            begin = 0;
            OnSetState(kStepped);
        } else {
            OnSetState(kPaused);
        }
    }
    Transition.OnSetBegin(begin);
    Transition.OnSetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The transition

ScalableImage* SlideShowAnimator::NewImage() const {
    if (Current && ImageB && Current->Target == ImageB->OnGetBitmap())
        return ImageB;
    return ImageA;
}

ScalableImage* SlideShowAnimator::OldImage() const {
    return NewImage() == ImageA ? ImageB : ImageA;
}

void SlideShowAnimator::Redraw() {
    if (ImageA)
        ImageA->InvalidateView();
    if (ImageB)
        ImageB->InvalidateView();
}

// Runs on every transition value, but Incoming is cleared on the first, so each picture is adopted
// and announced once. The end marker stops the show instead of becoming current.
void SlideShowAnimator::UpdateCurrent() {
    if (Incoming && Incoming == EndPictureDataItem()) {
        Incoming = nullptr;
        OnSetState(kStopped);
        return;
    }
    if (Incoming) {
        if (Incoming->PictureState == 2)
            Send(1, 1, 0, 0, 1);
        Current = Incoming;
        // A manual step reports its direction and a position counted from 1, so UID 0 is sent as
        // 1. Clearing both flags afterwards makes the automatic advance go forward.
        if (Backward || Forward)
            Send(11, 10, Backward ? 1 : 0, OnGetCurrentUID() + 1, 0);
        else
            Send(27, 0, 0, 0, 1);
        Backward = Forward = 0;
    }
    Incoming = nullptr;
}

void SlideShowAnimator::OnSetEffectValue(int32_t value) {
    EffectValue = value;
    // Must come before PlaceImages, which finds the new and the old image through Current.
    UpdateCurrent();
    if (Current)
        PlaceImages(value);
}

void SlideShowAnimator::PlaceImages(int32_t v) {
    ScalableImage* fresh = NewImage();
    ScalableImage* old = OldImage();
    if (!fresh || !old)
        return;
    const XRect full{0, 0, 960, 540};
    // Scales the value to the screen: 51 gives d = 192 and e = 108, so a horizontal scroll puts
    // the new picture at -768 to 192 and the old one at 192 to 1152.
    const int32_t d = v * 960 / 255;
    const int32_t e = v * 540 / 255;
    const uint16_t effect = OnGetEffect();
    switch (effect) {
    case kScrollH:
        fresh->OnSetBounds(XRect{d - 960, 0, d, 540});
        old->OnSetBounds(XRect{d, 0, d + 960, 540});
        break;
    case kScrollV:
        fresh->OnSetBounds(XRect{0, e - 540, 960, e});
        old->OnSetBounds(XRect{0, e, 960, e + 540});
        break;
    case kFade:
    case kKenBurns:
        fresh->OnSetBounds(full);
        old->OnSetBounds(full);
        // The two opacities add up to 255 at every step. Only the plain fade resets the source
        // rectangles, because DoIntraFrame moves them for Ken Burns.
        fresh->OnSetOpacity(v);
        old->OnSetOpacity(255 - v);
        if (effect == kFade) {
            fresh->OnSetSourceRect(full);
            old->OnSetSourceRect(full);
        }
        break;
    case kShutter:
        if (v < 128) {
            const int32_t a = v * 960 / 127, b = v * 540 / 127;
            fresh->OnSetBounds(XRect{0, 0, 0, 0});
            old->OnSetBounds(XRect{a, b, 960 - a, 540 - b});
        } else {
            const int32_t c = (255 - v) * 960 / 127, f = (255 - v) * 540 / 127;
            old->OnSetBounds(XRect{0, 0, 0, 0});
            fresh->OnSetBounds(XRect{c, f, 960 - c, 540 - f});
        }
        // Source and bounds are kept equal, so the picture is cut at the edges rather than scaled.
        fresh->OnSetSourceRect(fresh->OnGetBounds());
        old->OnSetSourceRect(old->OnGetBounds());
        break;
    default:
        fresh->OnSetBounds(full);
        old->OnSetBounds(full);
        // Without an effect the change is complete at the first value. Transition has to be off
        // before TriggerDecode, which would otherwise return without decoding, and the next
        // picture is requested here because the transition does not run to its end.
        Transition.OnSetEnabled(false);
        fresh->OnSetVisible(true);
        old->OnSetVisible(false);
        if (State == kPlaying || State == kStepped)
            TriggerDecode();
        Redraw();
        return;
    }
    // An earlier fade may have left the images partly transparent, so these effects restore full
    // opacity.
    if (effect == kScrollH || effect == kShutter || effect == kScrollV) {
        fresh->OnSetOpacity(255);
        old->OnSetOpacity(255);
    }
    fresh->OnSetVisible(true);
    old->OnSetVisible(true);
    Redraw();
}

// Moves a 16:9 window over the picture, one table step per trigger. Step 0 (sine 0, cosine 60)
// shows 192,108 to 960,540; step 60 (cosine -60) shows 192,108 to 576,324, a closer view.
void SlideShowAnimator::DoIntraFrame(XObject*) {
    const int32_t k = KenBurnsStep % 120;
    const int32_t s = KenBurns().sine[k], c = KenBurns().cosine[k];
    const XRect source{(16 * s + 960) / 5, (9 * s + 540) / 5, (16 * c + 3840) / 5, (9 * c + 2160) / 5};
    if (ImageA)
        ImageA->OnSetSourceRect(source);
    if (ImageB)
        ImageB->OnSetSourceRect(source);
    ++KenBurnsStep;
    Redraw();
}

void SlideShowAnimator::RandomEffectSlot(XObject*) {
    // Values 1 to 5 select an effect; both 0 and 6 mean none, so about two draws in seven change
    // the picture directly.
    const long r = random() % 7;
    Effect = r >= 1 && r <= 5 ? uint16_t(r) : uint16_t(kNoEffect);
    JqTrace("%s%i", u"Set Effect as ", Effect);
}

// ---------------------------------------------------------------------------------------------
// Rotation, zoom, invalid pictures

void SlideShowAnimator::RotatePicture(int32_t counterClockwise) {
    if (!Current)
        return;
    bool decode = false;
    if (counterClockwise) {
        Current->Rotation -= 90;
        if (Current->Rotation < 0)
            Current->Rotation = 270;
    } else {
        Current->Rotation += 90;
        if (Current->Rotation > 270) {
            Current->Rotation = 0;
            decode = true;
        }
    }
    if (decode || Current->Rotation % 180 == 0) {
        DecodeItem(Current, Current->Target);
        return;
    }
    const XPoint size = TheWrapper()->SetBitmapOrientation(Current->Target, counterClockwise ? 270 : 90,
                                                           Current->Width, Current->Height);
    // A size below 1 in either direction is not taken over, so the row keeps its last usable
    // dimensions.
    if (size.X >= 1 && size.Y >= 1) {
        Current->Width = size.X;
        Current->Height = size.Y;
    }
    Redraw();
}

void SlideShowAnimator::ResetOrentation() {
    if (!Current)
        return;
    // Set before the decode, because IncomingPicture turns the canvas by the row's Rotation when
    // the answer arrives.
    Current->Rotation = 0;
    DecodeItem(Current, Current->Target);
}

void SlideShowAnimator::HandleZoomChange(uint16_t factor, int32_t direction) {
    Overlay::Player::HandleZoomChange(factor, direction);
    // Factor 1 views half the width and height, factor 2 a quarter; any other factor shows the
    // whole picture and cannot be moved.
    int32_t w = 960, h = 540, step = 0;
    if (factor == 1) {
        w = 480;
        h = 270;
        step = 40;
    } else if (factor == 2) {
        w = 240;
        h = 135;
        step = 20;
    }
    int32_t x = ZoomRect.X1, y = ZoomRect.Y1;
    switch (direction) {
    case 1:
        y -= step;
        break;
    case 2:
        y += step;
        break;
    case 3:
        x -= step;
        break;
    case 4:
        x += step;
        break;
    }
    // Keeps the window inside the picture: at factor 1, moving right from x = 460 gives 500, which
    // is cut to 480, so the view ends exactly at 960.
    x = std::max(0, std::min(x, 960 - w));
    y = std::max(0, std::min(y, 540 - h));
    OnSetZoomRect(XRect{x, y, x + w, y + h});
}

void SlideShowAnimator::OnSetZoomRect(XRect value) {
    ZoomRect = value;
    // The rectangle is remembered even with no picture on show, but only the image of Current is
    // changed.
    if (ScalableImage* image = Current ? NewImage() : nullptr)
        image->OnSetSourceRect(value);
    Send(31, ZoomFactor);
}

// Draws into the canvas of the incoming row, so it has an effect only between the picture's
// arrival and the moment UpdateCurrent clears Incoming.
void SlideShowAnimator::ShowInvalidText() {
    Graphics::Canvas* canvas = Incoming ? Incoming->Target : nullptr;
    if (!canvas)
        return;
    const XRect all{0, 0, 960, 540};
    canvas->DrawRectangle(all, all, JqNewColor(0, 0, 0, 0), 0);
    if (!InvalidText.OnGetFont())
        InvalidText.OnSetFont(JqLoadResource<Resources::Font>(&Fonts::MediumFont));
    InvalidText.Draw(canvas, all, XPoint{0, 0});
}

// ---------------------------------------------------------------------------------------------
// Keys and pictures

XObject* SlideShowAnimator::HandleEvent(Core::Event* event) {
    if (auto* key = JqCast<Core::KeyEvent>(event)) {
        // The code is changed in the event itself, so the base player receives a pressed Left as
        // 39 and a pressed Right as 40. Releases keep their own code.
        if (key->Down && key->Code == Core::KeyCode::Left)
            key->Code = 39;
        else if (key->Down && key->Code == Core::KeyCode::Right)
            key->Code = 40;
        if (key->Code == Core::KeyCode::Left || key->Code == Core::KeyCode::Right ||
            key->Code == Core::KeyCode::PageUp || key->Code == Core::KeyCode::PageDown)
            Send(47);
    }
    if (auto* picture = JqCast<PictureEvent>(event)) {
        // A picture event without its row cannot be shown: it is dropped.
        if (!picture->Item) {
            JqTrace("%s", u"Data item cannot be null");
            return this;
        }
        // Picture events end here, while key events go on to the base player.
        IncomingPicture(picture->Item);
        return this;
    }
    return Overlay::Player::HandleEvent(event);
}

} // namespace Media
