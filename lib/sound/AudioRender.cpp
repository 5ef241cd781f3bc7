/*
 * Renders a MIDI file offline. It reads the file into a timeline at the voice's rate, builds a
 * Sequencer over it for the clamped loop count and rejects any result longer than
 * kMaxRenderSeconds. It then feeds sequencer blocks into an AudioEncoder, scaling down the frames
 * within fadeFrames of the end. Without a fade, the voice keeps rendering in short blocks while it
 * still sounds, up to kRenderTailLimitMs.
 */
#include "sound/AudioRender.h"

#include <algorithm>
#include <vector>

#include "sound/MidiTimeline.h"
#include "sound/Sequencer.h"

namespace vorivuv {

namespace {

constexpr int kBlockFrames = 4096;
constexpr int kTailBlockFrames = 441;

}  // namespace

bool RenderAudio(std::string_view midi, Voice& voice, const RenderOptions& options, AudioFormat format,
                 std::string& bytes, RenderError& error) {
  error = {};
  const int rate = voice.SampleRate();
  const auto timeline = ReadMidiTimeline(midi, rate);
  if (!timeline) {
    error.problem = RenderProblem::NotMidi;
    return false;
  }
  const int loops = std::clamp(options.loops, 1, kMaxLoops);
  Sequencer sequencer(*timeline, voice, loops);
  const uint64_t length = sequencer.Length();
  // At 44100 Hz the limit is 26,460,000 frames; a length of 30,000,000 fails with TooLong and
  // seconds 680.
  if (length > uint64_t{kMaxRenderSeconds} * static_cast<uint64_t>(rate)) {
    error.problem = RenderProblem::TooLong;
    error.seconds = static_cast<int64_t>(length / static_cast<uint64_t>(rate));
    return false;
  }
  AudioEncoder encoder;
  if (!encoder.Open(format, rate, error)) return false;

  // A fade ends at the last event; whatever would ring on after it is left out.
  const auto fadeFrames = static_cast<uint64_t>(std::max(0.0, options.fadeSeconds) * rate);
  std::vector<float> block(2 * kBlockFrames);
  bool ok = true;
  while (ok && !sequencer.EventsDone()) {
    // The last block is cut short so that it ends at length.
    const auto n = static_cast<int>(std::min<uint64_t>(kBlockFrames, length - sequencer.Position()));
    const uint64_t at = sequencer.Position();
    sequencer.Render(block.data(), n);
    if (fadeFrames > 0) {
      for (int i = 0; i < n; ++i) {
        // left counts down to 1 at the final frame, so gain falls linearly from just under 1 to
        // 1/fadeFrames. With fadeFrames 44100, the frame 22050 before the end gets half gain.
        const uint64_t left = length - (at + static_cast<uint64_t>(i));
        if (left < fadeFrames) {
          const auto gain = static_cast<float>(static_cast<double>(left) / static_cast<double>(fadeFrames));
          block[2 * i] *= gain;
          block[2 * i + 1] *= gain;
        }
      }
    }
    ok = encoder.Write(block.data(), n);
  }
  // The release of the last notes, until they fall silent or the limit is reached.
  for (int ms = 0; ok && fadeFrames == 0 && ms < kRenderTailLimitMs && voice.Sounding();
       ms += 1000 * kTailBlockFrames / rate) {
    voice.Render(block.data(), kTailBlockFrames);
    ok = encoder.Write(block.data(), kTailBlockFrames);
  }
  // A failed Write leaves the encoder unfinished; its bytes are discarded with it.
  if (!ok) {
    error.problem = RenderProblem::EncoderFailed;
    error.format = format;
    return false;
  }
  return encoder.Finish(bytes, error);
}

}  // namespace vorivuv
