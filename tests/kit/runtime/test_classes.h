// Small GUI classes for the runtime's tests.
#pragma once

#include "kit/runtime/jq.h"

namespace runtime_test {

// Holds two object references, a slot and a string; counts constructions and destructions.
class Node : public XObject {
    JQ_CLASS(Node, XObject)
public:
    Node(XObject* owner, intptr_t arg) : XObject(owner, arg), arg_(arg) { ++made; }
    ~Node() override { ++destroyed; }
    void ReInit() override {
        ++reinits;
        XObject::ReInit();
    }
    void Mark() override {
        JqMarkObject(left);
        JqMarkObject(right);
        JqMarkSlot(slot);
        XObject::Mark();
    }
    void Fire(XObject* sender) {
        ++fired;
        lastSender = sender;
    }
    void Other(XObject*) { ++other; }

    XObject* left{};
    XObject* right{};
    XSlot slot{};
    XStringField name{};
    intptr_t arg_{};
    int reinits{};
    int fired{};
    int other{};
    XObject* lastSender{};

    static inline int made = 0;
    static inline int destroyed = 0;
};

// Makes two nodes in its constructor.
class Maker : public Node {
    JQ_CLASS(Maker, Node)
public:
    Maker(XObject* owner, intptr_t arg) : Node(owner, arg) {
        left = JqNew<Node>();
        right = JqNew<Node>();
    }
};

// Holds an embedded node.
class Outer : public Node {
    JQ_CLASS(Outer, Node)
public:
    Outer(XObject* owner, intptr_t arg) : Node(owner, arg) {}
    void ReInit() override {
        Node::ReInit();
        inner.ReInit();
    }
    void Mark() override {
        JqMarkObject(&inner);
        Node::Mark();
    }
    Node inner{this, 0};
};

// A table of nodes marked as a whole, its length not a multiple of four.
class Table : public XObject {
    JQ_CLASS(Table, XObject)
public:
    Table(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    void Mark() override {
        JqMarkObjects(slots, kSlots);
        XObject::Mark();
    }
    static constexpr size_t kSlots = 11;
    Node* slots[kSlots] = {};
};

// Forgets to mark its field: the mark audit must catch it.
class Forgetful : public XObject {
    JQ_CLASS(Forgetful, XObject)
public:
    Forgetful(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    XObject* hidden{};
};

} // namespace runtime_test
