/* The Core unit's C interface for outside libraries (the media library): the group call
 * entries and the exported class records. Call only while holding the GUI mutex. For C
 * code; C++ code of the set includes the Core headers instead. */
#ifndef KIT_UNITS_CORE_COREEXPORTS_H
#define KIT_UNITS_CORE_COREEXPORTS_H

#include "kit/runtime/jqexports.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The handling object, or null. */
XObject* CoreGroup__DispatchEvent(XObject* group, XObject* event);
XObject* CoreGroup__Broadcast(XObject* group, XObject* event);

extern const XClass __vmt_CoreEvent;
extern const XClass __vmt_CoreKeyEvent;
extern const XClass __vmt_CoreRoot;

#ifdef __cplusplus
}
#endif

#endif
