// Slots (an object with one of its methods), signals fired at once, later in this loop pass
// or in the next pass, observers, and property references (an object with a getter and a
// setter). Slots and references are plain comparable values; no std::function.
#pragma once

#include <cstdint>
#include <type_traits>

#include "kit/runtime/jqcore.h"

class XObject;

// ---------------------------------------------------------------------------------------------
// Slots

// A slot method is called as method(object, sender).
using XSlotProc = void (*)(XObject* obj, XObject* sender);

struct XSlot {
    XObject* Object{};
    XSlotProc Method{};
    friend bool operator==(const XSlot&, const XSlot&) = default;
};

inline constexpr XSlot JqNullSlot{};

namespace jq_detail {
template <class M> struct Member;
template <class C, class R, class... A> struct Member<R (C::*)(A...)> {
    using Class = C;
    using Ret = R;
};
template <class C, class R, class... A> struct Member<R (C::*)(A...) const> {
    using Class = C;
    using Ret = R;
};
template <class M> struct SetterArg;
template <class C, class V> struct SetterArg<void (C::*)(V)> {
    using Class = C;
    using Arg = std::remove_cvref_t<V>;
};

template <auto M> void SlotThunk(XObject* obj, XObject* sender) {
    using C = typename Member<decltype(M)>::Class;
    (static_cast<C*>(obj)->*M)(sender);
}
} // namespace jq_detail

// The slot {obj, method} from a member function void C::M(XObject* sender):
// JqSlot<&Form::OnTimeout>(this). The same member always gives the same method pointer.
template <auto M> XSlot JqSlot(typename jq_detail::Member<decltype(M)>::Class* obj) {
    return XSlot{obj, &jq_detail::SlotThunk<M>};
}

XSlot JqNewSlot(XObject* obj, XSlotProc method);
bool JqCompSlot(const XSlot& a, const XSlot& b); // true when object or method differs

// Calls the slot at once with the sender; nothing when its object is null.
void JqSignal(const XSlot& slot, XObject* sender);
// Queues the slot for this pass's delivery (once per slot; a re-post moves it to the tail).
// Posting the slot being delivered prints "'postsignal' is failed. The signal is just delivered\n".
void JqPostSignal(const XSlot& slot);
// Queues the slot for the next pass's delivery.
void JqIdleSignal(const XSlot& slot);
// Delivers the posted queue (sender null), including slots posted meanwhile; then the idle
// queue becomes the posted queue. True when the posted queue was not empty at the call.
bool JqProcessSignals();
bool JqAnyPendingSignals(); // either queue not empty
bool JqAnyPostedSignals();  // the posted queue not empty (loop wait)
void JqDiscardSignals();    // drops both queues undelivered
void JqMarkSignals();       // marks every queued slot's object

// ---------------------------------------------------------------------------------------------
// Property references

// A type-erased getter T(*)(XObject*) or setter void(*)(XObject*, T).
using XRefProc = void (*)();

struct XRef {
    XObject* Object{};
    XRefProc OnGet{};
    XRefProc OnSet{};
    friend bool operator==(const XRef&, const XRef&) = default;
};

inline constexpr XRef JqNullRef{};

namespace jq_detail {
template <auto G> auto GetThunk(XObject* obj) {
    using C = typename Member<decltype(G)>::Class;
    return (static_cast<C*>(obj)->*G)();
}
template <auto S, class V> void SetThunk(XObject* obj, V value) {
    using C = typename SetterArg<decltype(S)>::Class;
    (static_cast<C*>(obj)->*S)(value);
}
} // namespace jq_detail

// Reference to the property of obj with getter G and setter S (S may be nullptr for a
// read-only property): JqRef<&Wrapper::OnGetVolume, &Wrapper::OnSetVolume>(w).
template <auto G, auto S> XRef JqRef(typename jq_detail::Member<decltype(G)>::Class* obj) {
    using T = std::remove_cvref_t<typename jq_detail::Member<decltype(G)>::Ret>;
    XRef r{obj, reinterpret_cast<XRefProc>(&jq_detail::GetThunk<G>), nullptr};
    if constexpr (!std::is_null_pointer_v<decltype(S)>) {
        static_assert(std::is_same_v<T, typename jq_detail::SetterArg<decltype(S)>::Arg>,
                      "getter and setter of a property reference take the same type");
        r.OnSet = reinterpret_cast<XRefProc>(&jq_detail::SetThunk<S, T>);
    }
    return r;
}

