// A group that records every event dispatched to it, in order, and answers that it took it.
#pragma once

#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Core/Group.h"

#include <vector>

namespace frame_test {

class Recorder : public Core::Group {
    JQ_CLASS(Recorder, Core::Group)
public:
    Recorder(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    XObject* DispatchEvent(Core::Event* event) override {
        events.push_back(event);
        return this;
    }
    void Mark() override {
        for (Core::Event* e : events)
            JqMarkObject(e);
        Core::Group::Mark();
    }
    // The recorded events of class T, oldest first.
    template <class T> std::vector<T*> Of() const {
        std::vector<T*> out;
        for (Core::Event* e : events)
            if (T* t = JqCast<T>(e))
                out.push_back(t);
        return out;
    }

    std::vector<Core::Event*> events;
};

} // namespace frame_test
