// The runtime functions that outside libraries call, under their C names (see jqexports.h).
// Each forwards to the C++ function of the same name.
#include "kit/runtime/jq.h"

// The asm label sets only the symbol: JqExportNewString is emitted as plain JqNewString, while the
// C++ function of that name keeps its mangled symbol, so both can exist in one program. "used"
// keeps a wrapper that nothing calls, and default visibility exports it even when the build hides
// symbols.
#define JQ_EXPORT(name) __asm__(#name) __attribute__((visibility("default"), used))

extern "C" {
// The labels belong on these declarations, ahead of the definitions. C symbols carry no parameter
// types, so the linker cannot notice a signature that differs from jqexports.h; change both
// together.
XObject* JqExportNewObjectIndirect(const XClass* cls, intptr_t arg) JQ_EXPORT(JqNewObjectIndirect);
XObject* JqExportCastObject(XObject* obj, const XClass* cls) JQ_EXPORT(JqCastObject);
void JqExportLockObject(XObject* obj) JQ_EXPORT(JqLockObject);
void JqExportUnlockObject(XObject* obj) JQ_EXPORT(JqUnlockObject);
void JqExportReclaimMemory() JQ_EXPORT(JqReclaimMemory);
// C callers see uint16_t here, which has the same 16-bit units as char16_t.
XString JqExportNewString(const char16_t* text) JQ_EXPORT(JqNewString);
XString JqExportNewStringAnsi(const char* text) JQ_EXPORT(JqNewStringAnsi);
void JqExportRetainString(XString* var, XString s) JQ_EXPORT(JqRetainString);
int32_t JqExportGetStringLength(XString s) JQ_EXPORT(JqGetStringLength);
int32_t JqExportStringToAnsi(XString s, char* buffer, int32_t size, char substitute)
    JQ_EXPORT(JqStringToAnsi);
XString JqExportNewStringUtf8(const char* text) JQ_EXPORT(JqNewStringUtf8);
int32_t JqExportStringToUtf8(XString s, char* buffer, int32_t size) JQ_EXPORT(JqStringToUtf8);
}

XObject* JqExportNewObjectIndirect(const XClass* cls, intptr_t arg) {
    // Not a recursion: C++ looks up the source name, which the label leaves alone, so this reaches
    // the runtime's function.
    return JqNewObjectIndirect(cls, arg);
}
XObject* JqExportCastObject(XObject* obj, const XClass* cls) {
    return JqCastObject(obj, cls);
}
void JqExportLockObject(XObject* obj) {
    // Outside callers share the 16 root slots with the GUI, so each lock needs its own unlock.
    JqLockObject(obj);
}
void JqExportUnlockObject(XObject* obj) {
    JqUnlockObject(obj);
}
void JqExportReclaimMemory() {
    // Collects at once, without asking JqCollectionDue; an object held only in a caller's variable
    // is freed unless it was locked first.
    JqReclaimMemory();
}
XString JqExportNewString(const char16_t* text) {
    return JqNewString(text);
}
XString JqExportNewStringAnsi(const char* text) {
    return JqNewStringAnsi(text);
}
void JqExportRetainString(XString* var, XString s) {
    JqRetainString(var, s);
}
int32_t JqExportGetStringLength(XString s) {
    return JqGetStringLength(s);
}
int32_t JqExportStringToAnsi(XString s, char* buffer, int32_t size, char substitute) {
    return JqStringToAnsi(s, buffer, size, substitute);
}
XString JqExportNewStringUtf8(const char* text) {
    return JqNewStringUtf8(text);
}
// A new export needs a labelled declaration, a wrapper like this one, a table entry below and a
// prototype in jqexports.h.
int32_t JqExportStringToUtf8(XString s, char* buffer, int32_t size) {
    return JqStringToUtf8(s, buffer, size);
}

// Referenced from jqobject.cpp, so that a program linking the runtime's archive always
// carries these names for the outside libraries to find.
extern "C" const void* const JqExportTable[] __attribute__((visibility("default"))) = {
    reinterpret_cast<const void*>(&JqExportNewObjectIndirect),
    reinterpret_cast<const void*>(&JqExportCastObject),
    reinterpret_cast<const void*>(&JqExportLockObject),
    reinterpret_cast<const void*>(&JqExportUnlockObject),
    reinterpret_cast<const void*>(&JqExportReclaimMemory),
    reinterpret_cast<const void*>(&JqExportNewString),
    reinterpret_cast<const void*>(&JqExportNewStringAnsi),
    reinterpret_cast<const void*>(&JqExportRetainString),
    reinterpret_cast<const void*>(&JqExportGetStringLength),
    reinterpret_cast<const void*>(&JqExportStringToAnsi),
    reinterpret_cast<const void*>(&JqExportNewStringUtf8),
    reinterpret_cast<const void*>(&JqExportStringToUtf8),
};
