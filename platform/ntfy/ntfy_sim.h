// Test controls of the notification-queue stand-in.
#pragma once

#include <cstdint>
#include <vector>

namespace sim::ntfy {

struct Sent {
    int32_t key = 0;
    int32_t code = 0;
};

void Reset();
std::vector<Sent> SentMessages();
// Messages made and not yet freed.
int LiveMessages();
void FailConversion(bool fail);
void FailSend(bool fail);

} // namespace sim::ntfy
