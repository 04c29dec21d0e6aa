// GUI objects: the object header, class records, creation, class tests and casts, the list
// of live objects, auto objects and the re-initialisation after a language change.
//
// How a GUI class is written (copy this):
//
//   // Views/Caption.h
//   namespace Views {
//   class Caption : public Core::View {
//       JQ_CLASS(Caption, Core::View)
//   public:
//       // Constructed only by the runtime: JqNew<Views::Caption>() or an embedding owner.
//       Caption(XObject* owner, intptr_t arg) : Core::View(owner, arg) {
//           OnSetString(JqGetVariantOfString(&Strings::SID_OK)); // defaults through setters
//           bitmap_ = JqLoadResource<Resources::Bitmap>(&Bitmaps::Frame);
//           JqAttachObjObserver(JqSlot<&Caption::OnBitmapChanged>(this), bitmap_, 0);
//       }
//       ~Caption() override {}                     // only what this object holds; no other objects
//
//       void ReInit() override {                   // after a language change
//           View::ReInit();
//           OnSetString(JqGetVariantOfString(&Strings::SID_OK));
//       }
//       void Mark() override {                     // every object, slot and ref field
//           JqMarkObject(bitmap_);
//           JqMarkSlot(onChange_);
//           JqMarkObject(&blink_);                 // an embedded object by its address
//           View::Mark();
//       }
//       XString OnGetString() const { return string_; }
//       void OnSetString(XString s) {
//           if (JqCompString(s, string_) == 0) return;
//           string_ = s;                           // XStringField retains; the old one is released
//           JqPostSignal(JqSlot<&Caption::Refresh>(this));
//       }
//       void Refresh(XObject* sender);             // a slot method: void (XObject* sender)
//       void OnBitmapChanged(XObject* sender);
//
//   private:
//       XStringField string_{};
//       Resources::Bitmap* bitmap_{};
//       XSlot onChange_{};
//       Core::Timer blink_{this, 0};               // embedded: never in the object list
//   };
//   } // namespace Views
//
//   // Views/Caption.cpp
//   JQ_CLASS_TABLE(Views::Caption, "Views::Caption")
//
// JQ_CLASS leaves the class body in private access: start the members with public: as above.
// Slot methods are void M(XObject* sender); JqSlot<&C::M>(obj) and JqRef<&C::Get, &C::Set>(obj)
// make the comparable values (jqslot.h).
//
// Objects are made only by the runtime (JqNewObjectIndirect or JqNew<T>), zero-filled, listed
// in the object list and freed by the collector (jqgc.h); never new/delete them, never keep
// them in smart pointers, and give every field a default member initialiser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "kit/runtime/jqcore.h"

class XObject;

// The class record of one class, laid out like the system's class table. Records are
// compared by identity; one exists per class, defined by JQ_CLASS_TABLE.
struct XClass {
    const char* Name;                                             // "Unit::Class"; "XObject" for the root
    const XClass* Ancestor;                                       // null only for XObject
    const void* Variants;                                         // object-variant table: always null
    uint32_t Size;                                                // instance size in bytes
    XObject* (*Init)(void* memory, XObject* owner, intptr_t arg); // constructs in zeroed memory
    void (*ReInit)(XObject* obj);                                 // calls obj->ReInit()
    void (*Done)(XObject* obj);                                   // runs the destructor
    void (*Mark)(XObject* obj);                                   // calls obj->Mark()
    const void* End;                                              // always null
};

// The root of every GUI class. Only the runtime touches the header fields.
class XObject {
public:
    static const XClass JqClass; // "XObject"
    using JqSelf = XObject;

    XObject(XObject* owner, intptr_t arg);
    virtual ~XObject();
    XObject(const XObject&) = delete;
    XObject& operator=(const XObject&) = delete;

    // The record of the object's exact class (of the running level inside a destructor).
    virtual const XClass* JqGetClass() const { return &JqClass; }
    // Re-initialisation after a language change: reload language-dependent texts.
    virtual void ReInit() {}
    // Marks what the object refers to; overrides call their base last. The base marks the owner.
    virtual void Mark();

    // The object this one is embedded in, or null for an object made on its own.
    XObject* Owner() const { return owner_; }
    // The next (older) object in the object list; null for embedded objects.
    XObject* NextObject() const { return next_; }

    // Objects come from the runtime only.
    static void* operator new(size_t) = delete;
    static void* operator new[](size_t) = delete;

private:
    friend struct JqObjectAccess;
    XObject* owner_{};
    XObject* next_{};
    uint32_t markCycle_{};
};

// Internal access to the header for the runtime's own files.
struct JqObjectAccess {
    static XObject*& Next(XObject* o) { return o->next_; }
    static uint32_t& MarkCycle(XObject* o) { return o->markCycle_; }
};

