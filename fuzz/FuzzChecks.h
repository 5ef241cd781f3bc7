// What every fuzz target checks about a melody record, shared by all of them.
//
// A reader's result goes through every writer (numbered and plain listing, key listing,
// MIDI file, HTML page, .OMD line, .MLD file, piano roll); each writer's output is checked for its
// shape, and where the record is a clean melody (tempo 120 or 144, named pitches and the
// five length codes) for reading back to the same notes. A failed check prints what failed
// and aborts, which libFuzzer reports as a crash with the input that did it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "notations/KeypadKeys.h"
#include "notations/KatakanaText.h"
#include "melody/FileNames.h"
#include "melody/MelodyRecord.h"
#include "melody/Sjis.h"
#include "formats/HtmlPage.h"
#include "formats/OmdFields.h"
#include "formats/OmdReader.h"
#include "formats/OmdWriter.h"
#include "formats/MidiFile.h"
#include "formats/PianoRollLayout.h"

namespace vorivuv::fuzz {

inline void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

// The record's 1044-byte image.
inline std::string Image(const MelodyRecord& r) {
  const auto bytes = MelodyToBytes(r);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

inline int32_t LittleEndian32(std::string_view image, size_t offset) {
  uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(image[offset + static_cast<size_t>(k)]);
  return static_cast<int32_t>(u);
}

// A 1044-byte image decoded field by field, without any check: how a damaged file would
// look in memory if nothing refused it.
inline MelodyRecord DecodeImage(std::string_view image) {
  MelodyRecord r{};
  std::memcpy(r.Magic, image.data(), 4);
  std::memcpy(r.FormatId, image.data() + 4, 4);
  r.Instrument = LittleEndian32(image, 8);
  r.Tempo = LittleEndian32(image, 12);
  r.NoteCount = LittleEndian32(image, 16);
  for (size_t i = 0; i < kMaxNotes; ++i) {
    r.Pitch[i] = LittleEndian32(image, 20 + 4 * i);
    r.Length[i] = LittleEndian32(image, 532 + 4 * i);
  }
  return r;
}

// A starting record chosen by one byte, so that readers are seen to keep (or set) what
// they should whatever the record held before: bits 0-1 tempo, bits 2-3 instrument, bits
// 4-5 the notes (none, 128 clean ones, 64 wild ones, a zero-filled record), bit 6 the magic.
inline MelodyRecord StartRecord(uint8_t selector) {
  static constexpr int32_t kTempos[] = {120, 144, 200, -1};
  static constexpr int32_t kInstruments[] = {1, 5, 128, 0};
  static constexpr int32_t kWildPitches[] = {INT32_MIN, INT32_MAX, 0, 15, 52, -2, 1000, 127 - 44, 128 - 44};
  static constexpr int32_t kWildLengths[] = {0, -1, INT32_MIN, INT32_MAX, 7, 1 << 30, 31, -480, 576};
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = kTempos[selector & 3];
  r.Instrument = kInstruments[(selector >> 2) & 3];
  switch ((selector >> 4) & 3) {
    case 0:
      break;
    case 1:
      for (int i = 0; i < kMaxNotes; ++i) {
        r.Pitch[i] = i % 7 == 0 ? kRest : kLowestPitch + i % (kHighestPitch - kLowestPitch + 1);
        r.Length[i] = LengthToRecord(r, kWhole << (i % 5));
      }
      r.NoteCount = kMaxNotes;
      break;
    case 2:
      for (size_t i = 0; i < kMaxNotes; ++i) {
        r.Pitch[i] = kWildPitches[i % std::size(kWildPitches)];
        r.Length[i] = kWildLengths[(i / 2) % std::size(kWildLengths)];
      }
      r.NoteCount = 64;
      break;
    default:
      r = ZeroMelody();
      break;
  }
  if ((selector & 0x40) != 0) {
    std::memcpy(r.Magic, "MDL0", 4);
    std::memcpy(r.FormatId, "001b", 4);
  }
  return r;
}

// One of the five length codes at the record's tempo.
inline bool IsLengthCode(const MelodyRecord& r, int32_t code) {
  for (const int32_t nominal : {kWhole, kHalf, kQuarter, kEighth, kSixteenth}) {
    if (code == LengthToRecord(r, nominal)) return true;
  }
  return false;
}

// A melody every notation can hold: tempo 120 or 144, named pitches, length codes.
inline bool IsClean(const MelodyRecord& r) {
  if (r.Tempo != 120 && r.Tempo != 144) return false;
  if (r.NoteCount < 0 || r.NoteCount > kMaxNotes) return false;
  for (int i = 0; i < r.NoteCount; ++i) {
    if (!IsNamedPitch(r.Pitch[i]) || !IsLengthCode(r, r.Length[i])) return false;
  }
  return true;
}

inline bool SameNotes(const MelodyRecord& a, const MelodyRecord& b) {
  if (a.NoteCount != b.NoteCount) return false;
  for (int i = 0; i < NotesInUse(a); ++i) {
    if (a.Pitch[i] != b.Pitch[i] || a.Length[i] != b.Length[i]) return false;
  }
  return true;
}

// What every conversion guarantees: a note count within 0..128 and -1 in every entry
// beyond it.
inline void CheckConverted(const MelodyRecord& r) {
  Require(r.NoteCount >= 0 && r.NoteCount <= kMaxNotes, "NoteCount within 0..128");
  for (int i = r.NoteCount; i < kMaxNotes; ++i) {
    Require(r.Pitch[i] == kRest && r.Length[i] == -1, "entries beyond NoteCount are -1");
  }
}

// Pitches of the first NoteCount notes are rests or named; lengths are codes.
inline void CheckNamedNotes(const MelodyRecord& r, bool lengthCodes) {
  for (int i = 0; i < NotesInUse(r); ++i) {
    Require(IsNamedPitch(r.Pitch[i]), "the reader gives only named pitches");
    if (lengthCodes) Require(IsLengthCode(r, r.Length[i]), "the reader gives only length codes");
  }
}

// The text split at CR LF; a text that does not end in CR LF has its tail as a last part.
inline std::vector<std::string> CrLfLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string_view::npos; start = at + 2) {
    lines.emplace_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

inline std::string NumberPrefix(int i) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d : ", i + 1);
  return number;
}

// A record with the same tempo and instrument for a writer's text to be read back into.
inline MelodyRecord ReadBackTarget(const MelodyRecord& r) {
  MelodyRecord target = StartRecord(0x10);  // full of other notes: the reader must replace them
  target.Tempo = r.Tempo;
  target.Instrument = r.Instrument;
  return target;
}

inline void CheckListing(const MelodyRecord& r) {
  const int n = NotesInUse(r);
  for (const bool plain : {false, true}) {
    const std::string text = MelodyToText(r, plain);
    Require(text.empty() || text.ends_with("\r\n"), "the listing ends every line with CR LF");
    const std::vector<std::string> lines = CrLfLines(text);
    Require(static_cast<int>(lines.size()) == n, "the listing has one line per note");
    for (int i = 0; i < n; ++i) {
      const std::string& line = lines[static_cast<size_t>(i)];
      Require(plain || line.starts_with(NumberPrefix(i)), "a numbered line starts with its number");
      const std::string body = plain ? line : line.substr(NumberPrefix(i).size());
      Require(body.starts_with(PitchName(r.Pitch[i])), "a line starts with the note's name");
      Require(IsNamedPitch(r.Pitch[i]) != body.starts_with("\x81\x48"), "an unnamed pitch is listed as \"？\"");
    }
    if (IsClean(r)) {
      MelodyRecord back = ReadBackTarget(r);
      TextToMelody(back, text);
      Require(SameNotes(back, r), "the listing reads back to the same notes");
    }
  }
}

inline void CheckKeyListing(const MelodyRecord& r) {
  const int n = NotesInUse(r);
  const std::string text = MldToKey(r);
  Require(!text.ends_with("\r\n"), "the key listing has no final line break");
  const std::vector<std::string> lines = CrLfLines(text);
  Require(static_cast<int>(lines.size()) == n, "the key listing has one line per note");
  std::string keys;
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    Require(line.starts_with(NumberPrefix(i)), "a key line starts with its number");
    std::string body = line.substr(NumberPrefix(i).size());
    if (body.ends_with(">")) body.pop_back();
    const bool unreachable = r.Pitch[i] != kRest && !IsNamedPitch(r.Pitch[i]);
    Require(unreachable == body.starts_with("?"), "a pitch no key plays is written \"?\"");
    keys += body;
    keys += ' ';
  }
  if (IsClean(r)) {
    MelodyRecord back = ReadBackTarget(r);
    KeyToMld(back, keys);
    Require(SameNotes(back, r), "the key listing reads back to the same notes");
  }
}

