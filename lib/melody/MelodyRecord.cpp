/*
 * Converts the melody record to and from its 1044-byte file image field by field, low byte first,
 * so the bytes do not depend on host byte order. Loading decodes into a temporary and copies it
 * over the caller's record only after the note count passes. Saving stamps the magic and format id
 * into the record before encoding it. The remaining functions translate stored length codes, where
 * any tempo other than 120 plays at 144 and codes scale by 144/120, and name pitches and lengths
 * for display.
 */
#include "melody/MelodyRecord.h"

#include <algorithm>
#include <cstring>

#include "melody/FileIO.h"
#include "melody/Int32.h"
#include "melody/Sjis.h"

namespace vorivuv {

using namespace std::string_view_literals;

namespace {

constexpr size_t kHeaderInts = 3;  // Instrument, Tempo, NoteCount

// Low byte first, shifted as unsigned so negative values are well defined: 120 gives 78 00 00 00,
// and -1 gives FF FF FF FF.
void PutInt32(unsigned char* out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  out[0] = static_cast<unsigned char>(u);
  out[1] = static_cast<unsigned char>(u >> 8);
  out[2] = static_cast<unsigned char>(u >> 16);
  out[3] = static_cast<unsigned char>(u >> 24);
}

// The inverse of PutInt32: the value is assembled unsigned and then cast, so FF FF FF FF reads
// back as -1.
int32_t GetInt32(const unsigned char* in) {
  const uint32_t u = uint32_t{in[0]} | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) |
                     (uint32_t{in[3]} << 24);
  return static_cast<int32_t>(u);
}

// Offsets: Magic 0, FormatId 4, the three header ints 8..19, pitches 20..531 and lengths
// 532..1043, ending exactly at 1044.
MelodyRecord FromBytes(const std::array<unsigned char, kMldFileSize>& b) {
  MelodyRecord r{};
  std::memcpy(r.Magic, b.data(), 4);
  std::memcpy(r.FormatId, b.data() + 4, 4);
  const unsigned char* p = b.data() + 8;
  r.Instrument = GetInt32(p);
  r.Tempo = GetInt32(p + 4);
  r.NoteCount = GetInt32(p + 8);
  p += 4 * kHeaderInts;
  for (int i = 0; i < kMaxNotes; ++i, p += 4) r.Pitch[i] = GetInt32(p);
  for (int i = 0; i < kMaxNotes; ++i, p += 4) r.Length[i] = GetInt32(p);
  return r;
}

}  // namespace

// Writes the fields in the same order and at the same offsets that FromBytes reads them.
std::array<unsigned char, kMldFileSize> MelodyToBytes(const MelodyRecord& r) {
  std::array<unsigned char, kMldFileSize> b{};
  std::memcpy(b.data(), r.Magic, 4);
  std::memcpy(b.data() + 4, r.FormatId, 4);
  unsigned char* p = b.data() + 8;
  PutInt32(p, r.Instrument);
  PutInt32(p + 4, r.Tempo);
  PutInt32(p + 8, r.NoteCount);
  p += 4 * kHeaderInts;
  for (int i = 0; i < kMaxNotes; ++i, p += 4) PutInt32(p, r.Pitch[i]);
  for (int i = 0; i < kMaxNotes; ++i, p += 4) PutInt32(p, r.Length[i]);
  return b;
}

MelodyRecord ZeroMelody() { return MelodyRecord{}; }

// A length of -1 marks a note whose length is not set yet, which NoteBuilder relies on.
void ClearNotes(MelodyRecord& r) {
  std::fill(std::begin(r.Pitch), std::end(r.Pitch), kRest);
  std::fill(std::begin(r.Length), std::end(r.Length), -1);
}

void ResetMelody(MelodyRecord& r) {
  ClearNotes(r);
  r.Instrument = 1;
  r.Tempo = 120;
  r.NoteCount = 0;
}

// For example, a NoteCount of -5 gives 0, and 300 gives 128.
int NotesInUse(const MelodyRecord& r) { return std::clamp(r.NoteCount, 0, kMaxNotes); }

MldResult LoadMelodyBytes(MelodyRecord& r, std::string_view bytes) {
  // Only the first 1044 bytes are used, so any trailing bytes are ignored.
  if (bytes.size() < kMldFileSize) return {MldStatus::TooShort, 0};
  std::array<unsigned char, kMldFileSize> image{};
  std::memcpy(image.data(), bytes.data(), kMldFileSize);
  const MelodyRecord loaded = FromBytes(image);
  // Only the note count is checked; magic, tempo, pitches and lengths are accepted as stored.
  if (loaded.NoteCount < 0 || loaded.NoteCount > kMaxNotes) return {MldStatus::BadNoteCount, 0};
  r = loaded;
  return {};
}

MldResult LoadMelodyFile(MelodyRecord& r, const std::string& path) {
  std::string bytes;
  // A nonzero code from ReadFileBytes is passed on as the error, and the record is left untouched.
  if (const int error = ReadFileBytes(path, bytes, kMldFileSize); error != 0) {
    return {MldStatus::CannotOpen, error};
  }
  return LoadMelodyBytes(r, bytes);
}

