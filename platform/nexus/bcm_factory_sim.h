// Test and simulator controls of the board's factory helpers. The board's shell never runs
// anything here: each command answers the output and exit status scripted for it.
#pragma once

#include "platform/nexus/bcm_factory.h"

#include <string>
#include <vector>

namespace sim::bcm {

// The output and exit status of a command (by its exact text); an unscripted command starts,
// prints nothing and exits with 0. started false: it does not start at all.
void SetCommand(const std::string& command, const std::string& output, int status = 0, bool started = true);
// Every command started or run, in order.
std::vector<std::string> Commands();
// What BCM_HTTP_Speed answers (default 0).
void SetHttpSpeed(int32_t rate);
// What the setters keep: the console prints (on after a reset), the model group (-1 until one
// is set; a negative group is refused) and the transfer time-out (30 s; 0 or less is refused).
bool PrintsOn();
int32_t ModelGroup();
int32_t HttpTimeout();

} // namespace sim::bcm