// Declares the class record of Self inside its class body (Base is its direct base).
#define JQ_CLASS(Self, Base)                                                                                 \
public:                                                                                                      \
    using JqSelf = Self;                                                                                     \
    using JqBase = Base;                                                                                     \
    static const XClass JqClass;                                                                             \
    const XClass* JqGetClass() const override {                                                              \
        return &JqClass;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:

// Same, for a class whose record is exported to outside libraries under a C name
// (for example JQ_CLASS_EXPORTED(Root, Group, "__vmt_CoreRoot")).
#define JQ_CLASS_EXPORTED(Self, Base, CName)                                                                 \
public:                                                                                                      \
    using JqSelf = Self;                                                                                     \
    using JqBase = Base;                                                                                     \
    static const XClass JqClass __asm__(CName);                                                              \
    const XClass* JqGetClass() const override {                                                              \
        return &JqClass;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:

namespace jq_detail {
template <class T> XObject* InitThunk(void* memory, XObject* owner, intptr_t arg) {
    T* obj = ::new (memory) T(owner, arg);
    return obj;
}
template <class T> void ReInitThunk(XObject* obj) {
    static_cast<T*>(obj)->ReInit();
}
template <class T> void DoneThunk(XObject* obj) {
    static_cast<T*>(obj)->~T();
}
template <class T> void MarkThunk(XObject* obj) {
    static_cast<T*>(obj)->Mark();
}

// Every class record is also listed at start-up, so that the classes a program holds can be
// walked (JqRegisteredClasses): the record's definition names this entry, which lists it.
bool ListClass(const XClass* cls);
template <class T> struct Registration {
    static inline const bool Listed = ListClass(&T::JqClass);
};

template <class T> constexpr XClass MakeClass(const char* name, const bool* /*listed*/) {
    static_assert(std::is_same_v<typename T::JqSelf, T>, "the class body lacks JQ_CLASS(Self, Base)");
    static_assert(std::is_base_of_v<typename T::JqBase, T>, "JQ_CLASS names a base it does not derive from");
    static_assert(std::is_base_of_v<XObject, T>, "GUI classes derive from XObject");
    static_assert(alignof(T) <= alignof(std::max_align_t), "GUI objects use the heap's alignment");
    return XClass{name,          &T::JqBase::JqClass, nullptr,       uint32_t(sizeof(T)),
                  &InitThunk<T>, &ReInitThunk<T>,     &DoneThunk<T>, &MarkThunk<T>,
                  nullptr};
}
} // namespace jq_detail

// Defines the class record of a class declared with JQ_CLASS; once, at namespace scope,
// in the class's .cpp file: JQ_CLASS_TABLE(Core::Group, "Core::Group"). Naming the class through
// its own JqSelf lets a class share its unit's name (FactorySystem::FactorySystem).
#define JQ_CLASS_TABLE(Class, Name)                                                                          \
    constinit const XClass Class::JqClass =                                                                  \
        jq_detail::MakeClass<Class::JqSelf>(Name, &jq_detail::Registration<Class::JqSelf>::Listed);

// The class records linked into the program, in no particular order.
std::vector<const XClass*> JqRegisteredClasses();

// ---------------------------------------------------------------------------------------------
// Creation, class tests, the object list

// New object of the class, zero-filled and constructed with (null owner, arg), then linked
// at the head of the object list (so objects its constructor makes stand behind it).
// Panics "Invalid class (null)" or "Can not create an object. Out of memory".
XObject* JqNewObjectIndirect(const XClass* cls, intptr_t arg);

// Typed form: JqNew<Core::Group>() gives a Core::Group*.
template <class T> T* JqNew(intptr_t arg = 0) {
    return static_cast<T*>(JqNewObjectIndirect(&T::JqClass, arg));
}

// The object when its class is cls or derives from it, else null; null object gives null.
// A null class panics "Invalid class (null)".
XObject* JqCastObject(XObject* obj, const XClass* cls);
template <class T> T* JqCast(XObject* obj) {
    return static_cast<T*>(JqCastObject(obj, &T::JqClass));
}

// cls when it is base or derives from it, else null; null cls gives null, null base gives cls.
const XClass* JqCastClass(const XClass* cls, const XClass* base);

// The object's class record; null for null.
const XClass* JqClassOf(const XObject* obj);

// The head (newest) of the object list; walk it with XObject::NextObject().
XObject* JqGetObjects();

// Calls ReInit of every listed object, newest first. Objects made meanwhile are not visited.
void JqReconstructObjects();

// ---------------------------------------------------------------------------------------------
// Auto objects: per-class shared instances, made on first use and held weakly.

using XAutoInit = void (*)(XObject* obj);
struct XAutoObject;
// Style-variant pair; a list ends with a pair of mask 0 (which always matches).
struct XAutoObjectStyle {
    XStylesSet Mask;
    const XAutoObject* Descriptor; // null: keep the current one
};
// Descriptor of one auto object (a constant record named after it).
struct XAutoObject {
    const XAutoInit* Cell;          // holds the init procedure; the key
    int32_t One;                    // 1 in every descriptor; not read
    const XAutoObjectStyle* Styles; // style-variant list or null
};

// The shared instance, created with cls and the init procedure on first use.
// Panics "Recursive access to an auto object performing the initialization" when the init
// procedure asks for the same object, "Out of memory" when no entry can be made.
XObject* JqGetAutoObject(const XAutoObject* descriptor, const XClass* cls);
template <class T> T* JqGetAutoObject(const XAutoObject* descriptor) {
    return static_cast<T*>(JqGetAutoObject(descriptor, &T::JqClass));
}
