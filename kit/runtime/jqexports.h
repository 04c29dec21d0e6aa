/* The GUI runtime's C interface for outside libraries (the media library). Call it only
 * while holding the GUI mutex. For C code: C++ code of the set includes jq.h instead. */
#ifndef KIT_RUNTIME_JQEXPORTS_H
#define KIT_RUNTIME_JQEXPORTS_H

#include <stdint.h>

#ifdef __cplusplus
#error "C++ code includes kit/runtime/jq.h"
#endif

typedef struct XObject XObject;
typedef struct XClass XClass;
typedef uint16_t* XString;

XObject* JqNewObjectIndirect(const XClass* cls, intptr_t arg);
XObject* JqCastObject(XObject* obj, const XClass* cls);
void JqLockObject(XObject* obj);
void JqUnlockObject(XObject* obj);
void JqReclaimMemory(void);
XString JqNewString(const uint16_t* text);
XString JqNewStringAnsi(const char* text);
void JqRetainString(XString* var, XString s);
int32_t JqGetStringLength(XString s);
int32_t JqStringToAnsi(XString s, char* buffer, int32_t size, char substitute);

#endif
