// Declarations of the page classes that are their row table and, optionally, what they add when
// they open.
#pragma once

#define TV_TABLE_PAGE(Class, Base)                                                                           \
    class Class : public Base {                                                                              \
        JQ_CLASS(Class, Base)                                                                                \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg);                                                                 \
    };

#define TV_OPENING_PAGE(Class, Base)                                                                         \
    class Class : public Base {                                                                              \
        JQ_CLASS(Class, Base)                                                                                \
    public:                                                                                                  \
        Class(XObject* owner, intptr_t arg);                                                                 \
        void Initialize(Primitives::KeyRoutingParameter* param) override;                                    \
    };