XRef JqNewRef(XObject* obj, XRefProc onGet, XRefProc onSet);
bool JqCompRef(const XRef& a, const XRef& b); // true when any of the three differs

// Reads the property; T must be the property's type. Null object or getter gives T{}.
template <class T> T JqOnGet(const XRef& ref) {
    if (!ref.Object || !ref.OnGet)
        return T{};
    return reinterpret_cast<T (*)(XObject*)>(ref.OnGet)(ref.Object);
}
// Writes the property; T must be the property's type. Null object or setter does nothing.
template <class T> void JqOnSet(const XRef& ref, std::type_identity_t<T> value) {
    if (!ref.Object || !ref.OnSet)
        return;
    reinterpret_cast<void (*)(XObject*, T)>(ref.OnSet)(ref.Object, value);
}

// The getters and setters by type name. A setter's argument is narrowed to the property's
// type (Int8/Bool low 8 bits sign-extended, Int16 low 16 sign-extended, UInt8 low 8 bits,
// UInt16/Char/Enum low 16 bits; the others unchanged): JqOnGetInt32, JqOnSetRect, ...
#define JQ_REF_ACCESSORS(Name, Type, Arg, Narrow)                                                            \
    inline Type JqOnGet##Name(const XRef& r) {                                                               \
        return JqOnGet<Type>(r);                                                                             \
    }                                                                                                        \
    inline void JqOnSet##Name(const XRef& r, Arg v) {                                                        \
        JqOnSet<Type>(r, static_cast<Type>(Narrow(v)));                                                      \
    }

JQ_REF_ACCESSORS(Int8, int8_t, int32_t, int8_t)
JQ_REF_ACCESSORS(Bool, bool, int32_t, int8_t)
JQ_REF_ACCESSORS(Int16, int16_t, int32_t, int16_t)
JQ_REF_ACCESSORS(UInt8, uint8_t, uint32_t, uint8_t)
JQ_REF_ACCESSORS(UInt16, uint16_t, uint32_t, uint16_t)
JQ_REF_ACCESSORS(Char, char16_t, uint32_t, char16_t)
JQ_REF_ACCESSORS(Enum, XEnum, uint32_t, XEnum)
JQ_REF_ACCESSORS(Int32, int32_t, int32_t, int32_t)
JQ_REF_ACCESSORS(UInt32, uint32_t, uint32_t, uint32_t)
JQ_REF_ACCESSORS(Set, XSet, XSet, XSet)
JQ_REF_ACCESSORS(LangId, XLangId, XLangId, XLangId)
JQ_REF_ACCESSORS(StylesSet, XStylesSet, XStylesSet, XStylesSet)
JQ_REF_ACCESSORS(String, XString, XString, XString)
JQ_REF_ACCESSORS(Object, XObject*, XObject*, )
JQ_REF_ACCESSORS(Class, const XClass*, const XClass*, )
JQ_REF_ACCESSORS(Float, double, double, double)
JQ_REF_ACCESSORS(Point, XPoint, XPoint, )
JQ_REF_ACCESSORS(Rect, XRect, XRect, )
JQ_REF_ACCESSORS(Color, XColor, XColor, )
JQ_REF_ACCESSORS(Slot, XSlot, XSlot, )
#undef JQ_REF_ACCESSORS

// ---------------------------------------------------------------------------------------------
// Observers: weak on both sides; a notification posts the matching slots (JqPostSignal).
// Attach returns false when a required object is null or the same observer exists;
// detach removes the first identical observer and returns false when there is none.

bool JqAttachObserver(const XSlot& slot, uint32_t id); // global
bool JqDetachObserver(const XSlot& slot, uint32_t id);
void JqNotifyObservers(uint32_t id);
bool JqAttachObjObserver(const XSlot& slot, XObject* obj, uint32_t id); // of one object
bool JqDetachObjObserver(const XSlot& slot, XObject* obj, uint32_t id);
void JqNotifyObjObservers(XObject* obj, uint32_t id);
bool JqAttachRefObserver(const XSlot& slot, const XRef& ref, uint32_t id); // of one property
bool JqDetachRefObserver(const XSlot& slot, const XRef& ref, uint32_t id);
void JqNotifyRefObservers(const XRef& ref, uint32_t id);

// Collector: removes every observer whose slot object, or observed object, was not marked
// in the cycle.
void JqDisposeObservers(uint32_t cycle);
