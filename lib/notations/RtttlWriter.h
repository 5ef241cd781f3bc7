// The melody as one RTTTL ringtone: "name:d=4,o=5,b=120:c,d,8e,p" and a line break. The
// defaults are the commonest duration and octave of the melody and its tempo; a note
// leaves out what equals them. Octave 5 is the middle octave (ド is c5), so the melody's
// notes lie in octaves 4..6, which every RTTTL player sounds. Read back by RtttlToMld it
// gives the same notes and tempo.
#pragma once

#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"

namespace vorivuv {

// `name` (Shift-JIS) without ":", ",", line breaks and the blanks around it; "melody"
// when nothing is left.
std::string MldToRtttl(const MelodyRecord& r, std::string_view name);

}  // namespace vorivuv
