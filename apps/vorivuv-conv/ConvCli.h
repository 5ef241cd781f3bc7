// vorivuv-conv's work, apart from the process: arguments in, streams for standard input,
// output and error, exit status out (0 done, 1 refused by the melody's rules, 2 bad usage
// or unreadable or unwritable input or output).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vorivuv::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

int RunConv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Text input as CP932 bytes: a UTF-8 byte-order mark is dropped, and text that is valid
// UTF-8 with at least one non-ASCII character is taken as UTF-8 unless forced otherwise,
// or unless `notes` (the notes a reading of CP932 text finds) finds more in the bytes
// read as CP932 than read as UTF-8.
std::string TextToCp932(const std::string& bytes, bool forceCp932, bool forceUtf8,
                        const std::function<int(const std::string&)>& notes = {});

}  // namespace vorivuv::cli
