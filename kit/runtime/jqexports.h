/* The GUI runtime's C interface for outside libraries (the media library). Call it only
 * while holding the GUI mutex. For C code, and for an outside library written in C++ that
 * defines JQ_OUTSIDE_LIBRARY; C++ code of the set includes jq.h instead. */
#ifndef KIT_RUNTIME_JQEXPORTS_H
#define KIT_RUNTIME_JQEXPORTS_H

#include <stdint.h>

#if defined(__cplusplus) && !defined(JQ_OUTSIDE_LIBRARY)
#error "C++ code includes kit/runtime/jq.h"
#endif

#ifdef __cplusplus
extern "C" {
typedef char16_t* XString; /* the same 16-bit units */
#else
typedef uint16_t* XString;
#endif
typedef struct XObject XObject;
typedef struct XClass XClass;

XObject* JqNewObjectIndirect(const XClass* cls, intptr_t arg);
XObject* JqCastObject(XObject* obj, const XClass* cls);
void JqLockObject(XObject* obj);
void JqUnlockObject(XObject* obj);
void JqReclaimMemory(void);
#ifdef __cplusplus
XString JqNewString(const char16_t* text);
#else
XString JqNewString(const uint16_t* text);
#endif
XString JqNewStringAnsi(const char* text);
void JqRetainString(XString* var, XString s);
int32_t JqGetStringLength(XString s);
int32_t JqStringToAnsi(XString s, char* buffer, int32_t size, char substitute);
/* Outside text is UTF-8: names and metadata in, paths out (see jqstring.h). */
XString JqNewStringUtf8(const char* text);
int32_t JqStringToUtf8(XString s, char* buffer, int32_t size);

#ifdef __cplusplus
}
#endif

#endif
