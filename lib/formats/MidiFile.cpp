#include "formats/MidiFile.h"

#include "melody/FileIO.h"
#include "melody/Int32.h"

namespace vorivuv {

namespace {

constexpr uint8_t kNoteOn = 0x90;   // channel 1
constexpr uint8_t kNoteOff = 0x80;  // channel 1
constexpr uint8_t kVelocity = 0x64;

void AppendByte(std::string& out, unsigned value) { out.push_back(static_cast<char>(value & 0xFF)); }

void AppendBytes(std::string& out, std::initializer_list<unsigned> bytes) {
  for (const unsigned b : bytes) AppendByte(out, b);
}

}  // namespace

int VarLenQuantity(uint32_t value, unsigned char out[4]) {
  if (value > 0x0FFFFFFF) value = 0x0FFFFFFF;
  // Collect the seven-bit groups from the least significant up, then emit them reversed.
  unsigned char groups[4];
  int count = 0;
  do {
    groups[count++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  for (int i = 0; i < count; ++i) {
    const unsigned char group = groups[count - 1 - i];
    out[i] = static_cast<unsigned char>(i + 1 < count ? group | 0x80 : group);
  }
  return count;
}

void AppendVarLen(std::string& out, uint32_t value) {
  unsigned char bytes[4];
  const int n = VarLenQuantity(value, bytes);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

void AppendBigEndian(std::string& out, uint32_t value, int n) {
  for (int shift = 8 * (n - 1); shift >= 0; shift -= 8) AppendByte(out, value >> shift);
}

MidiTicks TicksOfLength(int32_t lengthValue) {
  switch (lengthValue) {
    case kWhole: return {168, 24, 192};
    case kHalf: return {84, 12, 96};
    case kQuarter: return {42, 6, 48};
    case kEighth: return {21, 3, 24};
    case kSixteenth: return {10, 2, 12};
    default: return {};
  }
}

int MidiKey(int32_t pitch) {
  if (pitch == kRest) return -1;
  // Computed in full, not cut to a byte: a pitch far out of range must not alias onto
  // some audible key.
  const int32_t key = Add32(pitch, 44);
  return key >= 0 && key <= 127 ? key : -1;
}

std::string MidiNoteEvents(const MelodyRecord& r) {
  std::string events;
  uint32_t pending = 0;  // ticks since the previous event not yet written
  const int count = NotesInUse(r);
  for (int i = 0; i < count; ++i) {
    // 1. The length on the tempo-120 scale.
    const MidiTicks ticks = TicksOfLength(LengthFromRecord(r, r.Length[i]));
    const int key = MidiKey(r.Pitch[i]);
    // 2. A rest only adds to the delay before the next note.
    if (key < 0) {
      pending += ticks.Rest;
      continue;
    }
    // 3. A note: the delay, note on, the sounding time, note off; its silence becomes the
    //    delay before the next note.
    AppendVarLen(events, pending);
    AppendBytes(events, {kNoteOn, static_cast<unsigned>(key), kVelocity});
    AppendVarLen(events, ticks.Sounding);
    AppendBytes(events, {kNoteOff, static_cast<unsigned>(key), kVelocity});
    pending = ticks.Silent;
  }
  // 4. Whatever silence or rests follow the last note are dropped.
  return events;
}

std::string MidiFileBytes(const MelodyRecord& r) {
  const std::string events = MidiNoteEvents(r);
  std::string file;
  file.reserve(kMidiHeaderSize + kMidiTrackStartSize + events.size() + kMidiEndEventSize);

  // 1. Header: format 0, one track, 48 ticks per quarter note.
  file += "MThd";
  AppendBigEndian(file, 6, 4);
  AppendBigEndian(file, 0, 2);
  AppendBigEndian(file, 1, 2);
  AppendBigEndian(file, kMidiTicksPerQuarter, 2);

  // 2. Track start: length, tempo, General MIDI System On, lead-in and program change.
  file += "MTrk";
  AppendBigEndian(file, static_cast<uint32_t>(kMidiOpeningEvents + events.size() + kMidiEndEventSize), 4);
  AppendBytes(file, {0x00, 0xFF, 0x51, 0x03});
  AppendBigEndian(file, MidiMicrosPerQuarter(r), 3);
  AppendBytes(file, {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  AppendVarLen(file, kMidiLeadInTicks);
  // The program number is a MIDI data byte: instruments 1..128 give 00..7F, and an
  // instrument outside that range (a damaged file) wraps within it instead of producing a
  // status byte that would break the file.
  AppendBytes(file, {0xC0, static_cast<unsigned>(Add32(r.Instrument, -1)) & 0x7F});

  // 3. The note events.
  file += events;

  // 4. End of track.
  AppendBytes(file, {0x00, 0xFF, 0x2F, 0x00});
  return file;
}

void WriteMidiFile(const MelodyRecord& r, const std::string& path) {
  // Replaced through a temporary file, so a failed write leaves the previous file whole.
  (void)WriteFileReplacing(path, MidiFileBytes(r));
}

}  // namespace vorivuv
