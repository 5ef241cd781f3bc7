// What a file handed to the program (dropped onto the window, named on its command line,
// picked from the recent files) holds, told by its first bytes and then by its name: an
// .MLD ringtone file (begins "MDL0", or named *.mld), a 音ぷっと .OMD music data file
// (begins "AFMML", or named *.omd), or anything else, which is read as katakana text.
// The content wins over the name; names compare in any letter case.
#pragma once

#include <string_view>

namespace vorivuv {

enum class FileKind { Melody, OmdSongs, Text };

// `head` is the start of the file (at least its first five bytes when it has them).
FileKind KindOfFile(std::string_view fileName, std::string_view head);

// How many first bytes KindOfFile looks at.
inline constexpr size_t kFileKindHeadBytes = 5;

}  // namespace vorivuv
