// The Core call entries that outside libraries (the media library) call under their C
// names, while they hold the GUI mutex. Each forwards through the object's virtual method.
#include "kit/units/Core/Event.h"
#include "kit/units/Core/Group.h"

#define CORE_EXPORT(name) __asm__(#name) __attribute__((visibility("default"), used))

extern "C" {
XObject* CoreExportGroupDispatchEvent(Core::Group* group, Core::Event* event)
    CORE_EXPORT(CoreGroup__DispatchEvent);
XObject* CoreExportGroupBroadcast(Core::Group* group, Core::Event* event) CORE_EXPORT(CoreGroup__Broadcast);
}

XObject* CoreExportGroupDispatchEvent(Core::Group* group, Core::Event* event) {
    return group ? group->DispatchEvent(event) : nullptr;
}

XObject* CoreExportGroupBroadcast(Core::Group* group, Core::Event* event) {
    return group ? group->Broadcast(event) : nullptr;
}

// Referenced from Group.cpp, so that a program linking the class library's archive always
// carries these names for the outside libraries to find.
extern "C" const void* const CoreExportTable[] __attribute__((visibility("default"))) = {
    reinterpret_cast<const void*>(&CoreExportGroupDispatchEvent),
    reinterpret_cast<const void*>(&CoreExportGroupBroadcast),
};