// Reads one variable-length quantity of at most four bytes.
inline uint32_t ReadVarLen(std::string_view f, size_t& p) {
  uint32_t value = 0;
  for (int k = 0; k < 4; ++k) {
    Require(p < f.size(), "MIDI: a quantity runs past the end");
    const auto b = static_cast<unsigned char>(f[p++]);
    value = (value << 7) | (b & 0x7Fu);
    if ((b & 0x80) == 0) return value;
  }
  Require(false, "MIDI: a quantity longer than four bytes");
  return 0;
}

inline uint32_t BigEndian(std::string_view f, size_t p, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(f[p + static_cast<size_t>(k)]);
  return v;
}

// Walks the whole track event by event: every event is well formed, the notes sounded are
// exactly the notes whose key is 0..127, in order, each switched on and then off.
inline void CheckMidi(const MelodyRecord& r) {
  const std::string f = MidiFileBytes(r);
  Require(f.size() >= 22 && f.compare(0, 14, std::string("MThd\0\0\0\6\0\0\0\1\0\x30", 14)) == 0,
          "MIDI: the header of a format-0 file of 48 ticks");
  Require(f.compare(14, 4, "MTrk") == 0, "MIDI: one track");
  Require(BigEndian(f, 18, 4) == f.size() - 22, "MIDI: the track length is the rest of the file");
  std::vector<int> expected;
  for (int i = 0; i < NotesInUse(r); ++i) {
    if (const int key = MidiKey(r.Pitch[i]); key >= 0) expected.push_back(key);
  }
  std::vector<int> sounded;
  int on = -1;
  bool ended = false;
  size_t p = 22;
  while (p < f.size()) {
    Require(!ended, "MIDI: nothing follows the end of the track");
    (void)ReadVarLen(f, p);
    Require(p < f.size(), "MIDI: an event after its delay");
    const auto status = static_cast<unsigned char>(f[p++]);
    if (status == 0xFF || status == 0xF0) {
      if (status == 0xFF) {
        Require(p < f.size(), "MIDI: a meta event has a type");
        ended = f[p] == 0x2F;
        ++p;
      }
      const uint32_t length = ReadVarLen(f, p);
      Require(length <= f.size() - p, "MIDI: an event's data lies inside the file");
      p += length;
    } else if (status == 0x90 || status == 0x80 || status == 0xC0) {
      const size_t data = status == 0xC0 ? 1 : 2;
      Require(data <= f.size() - p, "MIDI: a channel event's data lies inside the file");
      for (size_t k = 0; k < data; ++k) Require((f[p + k] & 0x80) == 0, "MIDI: data bytes are below 80");
      const int key = static_cast<unsigned char>(f[p]);
      if (status == 0x90) {
        Require(on < 0, "MIDI: a note starts only after the previous one stopped");
        on = key;
        sounded.push_back(key);
      } else if (status == 0x80) {
        Require(on == key, "MIDI: the note stopped is the note that sounds");
        on = -1;
      }
      p += data;
    } else {
      Require(false, "MIDI: only the template's kinds of event");
    }
  }
  Require(ended && on < 0, "MIDI: the track ends after the last note stopped");
  Require(sounded == expected, "MIDI: the notes sounded are the notes with a key, in order");
}

