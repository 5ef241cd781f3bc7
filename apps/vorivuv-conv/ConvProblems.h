// The converter's words for what the readers and the audio renderer report as codes
// (melody/ImportProblem.h, sound/AudioFile.h), in the user's language through the
// catalogue (see Catalogue.h). The characters a reader names are shown as UTF-8 in quotes,
// control characters as "?".
#pragma once

#include <string>

#include "melody/ImportProblem.h"
#include "sound/AudioFile.h"

namespace vorivuv::cli {

// Where a reader stopped and why, after the input's name: ":2:5: what" in a text,
// ": byte 14: what" in a binary file, ": what" with no place ("what" as in
// "'q' is not an RTTTL note").
std::string ReadErrorText(const ReadError& error);

// One change of a fit: "tempo 131 became 120 (...)".
std::string FitNoticeText(const FitNotice& notice);

// Why no audio file was made.
std::string RenderErrorText(const RenderError& error);

}  // namespace vorivuv::cli
