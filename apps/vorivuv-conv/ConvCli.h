// vorivuv-conv's work, apart from the process: arguments in, streams for standard input,
// output and error, exit status out (0 done, 1 refused by the melody's rules, 2 bad usage
// or unreadable or unwritable input or output).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "melody/MelodyRecord.h"
#include "vorivuv-conv/ConvOptions.h"

namespace vorivuv::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

int RunConv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Text input as CP932 bytes, read as `encoding` says; detected (Auto) as the window reads
// text from outside (IncomingTextToCp932: UTF-8 with its byte-order mark, or any
// well-formed UTF-8, is converted, anything else is CP932 already).
std::string TextToCp932(const std::string& bytes, Encoding encoding);

// Reads a text input into `record` with `read` (the katakana or key reader). Detected text
// that is well-formed UTF-8 without a byte-order mark may still be CP932 (half-width ﾌｧ,
// CC A7, is U+0327): where the two readings differ, the one that finds more notes wins,
// UTF-8 when they tie.
void ReadNotesText(const std::string& bytes, Encoding encoding, MelodyRecord& record,
                   const std::function<void(MelodyRecord&, const std::string&)>& read);

}  // namespace vorivuv::cli
