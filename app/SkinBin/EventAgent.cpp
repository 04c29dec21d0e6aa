/*
 * Decides, for one parked event at a time, whether it is shown now, stays parked or is consumed
 * without display. HandleEvent finds the event's type by casting, lets CheckHandle and
 * KeepEventUnhandled rule on acquisitions, and passes what may be shown to the overlays through
 * Forward. The event's Handled field carries the outcome between offers: an event already marked
 * is answered with true and causes no second action. The wrapper, widget manager and message agent
 * have to be set first, since HandleEvent refuses every event without them; the persistent store
 * may be absent.
 */
#include "app/SkinBin/EventAgent.h"

#include "app/Common/Constants.h"
#include "app/Common/Events.h"
#include "app/Frame/MainAppSingletons.h"
#include "app/NonMenuSystem/NonMenuSystem.h"
#include "app/Storage/PersistentData.h"
#include "app/SkinBin/Wrapper.h"
#include "app/Screens/WidgetManager.h"
#include "app/Common/WinIDs.h"
#include "platform/hgl/hgl_world.h"

JQ_CLASS_TABLE(SkinBin::EventAgent, "SkinBin::EventAgent")

namespace SkinBin {

namespace {

// The park counter rule: a failing acquisition stays unhandled at its first offer only.
bool CountOffer(int32_t& parkCount) {
    // Counting stops at 100, so an event that is offered again and again cannot run its counter up
    // without end.
    if (parkCount >= 100)
        return false;
    ++parkCount;
    // Starting at 0, the first offer makes the count 1 and returns true (keep it); the second
    // makes it 2 and returns false, which lets the caller mark the event handled.
    return parkCount < 2;
}

} // namespace

// Each object the agent holds by plain pointer is reported here. A new pointer member needs its
// own line, or the collector could take the object while the agent still uses it.
void EventAgent::Mark() {
    JqMarkObject(wrapper_);
    JqMarkObject(widgets_);
    JqMarkObject(messages_);
    JqMarkObject(store_);
    Agent::EventAgent::Mark();
}

void EventAgent::ProcessEvents(XObject* sender) {
    // The factory ageing run shows nothing: the retry timer only runs on.
    if (wrapper_ && wrapper_->TVAgingMode != 0) {
        // The base pass is skipped altogether, so the parked events are left as they are until
        // TVAgingMode returns to 0.
        PostProcessEvents();
        return;
    }
    Agent::EventAgent::ProcessEvents(sender);
}

// Wraps the event itself, not its fields, so a receiver sees later changes to it, such as Handled.
void EventAgent::Forward(Core::Event* event) {
    auto* m = JqNew<Structures::Message>();
    m->MessageId = Constants::MSG_EVENT_CACHED;
    m->MessageData = event;
    messages_->Dispatch(m, &NonMenuSystem::NonMenuSystem::JqClass);
}

// Gives -1 when no direct message bar is open, a value that none of the type tests in CheckHandle
// match.
int32_t EventAgent::MessageBarType() {
    auto* bar = JqCast<NonMenuSystem::DirectMessageBar>(widgets_->FindForm(WinIDs::WIN_ID_DirectMessageBar));
    return bar ? bar->OnGetMessageType() : -1;
}

// Answers whether the viewer is busy. Any widget outside the four listed counts as busy at once;
// of the four, the info banner and the channel entry are then looked at more closely, while the
// mute bar and the message bar do not block by their presence.
bool EventAgent::CheckWidgetInOperation() {
    auto* ids = JqNew<Structures::ArrayInt>();
    const int32_t allowed[] = {WinIDs::WIN_ID_MuteBar, WinIDs::WIN_ID_DirectMessageBar,
                               WinIDs::WIN_ID_InfoBanner, WinIDs::WIN_ID_ChannelEntry};
    for (int32_t id : allowed)
        ids->Items[ids->Count++] = id;
    if (widgets_->HasWidgetExcept(ids))
        return true;
    // A banner the viewer asked for, and a channel entry that has not tuned yet (typing or
    // surfing), keep the acquisition parked.
    auto* banner = JqCast<NonMenuSystem::InfoBanner>(widgets_->FindForm(WinIDs::WIN_ID_InfoBanner));
    if (auto* entry = JqCast<NonMenuSystem::ChannelEntry>(widgets_->FindForm(WinIDs::WIN_ID_ChannelEntry));
        entry && !entry->Tuned)
        return true;
    return banner && banner->OnGetInfoKeyPressed();
}

// Tells whether the event may be acted on now. Only acquisitions and cached messages are held
// back; any other type passes as soon as the widget manager is set.
bool EventAgent::CheckHandle(Core::Event* event) {
    if (!widgets_)
        return false;
    const bool acquired =
        JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event) || JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event);
    const bool cached = JqCast<Events::USER_EVENT_CACHED_MESSAGE>(event) != nullptr;
    if (!acquired && !cached)
        return true;
    if (CheckWidgetInOperation())
        return false;
    // Bar types 6, 8, 10 and 11 hold back acquisitions and cached messages alike.
    const int32_t bar = MessageBarType();
    if (bar == 6 || bar == 8 || bar == 10 || bar == 11)
        return false;
    if (cached)
        return true;
    // Type 33 holds back acquisitions only: the cached messages have already returned true above.
    return bar != 33;
}

