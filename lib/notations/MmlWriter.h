// The melody as MML: "t120 l4 o4 cde8r" and a line break. The default length "l" is the
// melody's commonest; "o" is written before the first note and wherever the octave changes
// (never "<" or ">", which MML dialects read in opposite directions); sharps are "+". o4 is
// the middle octave (ド is o4 c). Read back by MmlToMld it gives the same notes and tempo.
#pragma once

#include <string>

#include "melody/MelodyRecord.h"

namespace vorivuv {

std::string MldToMml(const MelodyRecord& r);

}  // namespace vorivuv
