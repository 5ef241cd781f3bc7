// The General MIDI instrument names, the one table every part of the program names an
// instrument number by (the window's instrument box, listings, help). Numbers are the
// record's Instrument field, 1..128, which the MIDI writer sends as program number − 1.
// Names are UTF-8: Japanese as a Japanese user knows the instrument (1 ピアノ), English
// as the General MIDI standard spells it (1 Acoustic Grand Piano).
#pragma once

#include <string_view>

namespace vorivuv {

inline constexpr int kGmInstrumentCount = 128;

enum class GmLanguage { Japanese, English };

// The instrument's name; empty for a number outside 1..128.
std::string_view GmInstrumentName(int number, GmLanguage language = GmLanguage::Japanese);

}  // namespace vorivuv
