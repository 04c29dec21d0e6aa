// Actions of the section message component, used by the demultiplexer.
#pragma once

#include <cstdint>

#include "src/KEST/AAL/aal.h"

extern "C" {

#define AAL_ACTION_MESSAGE_CLOSE 0x09000001u
#define AAL_ACTION_MESSAGE_OPEN 0x09000002u
// w0 handle, w1 PID channel, w2 mask, w3 value, w4 exclusion (16 bytes each), w5 option 2,
// w6 option 1, w7 bank.
#define AAL_ACTION_MESSAGE_START 0x09000003u
#define AAL_ACTION_MESSAGE_STOP 0x09000004u
// w0 handle, w1 section buffer (AAL_MESSAGE_SECTION_MAX bytes), w2 length word (size_t),
// w3 optional size_t word that receives the bytes taken from the driver buffer.
#define AAL_ACTION_MESSAGE_READ 0x09000005u

#define AAL_MESSAGE_SECTION_MAX 4096
#define AAL_MESSAGE_FILTER_BYTES 16

// Driver filter bytes from the caller's mask m and exclusion x: 0 bits of the inclusion
// byte are compared for equality, 0 bits of the exclusion byte for difference.
uint8_t get_inclusion_bits(uint8_t m, uint8_t x);
uint8_t get_exclusion_bits(uint8_t m, uint8_t x);

} // extern "C"