std::string MelodyFileBytes(MelodyRecord& r) {
  std::memcpy(r.Magic, "MDL0", 4);
  std::memcpy(r.FormatId, "001b", 4);
  const auto image = MelodyToBytes(r);
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

MldResult SaveMelodyFile(MelodyRecord& r, const std::string& path) {
  if (const int error = WriteFileReplacing(path, MelodyFileBytes(r)); error != 0) {
    return {MldStatus::CannotWrite, error};
  }
  return {};
}

void CheckMldTempo(MelodyRecord& r) {
  const int n = NotesInUse(r);
  bool fits = true;
  for (int i = 0; i < n; ++i) {
    // For example, a stored 144 passes (576 % 144 == 0), but a raw 120 at tempo 144 fails (480 %
    // 144 == 48). At tempo 120 nothing is flagged.
    if (r.Tempo != 120 && Mul32(r.Length[i], 4) % 144 != 0) fits = false;
  }
  if (fits) return;
  // When any note fails, every length is rescaled, including those that fit. Division truncates:
  // 100 becomes 14400 / 120 = 120.
  for (int i = 0; i < n; ++i) r.Length[i] = MulDiv32(r.Length[i], 144, 120);
}

std::string DescribeMldResult(const MldResult& result) {
  switch (result.Status) {
    case MldStatus::Ok:
      return {};
    case MldStatus::CannotOpen:
    case MldStatus::CannotWrite:
      return IoErrorText(result.Error);
    case MldStatus::BadNoteCount:
      return "着信音ファイルではありません（音数が 0～128 の範囲にありません）";
    case MldStatus::TooShort:
      return "着信音ファイルではありません（1044 バイトに足りません）";
  }
  // Reached only for a status value outside the enumerators.
  return {};
}

int32_t LengthToRecord(const MelodyRecord& r, int32_t value) {
  // For example, at tempo 144 a quarter (120) is stored as 144, an eighth (240) as 288, and a
  // whole (30) as 36.
  return r.Tempo == 120 ? value : MulDiv32(value, 144, 120);
}

int32_t LengthFromRecord(const MelodyRecord& r, int32_t code) {
  // The inverse of LengthToRecord, truncating: 144 gives 120, and 145 also gives 120.
  return r.Tempo == 120 ? code : MulDiv32(code, 120, 144);
}

void SetTempoRescaled(MelodyRecord& r, int32_t newTempo) {
  r.Tempo = newTempo;
  const int n = NotesInUse(r);
  for (int i = 0; i < n; ++i) {
    // For example, going to 120 turns 288 back into 240.
    r.Length[i] = newTempo == 120 ? MulDiv32(r.Length[i], 120, 144) : MulDiv32(r.Length[i], 144, 120);
  }
}

// Three octaves of twelve, indexed by pitch - 16.
const std::array<std::string_view, 36> PitchNames = {
    "\x83\x68\x81\xA5"sv,                  // ド▼
    "\x83\x68\x81\x94\x81\xA5"sv,          // ド＃▼
    "\x83\x8C\x81\xA5"sv,                  // レ▼
    "\x83\x8C\x81\x94\x81\xA5"sv,          // レ＃▼
    "\x83\x7E\x81\xA5"sv,                  // ミ▼
    "\x83\x74\x83\x40\x81\xA5"sv,          // ファ▼
    "\x83\x74\x83\x40\x81\x94\x81\xA5"sv,  // ファ＃▼
    "\x83\x5C\x81\xA5"sv,                  // ソ▼
    "\x83\x5C\x81\x94\x81\xA5"sv,          // ソ＃▼
    "\x83\x89\x81\xA5"sv,                  // ラ▼
    "\x83\x89\x81\x94\x81\xA5"sv,          // ラ＃▼
    "\x83\x56\x81\xA5"sv,                  // シ▼
    "\x83\x68"sv,                          // ド
    "\x83\x68\x81\x94"sv,                  // ド＃
    "\x83\x8C"sv,                          // レ
    "\x83\x8C\x81\x94"sv,                  // レ＃
    "\x83\x7E"sv,                          // ミ
    "\x83\x74\x83\x40"sv,                  // ファ
    "\x83\x74\x83\x40\x81\x94"sv,          // ファ＃
    "\x83\x5C"sv,                          // ソ
    "\x83\x5C\x81\x94"sv,                  // ソ＃
    "\x83\x89"sv,                          // ラ
    "\x83\x89\x81\x94"sv,                  // ラ＃
    "\x83\x56"sv,                          // シ
    "\x83\x68\x81\xA3"sv,                  // ド▲
    "\x83\x68\x81\x94\x81\xA3"sv,          // ド＃▲
    "\x83\x8C\x81\xA3"sv,                  // レ▲
    "\x83\x8C\x81\x94\x81\xA3"sv,          // レ＃▲
    "\x83\x7E\x81\xA3"sv,                  // ミ▲
    "\x83\x74\x83\x40\x81\xA3"sv,          // ファ▲
    "\x83\x74\x83\x40\x81\x94\x81\xA3"sv,  // ファ＃▲
    "\x83\x5C\x81\xA3"sv,                  // ソ▲
    "\x83\x5C\x81\x94\x81\xA3"sv,          // ソ＃▲
    "\x83\x89\x81\xA3"sv,                  // ラ▲
    "\x83\x89\x81\x94\x81\xA3"sv,          // ラ＃▲
    "\x83\x56\x81\xA3"sv,                  // シ▲
};

std::string_view PitchName(int32_t pitch) {
  if (pitch == kRest) return "\x81\x9C"sv;  // ●
  if (pitch < kLowestPitch || pitch > kHighestPitch) return "\x81\x48"sv;  // ？
  // For example, pitch 28 gives entry 12.
  return PitchNames[static_cast<size_t>(pitch - kLowestPitch)];
}

// Integer division: a quarter gives 120 / 30 = 4, and any nominal value below 30 gives 0.
int32_t LengthDenominator(const MelodyRecord& r, int32_t code) { return LengthFromRecord(r, code) / 30; }

std::string LengthText(const MelodyRecord& r, int32_t code) {
  const int32_t d = LengthDenominator(r, code);
  if (d == 1) return "\x91\x53";  // 全
  // For example, 16 becomes two full-width digits.
  return ToFullWidth(std::to_string(d));
}

}  // namespace vorivuv