// The file name in the page's title and above the table is text only: its bytes as they
// are, except that every "&", "<", ">" and '"' is written as its entity. None of those is
// ever part of a double-byte character, so a browser would take one left bare for markup,
// whatever byte stands before it.
inline void CheckPageName(const std::string& page, std::string_view fileName, bool shown) {
  std::string text;
  if (shown) {
    for (const char c : WithoutExtension(fileName)) {
      switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        default: text += c;
      }
    }
  }
  Require(page.find("\r\n<TITLE>" + text + "</TITLE>\r\n") != std::string::npos, "HTML: the name as the title");
  Require(!shown || page.find("\r\n<P>" + text + "</P>\r\n") != std::string::npos, "HTML: the name above the table");
}

// The page with each of its settings on and off: the cells hold exactly the notes, and
// the file name, whatever its bytes, never brings markup of its own.
inline void CheckHtml(const MelodyRecord& r, std::string_view fileName) {
  const int n = NotesInUse(r);
  for (const int bits : {0, 5, 10, 15}) {
    const THtmlSettings s{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    const std::string page = HtmlDocument(r, fileName, s);
    Require(page.starts_with("<!DOCTYPE HTML PUBLIC") && page.ends_with("</HTML>\r\n"), "HTML: a whole page");
    // The notes' lines, from the table on (the name may hold line breaks of its own).
    const std::vector<std::string> lines = CrLfLines(page.substr(page.find("<TABLE")));
    const int perRow = s.SixColumns ? 6 : 1;
    const int rows = (n + perRow - 1) / perRow;
    int cells = 0, notes = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      if (line == "      <TD>") {
        Require(k + 2 < lines.size() && lines[k + 2] == "      </TD>", "HTML: a cell holds one line");
        ++cells;
        const std::string& content = lines[k + 1];
        if (notes < n && content.starts_with("        ") && !content.ends_with("\x89\xB9\x96\xDA")) {
          const std::string want =
              std::string(PitchName(r.Pitch[notes])) + LengthText(r, r.Length[notes]);
          Require(content.substr(8) == want, "HTML: the cells hold the notes in order");
          ++notes;
        }
      }
    }
    CheckPageName(page, fileName, s.FileName);
    Require(notes == n, "HTML: every note has its cell");
    Require(cells == rows * (perRow + (s.NoteNumbers ? 1 : 0)), "HTML: the rows are full");
  }
}

