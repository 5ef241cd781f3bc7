// Audio files through libsndfile: 16-bit WAV and FLAC, Ogg Vorbis, Ogg Opus and MP3,
// stereo, encoded into memory block by block, and any of them decoded back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

enum class AudioFormat { Wav, Flac, Ogg, Opus, Mp3 };

// The format's own name: "WAV", "FLAC", "Ogg Vorbis", "Ogg Opus", "MP3".
const char* AudioFormatName(AudioFormat format);

// Why no audio file was made, as a code with its arguments; the converter and the window
// each word it.
enum class RenderProblem {
  None,
  NotMidi,            // the bytes to render are not a Standard MIDI File
  TooLong,            // `seconds`: how long the audio would last (see sound/AudioRender.h)
  FormatUnavailable,  // `format`; `library`: the libsndfile that cannot write it, as it names itself
  EncoderFailed,      // `format`: the encoder stopped part way
};

struct RenderError {
  RenderProblem problem = RenderProblem::None;
  AudioFormat format = AudioFormat::Wav;
  int64_t seconds = 0;
  std::string library;

  bool operator==(const RenderError&) const = default;
};

// The format by its name or file extension ("wav", "flac", "ogg", "opus", "mp3", any
// letter case), or nullopt.
std::optional<AudioFormat> AudioFormatNamed(std::string_view name);

// The sample rate a format is written at: 48000 for Opus (which knows no 44100), else 44100.
int AudioSampleRate(AudioFormat format);

// An audio file being written into memory.
class AudioEncoder {
 public:
  AudioEncoder();
  ~AudioEncoder();
  AudioEncoder(const AudioEncoder&) = delete;
  AudioEncoder& operator=(const AudioEncoder&) = delete;

  // Starts a stereo file of `format` at `sampleRate`. On failure (the library cannot write
  // that format) returns false with the reason in `error`.
  bool Open(AudioFormat format, int sampleRate, RenderError& error);
  // Appends interleaved stereo frames (full scale ±1; louder samples are clipped).
  bool Write(const float* frames, int count);
  // Ends the file and hands over its bytes.
  bool Finish(std::string& bytes, RenderError& error);

 private:
  struct File;
  std::unique_ptr<File> file_;
  AudioFormat format_ = AudioFormat::Wav;
};

// A decoded audio file.
struct DecodedAudio {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Decodes any file libsndfile reads (the formats above among them), or nullopt.
std::optional<DecodedAudio> DecodeAudio(std::string_view bytes);

}  // namespace vorivuv
