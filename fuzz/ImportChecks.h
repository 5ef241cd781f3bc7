// What the RTTTL, MML and MIDI fuzz targets check, on top of FuzzChecks.h: a failed read
// leaves the record byte for byte as it was and says why (a code); a finished one gives a clean
// melody (tempo 120 or 144, named pitches, the five length codes, -1 past the notes) and
// notices for what it changed; the RTTTL and MML writers read back to the same notes and
// tempo; the MusicXML score is well-formed XML with a note element for every note.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "formats/MusicXmlWriter.h"
#include "fuzz/FuzzChecks.h"
#include "melody/TimedNotes.h"
#include "notations/MmlReader.h"
#include "notations/MmlWriter.h"
#include "notations/RtttlReader.h"
#include "notations/RtttlWriter.h"

namespace vorivuv::fuzz {

inline void CheckImportResult(const ImportResult& result, const MelodyRecord& r, const std::string& before) {
  if (!result.ok) {
    Require(Image(r) == before, "a failed read leaves the record as it was");
    const ReadError& e = result.error;
    Require(e.problem != ImportProblem::None, "a failed read says why");
    Require(e.line >= 0 && e.column >= 0, "positions are not negative");
    Require((e.line == 0) == (e.column == 0), "a line comes with a column");
    Require(!(e.line > 0 && e.byte), "a place is a line or a byte, not both");
    for (const std::string& arg : ErrorArguments(e)) Require(IsValidUtf8(arg), "the arguments shown are UTF-8");
    return;
  }
  Require(result.error == ReadError{}, "no error on success");
  CheckConverted(r);
  Require(IsClean(r), "an import gives tempo 120 or 144, named pitches and length codes");
  for (const FitNotice& notice : FitNotices(result.report)) {
    if (notice.change == FitChange::Tempo) {
      Require(notice.numbers.size() == 2 && notice.numbers[0] != notice.numbers[1], "a tempo notice names two tempos");
    } else {
      Require(notice.numbers.size() == 1 && notice.numbers[0] > 0, "a notice counts what changed");
    }
  }
}

// Counts the elements named `name` below `node`.
inline int CountElements(xmlNodePtr node, const char* name) {
  int n = 0;
  for (xmlNodePtr c = node; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(name)) == 0) ++n;
    n += CountElements(c->children, name);
  }
  return n;
}

// The RTTTL and MML writers read back, and the score parses, whatever the title (Shift-JIS);
// for any record, wild ones too.
inline void CheckImportWriters(const MelodyRecord& r, std::string_view title = "") {
  const bool clean = IsClean(r);
  for (const bool rtttl : {true, false}) {
    MelodyRecord back = ReadBackTarget(r);
    const std::string text = rtttl ? MldToRtttl(r, title) : MldToMml(r);
    const ImportResult result = rtttl ? RtttlToMld(back, text) : MmlToMld(back, text);
    Require(result.ok, "a written RTTTL ringtone or MML text reads back");
    Require(back.NoteCount == NotesInUse(r), "one note read back for every note written");
    if (clean) {
      Require(SameNotes(back, r) && back.Tempo == r.Tempo, "a clean melody reads back the same");
      Require(FitNotices(result.report).empty(), "a clean melody reads back without notices");
    }
  }
  const std::string xml = MldToMusicXml(r, title);
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "score.musicxml", nullptr, XML_PARSE_NONET);
  Require(doc != nullptr, "the score is well-formed XML");
  Require(CountElements(xmlDocGetRootElement(doc), "note") >= std::max(1, NotesInUse(r)), "a note element per note");
  xmlFreeDoc(doc);
}

}  // namespace vorivuv::fuzz
