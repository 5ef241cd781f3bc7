// vorivuv-conv's RTTTL, MML and MIDI input and RTTTL, MML and MusicXML output: the options
// they take, reading into the record with the readers' notices on standard error, and the
// writers' text.
#pragma once

#include <iosfwd>
#include <string>

#include "vorivuv-conv/ConvOptions.h"
#include "melody/MelodyRecord.h"

namespace vorivuv::cli {

// An option given for an input that does not take it (--track or --channel without MIDI
// input, --song without .OMD or RTTTL input, --tempo or --instrument for an input that
// brings its own), as a one-line message; empty when all fit.
std::string CheckImportOptions(const ConvOptions& o, InputFormat from);

// Reads `bytes` (the whole input) as `from` into `record`, with --instrument for the
// text notations; a ringtone's name replaces `title`. On success writes each notice
// ("note: ...") to `err` and returns kExitDone; a malformed input is reported as
// "NAME:LINE:COLUMN: what" (or "NAME: byte N: what", "NAME: what") and gives kExitUsage,
// the record kept.
int ReadImport(const ConvOptions& o, InputFormat from, const std::string& bytes, MelodyRecord& record,
               std::string& title, std::ostream& err);

// The text of `to` for the record; `title` names the ringtone or the score (Shift-JIS).
std::string WriteExport(OutputFormat to, const MelodyRecord& record, const std::string& title);

}  // namespace vorivuv::cli
