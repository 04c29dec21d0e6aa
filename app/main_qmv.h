// The GUI process's start-up: what the process entry does, once per boot.
#pragma once

namespace qmv {

// Arms the back trace, probes for a network boot and runs the power-on cycles (app_main); then
// sleeps as the set's process does, which never ends by itself. Returns only once a quit was
// requested (RequestQuit: the simulated set's end).
int main_qmv();

} // namespace qmv