// True means the event must stay unhandled after this offer. Success statuses return false at once
// and leave ParkCount untouched, and so does a channel reporting that the operation is not
// available.
bool EventAgent::KeepEventUnhandled(Core::Event* event) {
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event)) {
        if (c->Status == Constants::CHANNEL_OK || c->Status == ::Wrapper::kOperationNotAvailable)
            return false;
        return CountOffer(c->ParkCount);
    }
    if (auto* s = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event)) {
        if (s->Status == Constants::SOURCE_OK)
            return false;
        return CountOffer(s->ParkCount);
    }
    return false;
}

bool EventAgent::HandleEvent(Core::Event* event) {
    if (!wrapper_ || !widgets_ || !messages_ || !event)
        return false;
    if (auto* c = JqCast<Events::HGL_EVENT_CHANNEL_ACQUIRED>(event)) {
        if (c->Handled)
            return true;
        if (CheckHandle(c)) {
            // Marking and showing are separate steps. A failing channel is forwarded at its first
            // offer with Handled still 0, then again at the second, which marks it. An acquisition
            // for a channel that is no longer current can be marked without being forwarded.
            if (!KeepEventUnhandled(c))
                c->Handled = 1;
            if (wrapper_->IsSameChannelWithCurrent(&c->Channel))
                Forward(c);
        }
        return c->Handled != 0;
    }
    if (auto* s = JqCast<Events::HGL_EVENT_SOURCE_ACQUIRED>(event)) {
        if (s->Handled)
            return true;
        if (CheckHandle(s)) {
            // A 576-line 50 Hz picture is a format the set does not show.
            if (s->Status == Constants::SOURCE_OK) {
                // The status is rewritten in the event before the parking rules read it, so such a
                // picture counts as a failure from here on. The change stays with the event, and a
                // later offer skips this test because the status is no longer SOURCE_OK.
                Structures::VideoContentInfo* v = wrapper_->GetVideoContentInfo(0);
                if (v->ActiveHeight == 576 && v->FrameRateIndex == 6)
                    s->Status = Constants::SOURCE_INVALID_FORMAT;
            }
            if (!KeepEventUnhandled(s))
                s->Handled = 1;
            const int32_t cur = wrapper_->GetCurrentSource(0);
            const int32_t type = wrapper_->GetSourceType(cur);
            // Rating lock and source lock are left out of the HDMI and DVI rule: they follow the
            // ordinary two-offer count.
            if ((type == Constants::HGL_SOURCE_TYPE_AV_HDMI || type == Constants::HGL_SOURCE_TYPE_AV_DVI) &&
                s->Status != Constants::SOURCE_OK && s->Status != Constants::SOURCE_RATING_LOCK &&
                s->Status != Constants::SOURCE_SOURCE_LOCK) {
                // This overrides whatever KeepEventUnhandled decided just above, so the event
                // stays parked however high its count has gone.
                s->Handled = 0; // a failing HDMI input stays parked
                JqTrace("%s%b%u%u", u"EventAgent handle Source Acquired", s->Handled != 0, s->SourceId, cur);
                // With the HDMI input muted the overlays are cleared and the failure is not
                // forwarded; the event remains unhandled for a later offer.
                if (wrapper_->IsHDMIAvMuted()) {
                    auto* m = JqNew<Structures::Message>();
                    m->MessageId = Constants::MSG_CLEAR_ALL;
                    messages_->Dispatch(m, nullptr);
                    return false;
                }
            } else {
                JqTrace("%s%b%u%u", u"EventAgent handle Source Acquired", s->Handled != 0, s->SourceId, cur);
            }
            if (cur == s->SourceId)
                Forward(s);
        }
        return s->Handled != 0;
    }
    if (auto* r = JqCast<Events::HGL_EVENT_RATING_REGION_UPDATED>(event)) {
        if (r->Handled)
            return true;
        r->Handled = 1;
        // The event is consumed even without a store; the region is then simply not saved.
        if (store_)
            store_->PutInteger(JqNewStringAnsi("RRTRegion"), r->Region);
        return true;
    }
    if (auto* t = JqCast<Events::USER_EVENT_TIMER_WAKEUP>(event)) {
        t->Handled = 1;
        return true;
    }
    if (auto* a = JqCast<Events::USER_EVENT_CABLE_ON_OFF>(event)) {
        if (a->Handled)
            return true;
        if (wrapper_->IsTuningChannel)
            return false; // held until the pending tune is acquired
        a->Handled = 1;
        // A request for the medium already in use is consumed without retuning. Otherwise the
        // medium has to be set before the tuning call that depends on it.
        if (wrapper_->GetMedium() != a->Medium) {
            wrapper_->SetMedium(a->Medium);
            wrapper_->CableOnOffTuning();
        }
        return true;
    }
    if (auto* l = JqCast<Events::USER_EVENT_LAST_CHANNEL>(event)) {
        if (l->Handled)
            return true;
        // As with the cable switch, the request waits unhandled while a tune is pending, so two
        // channel changes do not overlap.
        if (wrapper_->IsTuningChannel)
            return false;
        l->Handled = 1;
        auto* m = JqNew<Structures::Message>();
        m->MessageId = Constants::MSG_CLEAR_ALL;
        messages_->Dispatch(m, nullptr);
        // An explicit return target comes before the channel history. A negative Major marks a
        // source, whose id is then in Minor; otherwise the pair is a channel. The target is
        // cleared after use, so the next request falls through to the last channel or source.
        if (Structures::VirtualChannel* target = wrapper_->ReturnTarget) {
            if (target->Major < 0)
                wrapper_->SetSource(0, target->Minor);
            else
                wrapper_->SetChannel(target->Major, target->Minor, true, true);
            // The fallbacks run in order: the last channel if a tuner source is shown, where a
            // result of 0 means the tune has started; then the last source; and if that fails too,
            // a message on screen.
            wrapper_->ReturnTarget = nullptr;
        } else if (wrapper_->IsTunerSource() && wrapper_->SetLastChannel() == 0) {
            wrapper_->IsTuningChannel = 1;
        } else if (!wrapper_->SetLastSource()) {
            m->MessageId = Constants::MSG_SHOW_MESSAGE;
            m->MessageParam = 4;
            MainApp::TheMessageAgent()->Dispatch(m, &NonMenuSystem::NonMenuSystem::JqClass);
        }
        return true;
    }
    if (auto* v = JqCast<Events::HGL_EVENT_VQP_MEDIA_INSERTED>(event)) {
        if (v->Handled)
            return true;
        v->Handled = 1;
        Forward(v);
        return true;
    }
    if (auto* u = JqCast<Events::HGL_EVENT_VQP_UPDATE_REMIND>(event)) {
        if (u->Handled)
            return true;
        u->Handled = 1;
        Forward(u);
        return true;
    }
    if (auto* cm = JqCast<Events::USER_EVENT_CACHED_MESSAGE>(event)) {
        if (cm->Handled)
            return true;
        // A cached message obeys the same overlay rules as an acquisition, apart from bar type 33,
        // and has no offer count: it is marked at the first offer that passes.
        if (CheckHandle(cm)) {
            cm->Handled = 1;
            // The message goes to the class it was first meant for, kept in TargetClass.
            if (auto* m = JqCast<Structures::Message>(cm->Message))
                messages_->Dispatch(m, m->TargetClass);
        }
        return cm->Handled != 0;
    }
    return false;
}

} // namespace SkinBin
