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
  // that format) returns false with a one-line reason in `error`.
  bool Open(AudioFormat format, int sampleRate, std::string& error);
  // Appends interleaved stereo frames (full scale ±1; louder samples are clipped).
  bool Write(const float* frames, int count);
  // Ends the file and hands over its bytes.
  bool Finish(std::string& bytes, std::string& error);

 private:
  struct File;
  std::unique_ptr<File> file_;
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
