/*
 * Encodes stereo float frames into an in-memory audio file and decodes such files back, both
 * through libsndfile's virtual I/O over a MemoryFile that holds the whole file as a string with a
 * read/write position. AudioEncoder keeps a private File that pairs the MemoryFile, its callback
 * table and the libsndfile handle. Open must come first, then any number of Write calls, then
 * Finish, which closes the handle and moves the finished bytes out. DecodeAudio reads any file the
 * library recognises into interleaved 16-bit samples. The remaining helpers map the format enum to
 * names, libsndfile format codes and sample rates.
 */
#include "sound/AudioFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sndfile.h>

namespace vorivuv {

namespace {

// A file in memory behind libsndfile's virtual I/O.
struct MemoryFile {
  std::string bytes;
  sf_count_t at = 0;

  static sf_count_t Length(void* self) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    // SEEK_SET, and any other whence, counts from 0. A seek before the start stops at 0: offset
    // -10 with SEEK_CUR from position 4 gives 0.
    const sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? Length(self) : 0;
    f->at = std::max<sf_count_t>(0, base + offset);
    return f->at;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    // Copies at most what lies between the position and the end. At or past the end, where Seek
    // may have moved it, it copies nothing and returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(Length(self) - f->at, 0, count);
    if (n > 0) std::memcpy(out, f->bytes.data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
  }
  static sf_count_t Write(const void* in, sf_count_t count, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    // A write past the current end grows the string first; any gap left by a seek beyond the end
    // is filled with zero bytes by resize.
    const auto end = static_cast<size_t>(f->at + count);
    if (end > f->bytes.size()) f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->at, in, static_cast<size_t>(count));
    f->at += count;
    return count;
  }
  static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }

  // The pointers are in SF_VIRTUAL_IO's field order: length, seek, read, write, tell.
  static SF_VIRTUAL_IO Io() { return {&Length, &Seek, &Read, &Write, &Tell}; }
};

int SndfileFormat(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AudioFormat::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case AudioFormat::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AudioFormat::Opus: return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case AudioFormat::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

}  // namespace

const char* AudioFormatName(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return "WAV";
    case AudioFormat::Flac: return "FLAC";
    case AudioFormat::Ogg: return "Ogg Vorbis";
    case AudioFormat::Opus: return "Ogg Opus";
    case AudioFormat::Mp3: return "MP3";
  }
  return "?";
}

std::optional<AudioFormat> AudioFormatNamed(std::string_view name) {
  std::string n(name);
  // Each byte goes through unsigned char so tolower never sees a negative value; "WAV" and "Wav"
  // both become "wav".
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (n == "wav") return AudioFormat::Wav;
  if (n == "flac") return AudioFormat::Flac;
  if (n == "ogg" || n == "oga") return AudioFormat::Ogg;
  if (n == "opus") return AudioFormat::Opus;
  if (n == "mp3") return AudioFormat::Mp3;
  return std::nullopt;
}

int AudioSampleRate(AudioFormat format) { return format == AudioFormat::Opus ? 48000 : 44100; }

struct AudioEncoder::File {
  MemoryFile memory;
  SF_VIRTUAL_IO io = MemoryFile::Io();
  SNDFILE* sf = nullptr;
  ~File() {
    // Closes a handle still open when the encoder is dropped without a successful Finish.
    if (sf) sf_close(sf);
  }
};

AudioEncoder::AudioEncoder() = default;
AudioEncoder::~AudioEncoder() = default;

bool AudioEncoder::Open(AudioFormat format, int sampleRate, RenderError& error) {
  // Each Open starts over with a fresh memory file, dropping any earlier unfinished one.
  file_ = std::make_unique<File>();
  format_ = format;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 2;
  info.format = SndfileFormat(format);
  // Checked before opening, so a format or codec the library lacks is reported as
  // FormatUnavailable with the library's version string rather than as an encoder failure.
  if (!sf_format_check(&info)) {
    error = {};
    error.problem = RenderProblem::FormatUnavailable;
    error.format = format;
    error.library = sf_version_string();
    // With file_ gone, later Write and Finish calls return false.
    file_.reset();
    return false;
  }
  file_->sf = sf_open_virtual(&file_->io, SFM_WRITE, &info, &file_->memory);
  if (!file_->sf) {
    error = {};
    error.problem = RenderProblem::EncoderFailed;
    error.format = format;
    file_.reset();
    return false;
  }
  // Samples beyond full scale are clipped rather than wrapped round.
  sf_command(file_->sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return true;
}

bool AudioEncoder::Write(const float* frames, int count) {
  // Returns false when Open was not called or failed, or when fewer frames were taken than given.
  // The count is in frames, so `frames` holds 2 * count floats.
  return file_ && file_->sf && sf_writef_float(file_->sf, frames, count) == count;
}

bool AudioEncoder::Finish(std::string& bytes, RenderError& error) {
  // The error is filled in first and cleared only on success, so every false return carries
  // EncoderFailed.
  error = {};
  error.problem = RenderProblem::EncoderFailed;
  error.format = format_;
  if (!file_ || !file_->sf) return false;
  const int closed = sf_close(file_->sf);
  // Cleared before checking the result, so ~File never closes the handle a second time.
  file_->sf = nullptr;
  if (closed != 0) {
    file_.reset();
    return false;
  }
  error = {};
  bytes = std::move(file_->memory.bytes);
  file_.reset();
  return true;
}

std::optional<DecodedAudio> DecodeAudio(std::string_view bytes) {
  MemoryFile memory;
  // Copied because MemoryFile owns its bytes.
  memory.bytes.assign(bytes);
  SF_VIRTUAL_IO io = MemoryFile::Io();
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!sf) return std::nullopt;
  DecodedAudio audio;
  audio.channels = info.channels;
  audio.sampleRate = info.samplerate;
  // Each read takes 4096 frames. The max with 1 keeps the buffer non-empty when the header reports
  // no channels.
  std::vector<int16_t> block(static_cast<size_t>(4096 * std::max(info.channels, 1)));
  for (;;) {
    const sf_count_t n = sf_readf_short(sf, block.data(), 4096);
    if (n <= 0) break;
    // Only the n frames actually read are appended, n * channels samples.
    audio.samples.insert(audio.samples.end(), block.begin(), block.begin() + n * info.channels);
  }
  sf_close(sf);
  return audio;
}

}  // namespace vorivuv
