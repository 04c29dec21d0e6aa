// Option helpers: slider ranges and the picture-change marks of the picture menus.
#include "app/OptionDatabase/OptionDatabase.h"
#include "app/SkinBin/Wrapper.h"
#include "platform/hgl/hgl_world.h"

#include <algorithm>
#include <iterator>

namespace SkinBin {

namespace {

// Both ends of an id span are inclusive, and the maximum stands before the minimum in a row. A
// single option has first equal to last.
struct Range {
    uint32_t first, last;
    int32_t maximum, minimum;
};

// GetAdjustBarRange takes the first row that holds the id, so a new row must not overlap an older
// one. Ids in a gap keep the default: 0x01000005 gives -50 to 50, while 0x01000007 is in no row
// and gives 0 to 100.
constexpr Range kRanges[] = {
    {0x01000003, 0x01000006, 50, -50}, {0x0100000A, 0x0100000F, 15, -15}, {0x01000011, 0x01000011, 10, 0},
    {0x01000016, 0x01000016, 10, -10}, {0x01000018, 0x01000018, 5, -5},   {0x01000019, 0x01000019, 15, -15},
    {0x0100001B, 0x0100001C, 10, 1},   {0x02000001, 0x02000003, 50, -50}, {0x02000011, 0x02000011, 3, -3},
    {0x81000001, 0x81000001, 50, -50}, {0x81000007, 0x81000007, 5, -5},   {0x81000013, 0x81000013, 10, 0},
    {0x81000014, 0x81000014, 5, -5},   {0x81000015, 0x81000015, 100, 10}, {0x81000016, 0x81000018, 50, -50},
    {0x81000019, 0x81000019, 5, 1},    {0x8100001A, 0x8100001A, 15, -15}, {0x8100001D, 0x8100001D, 2, -2},
    {0x83000015, 0x83000016, 50, -50}, {0x83000017, 0x83000018, 0, -100}, {0x84000013, 0x84000013, 5, 1},
    {0x87000000, 0x87000011, 15, -15}, {0x87000012, 0x8700001B, 255, 0},
};

struct Group {
    uint32_t first, last;
    const char* name;
};

// Rows go by id span, so one group needs several: 0x01000004 and 0x01000005 are ExpertPicture
// although their neighbours 0x01000003 and 0x01000006 are CommonPicture. A name used here must
// also be accepted by KnownGroup, or SetOptionChange drops the mark.
constexpr Group kGroups[] = {
    {0x01000001, 0x01000003, "CommonPicture"},   {0x01000006, 0x01000006, "CommonPicture"},
    {0x81000000, 0x81000001, "CommonPicture"},   {0x01000004, 0x01000005, "ExpertPicture"},
    {0x0100000A, 0x0100000F, "ExpertPicture"},   {0x01000008, 0x01000008, "AdvancedPicture"},
    {0x01000010, 0x01000013, "AdvancedPicture"}, {0x81000002, 0x81000002, "AdvancedPicture"},
    {0x81000005, 0x81000009, "AdvancedPicture"}, {0x8100000D, 0x8100000F, "AdvancedPicture"},
    {0x81000013, 0x81000014, "AdvancedPicture"}, {0x81000019, 0x8100001A, "AdvancedPicture"},
    {0x8100001D, 0x8100001F, "AdvancedPicture"}, {0x87000000, 0x87000011, "AdvancedPicture"},
};

XString A(const char* ascii) {
    return JqNewStringAnsi(ascii);
}

// Limits the store keys built from a group name to three; with another name no mark is read or
// written.
bool KnownGroup(XString group) {
    return JqCompString(group, A("CommonPicture")) == 0 || JqCompString(group, A("AdvancedPicture")) == 0 ||
           JqCompString(group, A("ExpertPicture")) == 0;
}

} // namespace

void Wrapper::GetAdjustBarRange(int32_t optionId, XRef maximum, XRef minimum, XRef step) {
    const uint32_t id = uint32_t(optionId);
    int32_t hi = 100, lo = 0;
    if (id == 0x01000015) {
        // A PC signal at 75 Hz (format word 13) has less room to move.
        if (GetSourceType(GetCurrentSource(0)) == Constants::HGL_SOURCE_TYPE_AV_VGA) {
            const bool at75 = GetVideoContentInfo(0)->FrameRateIndex == 13;
            hi = at75 ? 8 : 10;
            // The bar stays symmetric about zero on this input: -8 to 8 at 75 Hz, otherwise -10 to
            // 10.
            lo = -hi;
        } else {
            hi = 10;
            lo = -5;
        }
    } else if (id == 0x83000000) {
        const bool cable = AntCableIn == 1;
        hi = cable ? 135 : 69;
        lo = cable ? 1 : 2;
    } else {
        for (const Range& r : kRanges)
            if (id >= r.first && id <= r.last) {
                hi = r.maximum;
                lo = r.minimum;
                break;
            }
    }
    // Each output is optional: a reference without an object is skipped.
    if (maximum.Object)
        JqOnSet<int32_t>(maximum, hi);
    if (minimum.Object)
        JqOnSet<int32_t>(minimum, lo);
    if (step.Object)
        JqOnSet<int32_t>(step, FactoryModeM() ? 4 : 1);
}

// One stored integer per group holds a bit for each video preset, so a group can be changed in one
// preset and untouched in another. The bit is that of the preset in use at the call.
void Wrapper::SetOptionChange(XString group, bool changed) {
    if (!store_ || !KnownGroup(group))
        return;
    XString key = JqConcatString(A("ResetMark_"), group);
    const int32_t mark = store_->GetInteger(key);
    const int32_t bit = OnGetVideoPreset();
    // Clearing a bit that is not set ends here without a store write; setting one writes even when
    // it is already set.
    if (!changed && !IsBitSet(mark, bit))
        return;
    store_->PutInteger(key, SetBit(mark, bit, changed));
}

bool Wrapper::IsOptionChanged(XString group) {
    if (!store_ || !KnownGroup(group))
        return false;
    return IsBitSet(store_->GetInteger(JqConcatString(A("ResetMark_"), group)), OnGetVideoPreset());
}

// The spans do not overlap, so the search can end at the first hit. An id outside them marks
// nothing but is still tested against the ambient-light inputs. Without a store neither step runs.
void Wrapper::MarkOptionChange(int32_t optionId) {
    if (!store_)
        return;
    const uint32_t id = uint32_t(optionId);
    for (const Group& g : kGroups)
        if (id >= g.first && id <= g.last) {
            SetOptionChange(A(g.name), true);
            break;
        }
    // Settings the ambient-light adjustment works from: its next step starts from them again.
    static constexpr uint32_t kLumisenseInputs[] = {0x01000001, 0x81000001, 0x01000011, 0x81000007,
                                                    0x01000004, 0x01000005, 0x01000006, 0x01000012,
                                                    0x8100001D, 0x81000019};
    if (std::find(std::begin(kLumisenseInputs), std::end(kLumisenseInputs), id) != std::end(kLumisenseInputs))
        ForceApplyLumisense();
}

} // namespace SkinBin

namespace SkinBin {

// An unknown id changes nothing. Initialize comes before WriteIndex and gets the same wrapper, so
// keep that order.
void Wrapper::SetRefValueFromIndex(int32_t optionId, int32_t index) {
    OptionDatabase::OptionDataClass* option = OptionDatabase::FindOption(optionId);
    if (!option)
        return;
    option->Initialize(this);
    OptionDatabase::WriteIndex(option, index, this);
}

} // namespace SkinBin
