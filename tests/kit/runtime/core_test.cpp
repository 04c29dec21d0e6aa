// Value types, property references, panic and trace texts, and the C exports.
#include "tests/support/runtime_fixture.h"
#include "tests/kit/runtime/test_classes.h"

#include <cinttypes>
#include <cstdio>
#include <functional>

namespace runtime_test {
namespace {

TEST(ValueTypes, Rectangles) {
    // The axes are cut separately. X overlaps in 5..10 and is kept, while Y has 0..10 against
    // 20..30 and collapses to 0..0. A failed intersection is therefore not always all zeros, and
    // callers have to ask JqIsRectEmpty.
    EXPECT_EQ(JqIntersectRect({0, 0, 10, 10}, {5, 20, 15, 30}), (XRect{5, 0, 10, 0})) << "one axis survives";
    EXPECT_TRUE(JqIsRectEmpty(JqIntersectRect({0, 0, 10, 10}, {5, 20, 15, 30})));
    EXPECT_EQ(JqIntersectRect({0, 0, 10, 10}, {5, 5, 15, 15}), (XRect{5, 5, 10, 10}));
    // An empty operand adds nothing to a union. The first rectangle has no width (3 to 3), so its
    // bottom edge 9 does not stretch the result, which would otherwise be {1, 2, 3, 9}.
    EXPECT_EQ(JqUnionRect({3, 3, 3, 9}, {1, 2, 3, 4}), (XRect{1, 2, 3, 4}));
    EXPECT_EQ(JqUnionRect({0, 0, 2, 2}, {5, 5, 6, 6}), (XRect{0, 0, 6, 6}));
    // Unlike JqIntersectRect, this variant takes an empty first rectangle as no limit and returns
    // the other one whole.
    EXPECT_EQ(JqIntersectRect2({0, 0, 0, 0}, {1, 2, 3, 4}), (XRect{1, 2, 3, 4}));
    EXPECT_TRUE(JqIsPointInRect({0, 0, 5, 5}, {0, 4}));
    // The right and bottom edges lie outside the rectangle: with edges at 0 and 5, coordinate 4 is
    // the last one inside.
    EXPECT_FALSE(JqIsPointInRect({0, 0, 5, 5}, {5, 0}));
    EXPECT_FALSE(JqIsPointInRect({0, 0, 5, 5}, {0, 5}));
    EXPECT_EQ(JqGetRectCenter({0, 0, 5, 5}), (XPoint{2, 2}));
    // The centre rounds down, not towards zero: (-5 + 0) / 2 is -2.5 and gives -3, just as 2.5
    // above gives 2.
    EXPECT_EQ(JqGetRectCenter({-5, -5, 0, 0}), (XPoint{-3, -3}));
    EXPECT_EQ(JqInflateRect({0, 0, 4, 4}, {1, 2}), (XRect{-1, -2, 5, 6}));
    // Moving the origin keeps the size. The width 3 and height 4 put the far corner at 10 + 3 and
    // 20 + 4.
    EXPECT_EQ(JqSetRectOrigin({1, 1, 4, 5}, {10, 20}), (XRect{10, 20, 13, 24}));
    EXPECT_EQ(JqGetRectArea({1, 1, 4, 5}), 12);
    // The offset is subtracted: 1 - 3 is -2 and 1 - (-2) is 3.
    EXPECT_EQ(JqMovePointNeg({1, 1}, {3, -2}), (XPoint{-2, 3}));
}

TEST(ValueTypes, Colours) {
    const XColor red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    // The second colour is laid over the first by its own alpha. At 128 of 255, red keeps 255 *
    // 127 / 255 = 127, blue brings 128, and the opaque ground keeps the result opaque.
    EXPECT_EQ(JqBlendColor(red, blue), (XColor{127, 0, 128, 255}));
    const XColor c{10, 100, 200, 255};
    EXPECT_EQ(JqBlendColorInt(c, 255), c);
    EXPECT_EQ(JqBlendColorInt(c, 1000), c);
    // The factor is clamped to 0..255 before use, so 1000 acts as 255 and -1 as 0. Alpha is scaled
    // with the other channels, so factor 0 clears it too.
    EXPECT_EQ(JqBlendColorInt(c, -1), (XColor{0, 0, 0, 0}));
    // Each channel becomes value * 128 / 255 without the fraction: 200 gives 100.39, stored as
    // 100.
    EXPECT_EQ(JqBlendColorInt(c, 128), (XColor{5, 50, 100, 128}));
    EXPECT_EQ(JqBlendColorUInt(c, 9999), c);
    // Sums stop at 255 instead of wrapping (200 + 100 would wrap to 44), and the differences below
    // stop at 0. Alpha is treated like the colour channels.
    EXPECT_EQ(JqPlusColor({200, 1, 2, 3}, {100, 1, 2, 3}), (XColor{255, 2, 4, 6}));
    EXPECT_EQ(JqMinusColor({1, 5, 2, 3}, {2, 1, 2, 3}), (XColor{0, 4, 0, 0}));
    // All bits of the second set must be present in the first: 6 is binary 110, so 2 is contained,
    // but 3 is not because bit 0 is missing. An empty second set counts as not contained.
    EXPECT_TRUE(JqSetContains(6, 2));
    EXPECT_FALSE(JqSetContains(6, 0));
    EXPECT_FALSE(JqSetContains(6, 3));
}

// One property of each narrowed type.
class Props : public XObject {
    JQ_CLASS(Props, XObject)
public:
    Props(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    // The accessor signatures carry the property's exact type. JqRef takes these pairs as template
    // arguments, so a wide value given to a JqOnSet function has to be narrowed before it reaches
    // the field.
    int8_t OnGetI8() const { return i8; }
    void OnSetI8(int8_t v) { i8 = v; }
    bool OnGetB() const { return b; }
    void OnSetB(bool v) { b = v; }
    int16_t OnGetI16() const { return i16; }
    void OnSetI16(int16_t v) { i16 = v; }
    uint8_t OnGetU8() const { return u8; }
    void OnSetU8(uint8_t v) { u8 = v; }
    uint16_t OnGetU16() const { return u16; }
    void OnSetU16(uint16_t v) { u16 = v; }
    XRect OnGetRect() const { return rect; }
    void OnSetRect(XRect v) { rect = v; }
    int8_t i8{};
    bool b{};
    int16_t i16{};
    uint8_t u8{};
    uint16_t u16{};
    XRect rect{};
};
JQ_CLASS_TABLE(Props, "Test::Props")

using RefTest = RuntimeTest;

TEST_F(RefTest, SettersNarrowToThePropertyType) {
    Props* p = Lock(JqNew<Props>());
    const XRef i8 = JqRef<&Props::OnGetI8, &Props::OnSetI8>(p);
    const XRef b = JqRef<&Props::OnGetB, &Props::OnSetB>(p);
    const XRef i16 = JqRef<&Props::OnGetI16, &Props::OnSetI16>(p);
    const XRef u8 = JqRef<&Props::OnGetU8, &Props::OnSetU8>(p);
    const XRef u16 = JqRef<&Props::OnGetU16, &Props::OnSetU16>(p);
    // The low byte of 0x1FF is 0xFF, which reads back as -1 in a signed 8-bit property.
    JqOnSetInt8(i8, 0x1FF);
    EXPECT_EQ(JqOnGetInt8(i8), -1);
    // A plain C++ conversion to bool would make 0x100 true. Here the value is cut to its low byte
    // first, which is 0.
    JqOnSetBool(b, 0x100);
    EXPECT_FALSE(JqOnGetBool(b)) << "low 8 bits only";
    JqOnSetBool(b, 0x101);
    EXPECT_TRUE(JqOnGetBool(b));
    // Bit 16 is dropped and 0x8000 is left, the lowest signed 16-bit value.
    JqOnSetInt16(i16, 0x18000);
    EXPECT_EQ(JqOnGetInt16(i16), -32768);
    JqOnSetUInt8(u8, 0x1FE);
    EXPECT_EQ(JqOnGetUInt8(u8), 0xFE);
    JqOnSetUInt16(u16, 0x12345);
    EXPECT_EQ(JqOnGetUInt16(u16), 0x2345);
    const XRef rect = JqRef<&Props::OnGetRect, &Props::OnSetRect>(p);
    JqOnSetRect(rect, {1, 2, 3, 4});
    EXPECT_EQ(JqOnGetRect(rect), (XRect{1, 2, 3, 4}));

    EXPECT_EQ(JqOnGetInt32(JqNullRef), 0) << "a null reference reads zero";
    // There is no accessor to call behind the null reference, so the store must simply return.
    JqOnSetInt32(JqNullRef, 5);
    // True means that the references differ. The two share an object but not their accessors,
    // while a second reference built from the same object and accessors compares as false.
    EXPECT_TRUE(JqCompRef(i8, b));
    EXPECT_FALSE(JqCompRef(i8, JqRef<&Props::OnGetI8, &Props::OnSetI8>(p)));
}

// ---------------------------------------------------------------------------------------------
// Panic and trace

using TraceTest = RuntimeTest;

// Formats a pointer as the trace output does: upper-case digits, padded to two per byte of a
// pointer, so that null comes out as a full row of zeros.
std::string Hex(const void* p) {
    char buf[32];
    snprintf(buf, sizeof buf, "0x%0*" PRIXPTR, int(2 * sizeof(void*)), reinterpret_cast<uintptr_t>(p));
    return buf;
}

TEST_F(TraceTest, PanicPrintsItsTextWithEscapes) {
    // Characters outside printable ASCII become \x and four hex digits. The newline in the message
    // is escaped as well, so only the line breaks of the panic frame itself are real.
    EXPECT_PANIC(JqPanic(JqNewString(u"bad \u20ac\n")), "bad \\x20AC\\x000A");
    EXPECT_EQ(TakeOutput(), "\nPANIC: bad \\x20AC\\x000A\nSystem halted\n");
    // The byte is taken as the character code itself, so 0xE9 gives 00E9 and no UTF-8 decoding
    // takes place.
    EXPECT_PANIC(JqPanicAnsi("caf\xe9"), "caf\\x00E9");
}

TEST_F(TraceTest, FormatTable) {
    Node* n = Lock(JqNew<Node>());
    // The slot and the reference are captured by address in the table below, so they must outlive
    // the loop that runs it. The locked node keeps the printed address valid.
    const XSlot slot = JqSlot<&Node::Fire>(n);
    // Without a setter OnSet is null. The trace prints it as a zero address, whereas a null object
    // or slot is printed as the word null.
    const XRef ref = JqRef<&Node::Owner, nullptr>(n);
    // The calls are stored and run one by one in the loop, so that each output can be matched to
    // its row. Only values are printed, joined by a comma and a space: the literal text in "x=%u
    // y" does not appear.
    struct Case {
        std::function<void()> trace;
        std::string line;
    } cases[] = {
        {[] { JqTrace("%i%b", 5, 0); }, "trace: 5, false\n"},
        {[] { JqTrace("x=%u y", 4000000000u); }, "trace: 4000000000\n"},
        {[] { JqTrace("%i%u%i", INT32_MIN, 0u, -1); }, "trace: -2147483648, 0, -1\n"},
        {[] { JqTrace("%f", 1.5); }, "trace: 1.500000\n"},
        {[] { JqTrace("%c%c", int(u'A'), int(u'\u20ac')); }, "trace: 'A', 0x20AC\n"},
        {[] { JqTrace("%s%s", JqNewString(u"a\"\u00e9"), XString(nullptr)); },
         "trace: \"a\"\\x00E9\", \"\"\n"},
        {[] {
             // The channels are printed in field order, two hex digits each, with alpha last.
             JqTrace("%o", XColor{1, 2, 0xAB, 255});
         },
         "trace: #0102ABFF\n"},
        {[] {
             JqTrace("%p%r", XPoint{-1, 2}, XRect{1, 2, 3, 4});
         },
         "trace: <-1,2>, <1,2,3,4>\n"},
        {[] { JqTrace("%e%t%l%g", 3, 0x10u, 2u, 0xFFu); },
         "trace: enum:0x00000003, set:0x00000010, language:0x00000002, styles:0x000000FF\n"},
        {[&] { JqTrace("%*%*", n, static_cast<XObject*>(nullptr)); },
         "trace: (Test::Node)" + Hex(n) + ", null\n"},
        {[] { JqTrace("%$%$", &Node::JqClass, static_cast<const XClass*>(nullptr)); },
         "trace: Test::Node, null\n"},
        {[&] { JqTrace("%^", ref); }, "trace: ref:(Object:(Test::Node)" + Hex(n) +
                                          ",OnGet:" + Hex(reinterpret_cast<const void*>(ref.OnGet)) +
                                          ",OnSet:" + Hex(nullptr) + ")\n"},
        {[&] { JqTrace("%&%&", slot, JqNullSlot); },
         "trace: slot:(Object:(Test::Node)" + Hex(n) +
             ",SlotProc:" + Hex(reinterpret_cast<const void*>(slot.Method)) + "), null\n"},
        {[] { JqTrace("%0"); }, "trace: null\n"},
        {[] { JqTrace("%q%i", 7); }, "trace: , 7\n"}, // unknown letter: no value, but counts
        {[] { JqTrace("%i%", 7); }, "trace: 7\n"},
        {[] { JqTrace("%s%i", 7); }, "trace: ?, ?\n"}, // a value of the wrong type, then none
        {[] { JqTrace("%c%b", u'z', true); }, "trace: 'z', true\n"},
        {[] { JqTrace(""); }, "trace: \n"},
    };
    for (const Case& c : cases) {
        c.trace();
        // TakeOutput must also empty the captured text, or the next row would be compared with
        // this line in front of its own.
        EXPECT_EQ(TakeOutput(), c.line);
    }
}

// ---------------------------------------------------------------------------------------------
// The C exports forward to the runtime.

extern "C" {
// The assembler labels bind these declarations to the exported symbols, under C++ names that do
// not clash with the runtime's own. The linker does not compare types, so a changed export
// signature has to be repeated here by hand.
XString CNewStringAnsi(const char* text) __asm__("JqNewStringAnsi");
int32_t CGetStringLength(XString s) __asm__("JqGetStringLength");
int32_t CStringToAnsi(XString s, char* buffer, int32_t size, char substitute) __asm__("JqStringToAnsi");
void CRetainString(XString* var, XString s) __asm__("JqRetainString");
XObject* CNewObjectIndirect(const XClass* cls, intptr_t arg) __asm__("JqNewObjectIndirect");
XObject* CCastObject(XObject* obj, const XClass* cls) __asm__("JqCastObject");
void CLockObject(XObject* obj) __asm__("JqLockObject");
void CUnlockObject(XObject* obj) __asm__("JqUnlockObject");
void CReclaimMemory() __asm__("JqReclaimMemory");
XString CNewStringUtf8(const char* text) __asm__("JqNewStringUtf8");
int32_t CStringToUtf8(XString s, char* buffer, int32_t size) __asm__("JqStringToUtf8");
}

using ExportTest = RuntimeTest;

TEST_F(ExportTest, CNamesReachTheRuntime) {
    XObject* o = CNewObjectIndirect(&Node::JqClass, 3);
    EXPECT_EQ(CCastObject(o, &XObject::JqClass), o);
    // The lock and the retained string must come before the collection, which frees unlocked
    // objects and unretained heap strings.
    CLockObject(o);
    XString held = nullptr;
    CRetainString(&held, CNewStringAnsi("media"));
    CReclaimMemory();
    EXPECT_EQ(JqGetObjects(), o);
    EXPECT_EQ(CGetStringLength(held), 5);
    char buf[8];
    // The returned count includes the terminator: five characters and the zero byte.
    EXPECT_EQ(CStringToAnsi(held, buf, sizeof buf, '?'), 6);
    EXPECT_STREQ(buf, "media");
    XString name = CNewStringUtf8("Caf\xc3\xa9");
    // The length counts characters, not bytes: the two bytes C3 A9 decode to one. Converting back
    // gives five bytes and the terminator, hence 6 below.
    EXPECT_EQ(CGetStringLength(name), 4);
    EXPECT_EQ(CStringToUtf8(name, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "Caf\xc3\xa9");
    JqReleaseString(&held);
    CUnlockObject(o);
}

} // namespace
} // namespace runtime_test

namespace runtime_test {

// A class whose record outside libraries find under a C name (in a named namespace, as
// every GUI class is, so the name is global).
class Exported : public XObject {
    // The string is the linker symbol of the class record. The declaration of CExportedClass
    // repeats it, and the two must stay identical for the test to link.
    JQ_CLASS_EXPORTED(Exported, XObject, "__vmt_TestExported")
public:
    Exported(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
};
JQ_CLASS_TABLE(Exported, "Test::Exported")

namespace {

// What a C library sees under that name.
extern "C" const XClass CExportedClass __asm__("__vmt_TestExported");

TEST_F(ExportTest, ExportedClassRecordIsTheClassItself) {
    // Through volatile: the compiler takes two differently named objects to be distinct.
    const void* volatile seen = &CExportedClass;
    EXPECT_EQ(seen, static_cast<const void*>(&Exported::JqClass));
    // An equal address is not the whole check: the record seen under the C name must also create
    // an object that casts to the C++ class.
    XObject* o = Lock(JqNewObjectIndirect(static_cast<const XClass*>(seen), 0));
    EXPECT_EQ(JqCast<Exported>(o), o);
}

} // namespace
} // namespace runtime_test
