// The demultiplexer on the driver-layer stand-in without the rest of the library: an
// instance without tasks, whose notices a test hands to the section processing itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/nexus/nexus_message.h"
#include "platform/nexus/sim.h"
#include "src/KEST/AAL/aal.h"
#include "src/KEST/kest_dmx.h"
#include "src/KEST/kest_dmx_internal.h"

namespace dmx_test {

struct Delivery {
    DmxTidFilter filter;
    size_t length;
    std::vector<uint8_t> bytes;
    uintptr_t user;
};

// A section of the given total length (at least 3) and table id; byte 5 carries the version.
inline std::vector<uint8_t> Section(uint8_t tableId, size_t total, uint8_t version = 0) {
    std::vector<uint8_t> s(total, 0xA5);
    const size_t field = total - 3;
    s[0] = tableId;
    s[1] = static_cast<uint8_t>(0xB0 | ((field >> 8) & 0x0F));
    s[2] = static_cast<uint8_t>(field & 0xFF);
    if (total > 5)
        s[5] = static_cast<uint8_t>(0xC1 | (version << 1));
    return s;
}

class DmxTest : public ::testing::Test {
protected:
    static constexpr uint32_t kInstance = 2;

    void SetUp() override {
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Manual);
        Current() = this;
        component_fe.open(&component_fe); // the section filters route their band through the tuner
        ASSERT_EQ(DMX_Initialize(kInstance, &handle_, 2, 2, 2, 0), KEST_SUCCESS);
    }
    void TearDown() override {
        EXPECT_EQ(DMX_Terminate(handle_), KEST_SUCCESS);
        component_fe.close(&component_fe);
        Current() = nullptr;
        sim::Reset();
        sim::SetDelivery(sim::Delivery::Thread);
    }

    DmxTidFilter Open(uint16_t pid, uint8_t tableId, uintptr_t user = 0, uint32_t bank = 0,
                      uint32_t bufferSize = 8192) {
        DmxTidFilter f = 0;
        const DMX_TID_OPTIONS options{bufferSize, 0, 0};
        EXPECT_EQ(DMX_OpenTidFilterEx(handle_, bank, pid, tableId, &options, &f), KEST_SUCCESS);
        EXPECT_EQ(DMX_RegisterCallback(handle_, f, Record, user), KEST_SUCCESS);
        return f;
    }
    DmxTidFilter OpenStarted(uint16_t pid, uint8_t tableId, uintptr_t user = 0) {
        DmxTidFilter f = Open(pid, tableId, user);
        EXPECT_EQ(DMX_StartTidFilter(handle_, f), KEST_SUCCESS);
        return f;
    }

    // The filter's section filter entry, and the notice its driver filter would give now.
    const dmx::SectionFilter& SectionOf(DmxTidFilter f) const {
        const uint32_t bank = (f >> 25) & 1, index = (f >> 19) & 0x3F;
        const dmx::Bank& b = gpDMX->instance[kInstance].bank[bank];
        return b.section[b.tid[index].sectionIndex];
    }
    NEXUS_MessageHandle MessageOf(DmxTidFilter f) const {
        return reinterpret_cast<NEXUS_MessageHandle>(SectionOf(f).message);
    }
    dmx::SectionMessage Notice(DmxTidFilter f) const {
        const uint32_t bank = (f >> 25) & 1, index = (f >> 19) & 0x3F;
        const dmx::Bank& b = gpDMX->instance[kInstance].bank[bank];
        const uint8_t s = b.tid[index].sectionIndex;
        return {dmx::ContextWord(kInstance, bank, s, b.section[s].tag), b.section[s].message, {}};
    }
    size_t Process(const dmx::SectionMessage& notice) {
        return dmx::ProcessSectionMessage(kInstance, notice, buffer_.data());
    }
    std::vector<size_t> Lengths() const {
        std::vector<size_t> out;
        for (const Delivery& d : deliveries_)
            out.push_back(d.length);
        return out;
    }

    static DmxTest*& Current() {
        static DmxTest* t = nullptr;
        return t;
    }
    static void Record(uint32_t, DmxTidFilter filter, const DMX_SECTION_DELIVERY* d) {
        DmxTest* t = Current();
        t->deliveries_.push_back(
            Delivery{filter, d->length, std::vector<uint8_t>(d->section, d->section + d->length), d->user});
        if (t->onDelivery_)
            t->onDelivery_(filter);
    }

    uint32_t handle_ = 0;
    std::vector<Delivery> deliveries_;
    std::function<void(DmxTidFilter)> onDelivery_;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(4096);
};

} // namespace dmx_test
