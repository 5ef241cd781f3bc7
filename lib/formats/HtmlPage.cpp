#include "formats/HtmlPage.h"

#include <string>

#include "melody/FileIO.h"
#include "melody/FileNames.h"

namespace vorivuv {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCellOpen = "      <TD>";
constexpr std::string_view kCellClose = "      </TD>";
constexpr std::string_view kNoteIndent = "        ";

// Collects the page a line at a time, each line ended by CR LF.
class Lines {
 public:
  template <typename... Parts>
  void Add(const Parts&... parts) {
    (text_.append(parts), ...);
    text_.append(kCrLf);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void AddCell(Lines& out, std::string_view content) {
  out.Add(kCellOpen);
  out.Add(content);
  out.Add(kCellClose);
}

// The file name goes into the page as text: the characters HTML gives a meaning are
// written as entities, so that a name such as "A&B<1>" shows as it is and cannot break
// or inject markup. Those four bytes are never part of a double-byte character (trail
// bytes start at 40), so each is escaped wherever it stands, also right behind a lone lead
// byte, where a browser reads it as itself. All other bytes are written as they are.
std::string HtmlText(std::string_view s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string HtmlDocument(const MelodyRecord& r, std::string_view fileNameBox, const THtmlSettings& settings) {
  const std::string name = settings.FileName ? HtmlText(WithoutExtension(fileNameBox)) : std::string();
  Lines out;
  out.Add(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN">)");
  out.Add("<HTML>");
  out.Add("<HEAD>");
  out.Add(R"(<META name="GENERATOR" content="vorivuv.exe">)");
  out.Add(R"(<META http-equiv="Content-Type" content="text/html; charset=Shift_JIS">)");
  out.Add("<TITLE>", name, "</TITLE>");
  out.Add("</HEAD>");
  out.Add("<BODY>");
  out.Add("<CENTER>");
  if (settings.FileName) out.Add("<P>", name, "</P>");
  if (settings.Tempo) out.Add("<P>Tempo=", std::to_string(r.Tempo), "</P>");
  out.Add(R"(<TABLE border="1">)");
  out.Add("  <TBODY>");

  const int n = NotesInUse(r);
  const int perRow = settings.SixColumns ? 6 : 1;
  for (int k = 1; k <= n;) {
    out.Add("    <TR>");
    // "%d音目" (89 B9 96 DA): the number of the row's first note.
    if (settings.NoteNumbers) AddCell(out, std::string(kNoteIndent) + std::to_string(k) + "\x89\xB9\x96\xDA");
    for (int cell = 0; cell < perRow; ++cell, ++k) {
      if (k <= n) {
        const int i = k - 1;
        AddCell(out, std::string(kNoteIndent) + std::string(PitchName(r.Pitch[i])) + LengthText(r, r.Length[i]));
      } else {
        AddCell(out, "      \x81\x40");  // six spaces and a full-width space: an empty cell
      }
    }
    out.Add("    </TR>");
  }

  out.Add("  </TBODY>");
  out.Add("</TABLE>");
  out.Add("</CENTER>");
  out.Add("</BODY>");
  out.Add("</HTML>");
  return out.Take();
}

int WriteHtmlFile(const std::string& path, const MelodyRecord& r, std::string_view fileNameBox,
                  const THtmlSettings& settings) {
  return WriteFileReplacing(path, HtmlDocument(r, fileNameBox, settings));
}

}  // namespace vorivuv
