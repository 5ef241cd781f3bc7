// vorivuv-conv's audio output: the melody's MIDI file rendered with the General MIDI
// SoundFont or the phone buzzer into WAV, FLAC, Ogg Vorbis, Ogg Opus or MP3.
#pragma once

#include <ostream>
#include <string>

#include "melody/MelodyRecord.h"
#include "vorivuv-conv/ConvOptions.h"

namespace vorivuv::cli {

// True for the audio output formats.
bool IsAudioFormat(OutputFormat to);

// Renders `record` as the audio file `to` into `bytes`. Messages (a failure, or the
// notice that the buzzer stands in for a missing SoundFont) go to `err`; returns false
// on failure.
bool RenderAudioOutput(const ConvOptions& o, OutputFormat to, const MelodyRecord& record, std::string& bytes,
                       std::ostream& err);

}  // namespace vorivuv::cli