// The .OMD line: one line with the catalogue fields and one MML note per note; read back
// by the song reader it gives the same fields, and a clean melody gives the same notes.
inline void CheckOmdLine(const MelodyRecord& r, const TOmdSong& song) {
  const std::string line = OmdLine(r, song);
  Require(line.ends_with("\r\n"), "OMD: the line ends with CR LF");
  const std::string head = "AFMML1.00,81," + song.Genre + "," + song.Artist + "," + song.Title + ",T" +
                           std::to_string(r.Tempo);
  Require(line.starts_with(head), "OMD: the catalogue fields and the tempo");
  // Each note: "R" or "O", an octave digit, a letter and "+" or not; then its denominator.
  size_t p = head.size();
  const size_t end = line.size() - 2;
  int notes = 0;
  while (p < end) {
    if (line[p] == 'R') {
      ++p;
    } else {
      Require(line[p] == 'O' && p + 2 < end && line[p + 1] >= '0' && line[p + 1] <= '9' && line[p + 2] >= 'A' &&
                  line[p + 2] <= 'G',
              "OMD: a note is R or an octave and a name");
      p += 3;
      if (p < end && line[p] == '+') ++p;
    }
    if (p < end && line[p] == '-') ++p;
    Require(p < end && line[p] >= '0' && line[p] <= '9', "OMD: a note has its length number");
    while (p < end && line[p] >= '0' && line[p] <= '9') ++p;
    ++notes;
  }
  Require(notes == NotesInUse(r), "OMD: one MML note per note");
  // The writer's field check is the whole story: a field it lets through reads back.
  if (OmdFieldFault(song.Genre) || OmdFieldFault(song.Artist) || OmdFieldFault(song.Title)) return;
  const std::vector<std::string_view> lines = OmdLines(line);
  Require(lines.size() == 1, "OMD: the song is one line of the file");
  const OmdSong read = ReadOmdSong(lines[0]);
  Require(read.country == "81" && read.genre == song.Genre && read.artist == song.Artist && read.title == song.Title,
          "OMD: the fields read back");
  if (IsClean(r)) {
    Require(!read.marked(), "OMD: a clean melody's line is convertible");
    MelodyRecord back = ReadBackTarget(r);
    back.Tempo = r.Tempo == 120 ? 144 : 120;
    Require(OmdToMld(back, read.notes).ok, "OMD: a clean melody's notes convert");
    Require(SameNotes(back, r) && back.Tempo == r.Tempo, "OMD: the line reads back to the same melody");
  }
}

