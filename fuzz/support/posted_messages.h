// A stand-in for the GUI thread's event buffer that keeps what other threads post to it.
#pragma once

#include <directfb.h>

#include <cstring>
#include <vector>

#include "app/Frame/EventBridge.h"
#include "app/Frame/FrameState.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz_support {

// Posted messages in order (wake-ups of the loop are passed over); the buffer is the frame's GUI buffer while this object lives.
class PostedMessages {
public:
    PostedMessages() {
        std::memset(&buffer_, 0, sizeof buffer_);
        buffer_.priv = this;
        buffer_.PostEvent = [](IDirectFBEventBuffer* self, const DFBEvent* ev) -> DFBResult {
            auto* me = static_cast<PostedMessages*>(self->priv);
            if (ev->clazz == DFEC_USER && ev->user.type == qmv::kUserEventWakeUp && !ev->user.data)
                return DFB_OK; // the loop's wake-up: nothing to keep
            if (ev->clazz != DFEC_USER || ev->user.type != qmv::kUserEventMessage || !ev->user.data)
                Fail("a post that is no event message");
            me->messages_.push_back(static_cast<EventMessage*>(ev->user.data));
            return DFB_OK;
        };
        qmv::SetGuiBuffer(&buffer_);
    }
    ~PostedMessages() {
        qmv::SetGuiBuffer(nullptr);
        Clear();
    }
    PostedMessages(const PostedMessages&) = delete;
    PostedMessages& operator=(const PostedMessages&) = delete;

    const std::vector<EventMessage*>& Messages() const { return messages_; }
    void Clear() {
        for (EventMessage* m : messages_)
            qmv::FreeEventMessage(m);
        messages_.clear();
    }

private:
    IDirectFBEventBuffer buffer_;
    std::vector<EventMessage*> messages_;
};

} // namespace fuzz_support
