// The melody as an HTML 4.0 page: one table whose cells hold the notes as their katakana
// pitch name and length ("ド４", "●全"), in one or six columns, with the file name, the
// tempo and the note numbers as optional extras. The page is Shift-JIS, one line per
// element, each ended by CR LF.
#pragma once

#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"

namespace vorivuv {

// The choices of the HTML output dialog; the defaults are the dialog's.
struct THtmlSettings {
  bool SixColumns = true;   // six note cells per row, else one
  bool FileName = false;    // the base name in the title and above the table
  bool Tempo = true;        // "<P>Tempo=120</P>" above the table
  bool NoteNumbers = true;  // a leading cell "%d音目" with the number of the row's first note
};

// The page for the melody. `fileNameBox` is the text of the main window's file-name box
// (Shift-JIS); only its base name is used, and only when settings.FileName is on.
std::string HtmlDocument(const MelodyRecord& r, std::string_view fileNameBox, const THtmlSettings& settings);

// Writes the page to `path`, replacing the file as a whole: a failed write leaves the old
// file as it was. Returns 0 or the errno of the failure (see IoErrorText).
int WriteHtmlFile(const std::string& path, const MelodyRecord& r, std::string_view fileNameBox,
                  const THtmlSettings& settings);

}  // namespace vorivuv
