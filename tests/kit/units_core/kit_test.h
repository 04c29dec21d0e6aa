// Fixture of the class-library tests: the runtime fixture (panics throw, fake clock,
// audited marking, a final collection) plus loop passes, a root, and probe views that
// log what reaches them.
#pragma once

#include <string>
#include <vector>

#include "kit/runtime/jq.h"
#include "kit/units/Core/Event.h"
#include "kit/units/Core/Group.h"
#include "kit/units/Core/Root.h"
#include "tests/support/runtime_fixture.h"

namespace kit_test {

using runtime_test::Panic;

// Names of the probes an event or a focus change reached, in order.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A leaf view that logs events and focus changes and takes events when told to.
class ProbeView : public Core::View {
    JQ_CLASS(ProbeView, Core::View)
public:
    ProbeView(XObject* owner, intptr_t arg) : Core::View(owner, arg) {}
    XObject* HandleEvent(Core::Event*) override {
        Log().push_back(name);
        return takes ? this : nullptr;
    }
    void HandleFocus(bool focused) override { Log().push_back(name + (focused ? "+" : "-")); }
    XRect GetExtent() override { return extent; }
    std::string name;
    bool takes = false;
    XRect extent{};
};

// A group that logs the events offered to its own handler.
class ProbeGroup : public Core::Group {
    JQ_CLASS(ProbeGroup, Core::Group)
public:
    ProbeGroup(XObject* owner, intptr_t arg) : Core::Group(owner, arg) {}
    XObject* HandleEvent(Core::Event*) override {
        Log().push_back(name);
        return takes ? this : nullptr;
    }
    void HandleFocus(bool focused) override { Log().push_back(name + (focused ? "+" : "-")); }
    std::string name;
    bool takes = false;
};

// A root that logs the events it handles itself.
class ProbeRoot : public Core::Root {
    JQ_CLASS(ProbeRoot, Core::Root)
public:
    ProbeRoot(XObject* owner, intptr_t arg) : Core::Root(owner, arg) {}
    XObject* HandleEvent(Core::Event*) override {
        Log().push_back("root");
        return nullptr;
    }
};

class KitTest : public runtime_test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Log().clear();
    }

    // One pass of the GUI loop without drawing: timers, then signals.
    static void RunPass() {
        JqProcessTimers();
        JqProcessSignals();
    }

    // A locked root of 960 x 540 without a screen canvas.
    ProbeRoot* MakeRoot(int32_t w = 960, int32_t h = 540) {
        ProbeRoot* root = Lock(JqNew<ProbeRoot>());
        root->OnSetBounds(JqNewRect(0, 0, w, h));
        root->Update();
        return root;
    }
    static ProbeView* Probe(const char* name, bool takes = false) {
        auto* v = JqNew<ProbeView>();
        v->name = name;
        v->takes = takes;
        return v;
    }
    static ProbeGroup* PGroup(const char* name, bool takes = false) {
        auto* g = JqNew<ProbeGroup>();
        g->name = name;
        g->takes = takes;
        return g;
    }
    static Core::KeyEvent* Key(uint16_t code, bool down = true) {
        return JqNew<Core::KeyEvent>()->Initialize(code, down);
    }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> l;
        l.swap(Log());
        return l;
    }
};

// The children of a group, back to front.
inline std::vector<Core::View*> Children(Core::Group* g) {
    std::vector<Core::View*> out;
    for (Core::View* v = g->FirstChild(); v; v = v->NextSibling())
        out.push_back(v);
    return out;
}

inline std::vector<XRect> Areas(Core::Root* root) {
    std::vector<XRect> out;
    for (int32_t i = 0; i < root->AreaCount(); ++i)
        out.push_back(root->Area(i));
    return out;
}

} // namespace kit_test

// Shared probe classes; their records are defined once per suite (kit_test_classes.inc).
