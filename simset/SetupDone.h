// The simulated set's "setup-done" start: a fresh set is taken through its own first-time setup
// on a first power-on, as a person answering it would, so that what it keeps is what a completed
// setup keeps (the pages' answers, the scan's channels, every default the setup writes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qmv {

// The console lines that answer the setup pages: the menu language (0 English, 1 Spanish,
// 2 French, as the language page lists them), the time zone offered, no daylight saving, the
// second tuner on cable (the input and medium the world's set shows), a full scan, then live TV.
std::vector<std::string> SetupDoneLines(int32_t menuLanguage);

// On a set that is on: when it shows its first-time setup, answers it by SetupDoneLines (the scan
// at full speed) and waits for live TV; a set past its setup is left as it is. False with *error
// when a page did not come or the setup did not end.
bool CompleteFirstTimeSetup(int32_t menuLanguage, std::string* error);

} // namespace qmv
