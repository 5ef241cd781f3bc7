// The 128 General MIDI instrument names, by the melody's instrument number 1..128 (the MIDI
// program number plus one), as notation programs show them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorivuv {

// The name of instrument 1..128; any other
// number gives "Acoustic Grand Piano", the instrument a MIDI player falls back to.
std::string_view GmInstrumentName(int32_t instrument);

}  // namespace vorivuv
