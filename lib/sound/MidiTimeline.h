// The events of a Standard MIDI File laid out on a sample clock: what the sequencer sends
// to a voice, and at which sample. Reads format 0 and 1 files (tracks merged in time
// order) with tempo changes, running status, system-exclusive and meta events. Bytes that
// are not such a file, or a file cut short, give nothing; nothing outside the bytes is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

struct MidiEvent {
  uint64_t frame = 0;  // when: samples from the start of the file
  uint8_t status = 0;  // a channel message's status byte (0x80..0xEF), or 0xF0 for system exclusive
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  std::string sysex;  // system exclusive: the message after F0, without a closing F7

  bool IsNoteOn() const { return (status & 0xF0) == 0x90 && data2 > 0; }
};

struct MidiTimeline {
  std::vector<MidiEvent> events;  // in time order; events at the same time in file order
  uint64_t endFrame = 0;          // the end of the file's last track (no earlier than any event)

  // The index of the first note-on, or events.size() when nothing sounds.
  size_t FirstNote() const;
};

// True when the bytes start like a Standard MIDI File.
bool LooksLikeMidi(std::string_view bytes);

// The file's channel and system-exclusive events at `sampleRate` samples a second; meta
// events other than tempo are dropped. Nullopt when the bytes are no Standard MIDI File or
// end inside a chunk or an event.
std::optional<MidiTimeline> ReadMidiTimeline(std::string_view bytes, int sampleRate);

}  // namespace vorivuv