// The .MLD file: 1044 bytes with the magic, the record's own image otherwise, loading back
// to the same record; a record whose count is out of range is refused and the target kept.
inline void CheckMld(const MelodyRecord& r) {
  MelodyRecord saved = r;
  const std::string file = MelodyFileBytes(saved);
  Require(file.size() == kMldFileSize && file.starts_with("MDL0001b"), "MLD: 1044 bytes with the magic");
  Require(file.compare(8, std::string::npos, Image(r), 8) == 0, "MLD: the record's image after the magic");
  Require(Image(saved) == file, "MLD: the record keeps the magic it was saved with");
  MelodyRecord loaded = StartRecord(0x21);
  const std::string before = Image(loaded);
  const MldResult result = LoadMelodyBytes(loaded, file);
  if (r.NoteCount >= 0 && r.NoteCount <= kMaxNotes) {
    Require(result.ok() && Image(loaded) == file, "MLD: a written file loads back to the same record");
  } else {
    Require(result.Status == MldStatus::BadNoteCount && Image(loaded) == before,
            "MLD: a count out of range is refused and the record kept");
  }
}

// The piano roll: one slot a note, one rectangle a sounding slot, each inside the grid, on
// its own row (or band, marked, for a pitch out of range) and found again by a point in it.
inline void CheckPianoRoll(const MelodyRecord& r) {
  const PianoRollLayout l = LayOutPianoRoll(r, "song");
  const int count = NotesInUse(r);
  Require(static_cast<int>(l.slotX.size()) == count, "roll: a slot for every note");
  Require(l.width >= kRollMinWidth && l.width == l.grid.x + l.grid.w + kRollMargin, "roll: width");
  size_t next = 0;
  for (int i = 0; i < count; ++i) {
    if (r.Pitch[i] == kRest) continue;
    Require(next < l.notes.size() && l.notes[next].index == i, "roll: a rectangle for every sounding note, in order");
    const RollNote& n = l.notes[next++];
    const RollRect& b = n.box;
    Require(b.w > 0 && b.h > 0 && b.x >= l.grid.x && b.x + b.w <= l.grid.x + l.grid.w && b.y >= l.grid.y &&
                b.y + b.h <= l.grid.y + l.grid.h,
            "roll: the note inside the grid");
    Require(b.y == RollRowTop(n.pitch) + 1, "roll: the note on its row");
    Require((n.mark == NoteMark::OutOfRange) == !IsNamedPitch(n.pitch), "roll: out of range marked");
    Require(RollNoteAt(l, b.x + b.w / 2, b.y + b.h / 2) == i, "roll: the note found under its centre");
  }
  Require(next == l.notes.size(), "roll: no rectangle for a rest");
}

// Every writer on the record. The record itself must come through unchanged.
inline void CheckWriters(const MelodyRecord& r, std::string_view fileName = "song.mld") {
  const std::string before = Image(r);
  CheckListing(r);
  CheckKeyListing(r);
  CheckMidi(r);
  CheckHtml(r, fileName);
  // "ポップス", "artist", "題名"
  CheckOmdLine(r, {"\x83\x7C\x83\x62\x83\x76\x83\x58", "artist", "\x91\xE8\x96\xBC"});
  CheckMld(r);
  CheckPianoRoll(r);
  Require(Image(r) == before, "writers leave the record as it was");
}

// A whole input for a reader that cannot fail and keeps tempo and instrument (katakana
// text, key presses): one byte choosing the record read into (StartRecord), then the
// text. The result has a count within 0..128, -1 beyond it, only length codes (and, where
// the reader gives nothing else, only named pitches), the same melody for the same text,
// and goes through every writer with the text as the HTML page's file name.
using TextReader = void (*)(MelodyRecord&, std::string_view);

inline void CheckTextReader(TextReader read, bool namedPitches, const uint8_t* data, size_t size) {
  if (size < 1) return;
  MelodyRecord r = StartRecord(data[0]);
  const MelodyRecord before = r;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  read(r, text);
  CheckConverted(r);
  for (int i = 0; i < r.NoteCount; ++i) {
    Require(IsLengthCode(r, r.Length[i]), "only length codes");
    Require(!namedPitches || IsNamedPitch(r.Pitch[i]), "only named pitches");
  }
  Require(r.Tempo == before.Tempo && r.Instrument == before.Instrument, "tempo and instrument are kept");
  Require(std::memcmp(r.Magic, before.Magic, 8) == 0, "the magic is kept");
  MelodyRecord again = before;
  read(again, text);
  Require(Image(again) == Image(r), "the same text gives the same melody");
  CheckWriters(r, text);
}

}  // namespace vorivuv::fuzz
