// The one melody record, its .MLD file, and the pitch and length vocabulary.
//
// MelodyRecord is byte for byte the 1044-byte ringtone file: "MDL0" "001b", then
// instrument, tempo, note count, 128 pitches and 128 lengths, all 32-bit little-endian.
// Pitch -1 is a rest; otherwise a semitone number with middle-octave do (ド) = 28, and the
// named range 16..51. Lengths are codes of "notes per minute" at the record's tempo; the
// nominal value of a note value is its code at tempo 120 (30 whole .. 480 sixteenth).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorivuv {

inline constexpr int kMaxNotes = 128;
inline constexpr size_t kMldFileSize = 1044;
inline constexpr int32_t kRest = -1;
inline constexpr int32_t kLowestPitch = 16;   // ド▼
inline constexpr int32_t kHighestPitch = 51;  // シ▲

// Nominal length values (the codes at tempo 120), whole to sixteenth.
inline constexpr int32_t kWhole = 30, kHalf = 60, kQuarter = 120, kEighth = 240, kSixteenth = 480;

struct MelodyRecord {
  char Magic[4];
  char FormatId[4];
  int32_t Instrument;
  int32_t Tempo;
  int32_t NoteCount;
  int32_t Pitch[kMaxNotes];
  int32_t Length[kMaxNotes];

  // Field by field; with no padding in the layout, the same as comparing the file images.
  bool operator==(const MelodyRecord&) const = default;
};
static_assert(sizeof(MelodyRecord) == kMldFileSize, "the record is the .MLD file image");

// The record's file image (little-endian, independent of the host).
std::array<unsigned char, kMldFileSize> MelodyToBytes(const MelodyRecord& r);

// A zero-filled record, as the process holds it before ResetMelody.
MelodyRecord ZeroMelody();

// Defaults: all pitches and lengths -1, instrument 1, tempo 120, no notes. Magic and
// FormatId are left alone.
void ResetMelody(MelodyRecord& r);

// Sets all 128 pitches and lengths to -1: the first step of every converter.
void ClearNotes(MelodyRecord& r);

// The number of notes every consumer may index: NoteCount kept within 0..128, so a
// record that came from elsewhere can never make a loop run past the arrays.
int NotesInUse(const MelodyRecord& r);

// True for a rest or a pitch inside the named range 16..51.
constexpr bool IsNamedPitch(int32_t p) { return p == kRest || (p >= kLowestPitch && p <= kHighestPitch); }

// --- .MLD files ----------------------------------------------------------

enum class MldStatus {
  Ok,
  CannotOpen,     // the file could not be opened or read (Error holds errno)
  CannotWrite,    // the file could not be created or written (Error holds errno)
  BadNoteCount,   // the file's note count lies outside 0..128: not a melody
  TooShort,       // the file holds fewer than 1044 bytes: not a ringtone file
};

struct MldResult {
  MldStatus Status = MldStatus::Ok;
  int Error = 0;  // errno for CannotOpen / CannotWrite
  bool ok() const { return Status == MldStatus::Ok; }
};

// Reads the record from the first 1044 bytes, as loading a file does; anything after them
// is ignored. Refused, leaving the record untouched, when the image is shorter than 1044
// bytes or its note count lies outside 0..128. Does not run CheckMldTempo.
MldResult LoadMelodyBytes(MelodyRecord& r, std::string_view bytes);

// Reads a file into the record (see LoadMelodyBytes), taking at most 1044 bytes from it.
// A file that cannot be opened or is refused leaves the record as it was. Callers run CheckMldTempo afterwards.
MldResult LoadMelodyFile(MelodyRecord& r, const std::string& path);

// Sets Magic "MDL0" and FormatId "001b" in the record (they stay so) and returns the
// 1044 bytes of the file.
std::string MelodyFileBytes(MelodyRecord& r);

// Sets Magic "MDL0" and FormatId "001b" in the record, then writes its 1044 bytes. The
// old file stays whole when the write fails (the bytes go to a temporary file first).
MldResult SaveMelodyFile(MelodyRecord& r, const std::string& path);

// Rescales the lengths of a just-loaded record by 144/120 when the tempo is not 120 and
// any of the first NoteCount lengths is not a multiple of 36.
void CheckMldTempo(MelodyRecord& r);

// A plain-language description of a failed load or save, in UTF-8, for messages.
std::string DescribeMldResult(const MldResult& result);

// --- Vocabulary ------------------------------------------------------------

// The tempo the melody plays at: 120, or 144 for any other stored value.
inline int32_t PlayedTempo(const MelodyRecord& r) { return r.Tempo == 120 ? 120 : 144; }

// A nominal length value (tempo 120) to the code stored at the record's tempo.
int32_t LengthToRecord(const MelodyRecord& r, int32_t value);
// A stored code back to its nominal value.
int32_t LengthFromRecord(const MelodyRecord& r, int32_t code);

// Tempo box change: sets the tempo and rescales each of the first NoteCount lengths for
// it; the direction follows the new tempo alone.
void SetTempoRescaled(MelodyRecord& r, int32_t newTempo);

// Display names of pitches 16..51 (Shift-JIS): entry p - 16 is pitch p.
extern const std::array<std::string_view, 36> PitchNames;

// "●" for a rest, the PitchNames entry inside 16..51, "？" for any other pitch.
std::string_view PitchName(int32_t pitch);

// The denominator a stored length stands for: LengthFromRecord(code) / 30.
int32_t LengthDenominator(const MelodyRecord& r, int32_t code);

// Length text of the listing and the HTML page: "全" for a whole note, otherwise the
// denominator in full-width digits (２, ４, ８, １６; ０ for lengths below a whole).
std::string LengthText(const MelodyRecord& r, int32_t code);

}  // namespace vorivuv
