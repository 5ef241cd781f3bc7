// Standard MIDI Files built in a test: events as delta time and bytes, tracks as their
// events, a file as header and track chunks (or a header alone).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "formats/MidiFile.h"

namespace vorivuv::test {

// One event: its delta time and its bytes as written (a running-status event leaves out
// the status byte).
inline std::string Ev(uint32_t delta, std::initializer_list<int> bytes) {
  std::string out;
  AppendVarLen(out, delta);
  for (const int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Set tempo, in microseconds per quarter note.
inline std::string TempoEv(uint32_t delta, uint32_t micros) {
  return Ev(delta, {0xFF, 0x51, 0x03, int(micros >> 16) & 0xFF, int(micros >> 8) & 0xFF, int(micros) & 0xFF});
}

inline std::string EndOfTrack() { return Ev(0, {0xFF, 0x2F, 0x00}); }

inline std::string TrackChunk(const std::vector<std::string>& events) {
  std::string body;
  for (const std::string& e : events) body += e;
  std::string out = "MTrk";
  AppendBigEndian(out, static_cast<uint32_t>(body.size()), 4);
  return out + body;
}

// The header chunk alone, announcing `tracks` track chunks (which may then be missing).
inline std::string SmfHeader(int format, int tracks, int division) {
  std::string out = "MThd";
  AppendBigEndian(out, 6, 4);
  AppendBigEndian(out, static_cast<uint32_t>(format), 2);
  AppendBigEndian(out, static_cast<uint32_t>(tracks), 2);
  AppendBigEndian(out, static_cast<uint32_t>(division), 2);
  return out;
}

inline std::string SmfFile(int format, int division, const std::vector<std::vector<std::string>>& tracks) {
  std::string out = SmfHeader(format, static_cast<int>(tracks.size()), division);
  for (const auto& t : tracks) out += TrackChunk(t);
  return out;
}

}  // namespace vorivuv::test
