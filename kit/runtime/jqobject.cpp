// Object creation, class tests, the object list, auto objects and the language switch.
#include "kit/runtime/jqobject.h"

#include <cstring>

#include "kit/runtime/jqgc.h"
#include "kit/runtime/jqinternal.h"
#include "kit/runtime/jqstring.h"

// The C exports live in jqexports.cpp; this reference links them into every program.
extern "C" const void* const JqExportTable[];
[[gnu::used]] static const void* const* const g_keepExports = JqExportTable;

constinit const XClass XObject::JqClass{"XObject",
                                        nullptr,
                                        nullptr,
                                        uint32_t(sizeof(XObject)),
                                        &jq_detail::InitThunk<XObject>,
                                        &jq_detail::ReInitThunk<XObject>,
                                        &jq_detail::DoneThunk<XObject>,
                                        &jq_detail::MarkThunk<XObject>,
                                        nullptr};

XObject::XObject(XObject* owner, intptr_t) : owner_(owner) {}

XObject::~XObject() = default;

// A reachable embedded object keeps the object around it alive.
void XObject::Mark() {
    JqMarkObject(owner_);
}

namespace {

XObject* g_objects = nullptr;

struct AutoEntry {
    AutoEntry* next;
    const XAutoInit* key;
    XObject* object;
};
AutoEntry* g_autoObjects = nullptr;

XLangId g_lang = 0;
XStylesSet g_styles = 0;

// The descriptor the current styles select; its cell is the entry's key.
const XAutoObject* SelectDescriptor(const XAutoObject* d) {
    // Bounded, so a style list that leads back to itself cannot hang the GUI thread.
    for (int depth = 0; d->Styles && depth < 64; ++depth) {
        const XAutoObjectStyle* s = d->Styles;
        while (s->Mask != 0 && (s->Mask & g_styles) == 0)
            ++s;
        if (!s->Descriptor)
            break;
        d = s->Descriptor;
    }
    return d;
}

} // namespace

XObject*& jq_internal::Objects() {
    return g_objects;
}

XObject* JqNewObjectIndirect(const XClass* cls, intptr_t arg) {
    if (!cls)
        JqPanicAnsi("Invalid class (null)");
    void* memory = JqAlloc(cls->Size);
    if (!memory)
        JqPanicAnsi("Can not create an object. Out of memory");
    memset(memory, 0, cls->Size);
    // Keeps the zero fill even where the optimiser could see the constructor that follows.
    __asm__ __volatile__("" : : "r"(memory) : "memory");
    XObject* obj = nullptr;
    jq_internal::BeginConstruction();
    try {
        obj = cls->Init(memory, nullptr, arg);
    } catch (...) {
        // Only a test's panic handler gets here.
        jq_internal::EndConstruction();
        JqFree(memory);
        throw;
    }
    jq_internal::EndConstruction();
    // Linked after construction: objects the constructor made stand behind it.
    JqObjectAccess::Next(obj) = g_objects;
    g_objects = obj;
    jq_internal::NoteCreation(cls->Size);
    jq_internal::StressAfterCreation();
    return obj;
}

XObject* JqCastObject(XObject* obj, const XClass* cls) {
    if (!obj)
        return nullptr;
    if (!cls)
        JqPanicAnsi("Invalid class (null)");
    return JqCastClass(obj->JqGetClass(), cls) ? obj : nullptr;
}

const XClass* JqCastClass(const XClass* cls, const XClass* base) {
    if (!base)
        return cls;
    for (const XClass* c = cls; c; c = c->Ancestor)
        if (c == base)
            return cls;
    return nullptr;
}

const XClass* JqClassOf(const XObject* obj) {
    return obj ? obj->JqGetClass() : nullptr;
}

XObject* JqGetObjects() {
    return g_objects;
}

void JqReconstructObjects() {
    // Objects made by a ReInit go in front of this head and are not visited in this call.
    for (XObject* o = g_objects; o; o = o->NextObject())
        o->JqGetClass()->ReInit(o);
}

XObject* JqGetAutoObject(const XAutoObject* descriptor, const XClass* cls) {
    if (!descriptor)
        return nullptr;
    const XAutoInit* key = SelectDescriptor(descriptor)->Cell;

    AutoEntry* entry = nullptr;
    for (AutoEntry** link = &g_autoObjects; *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            entry = *link;
            *link = entry->next;
            break;
        }
    }
    if (entry && !entry->object) {
        // Put it back so the list stays whole for whoever catches the panic.
        entry->next = g_autoObjects;
        g_autoObjects = entry;
        JqPanicAnsi("Recursive access to an auto object performing the initialization");
    }
    if (!entry) {
        entry = static_cast<AutoEntry*>(JqAlloc(sizeof(AutoEntry)));
        if (!entry)
            JqPanicAnsi("Out of memory");
        *entry = {nullptr, key, nullptr};
    }
    entry->next = g_autoObjects;
    g_autoObjects = entry;
    if (entry->object)
        return entry->object;

    XObject* obj = JqNewObjectIndirect(cls, 0);
    if (key && *key)
        (*key)(obj);
    entry->object = obj;
    return obj;
}

void jq_internal::DisposeAutoObjects(uint32_t cycle) {
    for (AutoEntry** link = &g_autoObjects; *link;) {
        AutoEntry* e = *link;
        if (e->object && JqObjectAccess::MarkCycle(e->object) != cycle) {
            *link = e->next;
            JqFree(e);
        } else {
            link = &e->next;
        }
    }
}

XLangId JqGetLanguage() {
    return g_lang;
}
XStylesSet JqGetStyles() {
    return g_styles;
}

void JqSetLanguage(XLangId lang) {
    if (lang == g_lang)
        return;
    g_lang = lang;
    JqReconstructObjects();
}

void JqSetStyles(XStylesSet styles) {
    g_styles = styles;
}

namespace {
std::vector<const XClass*>& ListedClasses() {
    static std::vector<const XClass*> classes; // filled before main, read after
    return classes;
}
} // namespace

bool jq_detail::ListClass(const XClass* cls) {
    ListedClasses().push_back(cls);
    return true;
}

std::vector<const XClass*> JqRegisteredClasses() { return ListedClasses(); }
