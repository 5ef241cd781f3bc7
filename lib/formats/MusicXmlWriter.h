// The melody as a MusicXML score (partwise, one part named for the instrument) that
// notation programs open: 4/4 time in the treble clef, four divisions a quarter note, the
// tempo as a metronome mark and a sound tempo, the General MIDI program of the instrument.
// Notes sound where the MIDI writer sounds them (ド, 28, is C5). A note that crosses a bar
// line is split into tied notes; each piece is a whole, half, quarter, eighth or sixteenth.
// Written through libxml2 as UTF-8; an empty melody is one measure of rest.
#pragma once

#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"

namespace vorivuv {

// `title` (Shift-JIS) becomes the work title, without control characters, when it is not
// empty.
std::string MldToMusicXml(const MelodyRecord& r, std::string_view title);

}  // namespace vorivuv
