/*
 * Implements the two AudioOutput kinds behind OpenDevice and OpenFile; each holds the Source and
 * calls it from a thread other than the caller's. DeviceOutput loads the FluidSynth table, builds
 * settings with the sample rate and opens an audio driver. The driver's callback pulls interleaved
 * stereo from the source into a scratch buffer and splits it into the driver's two channel
 * buffers. FileOutput opens a 16-bit stereo WAV and starts a thread that renders and writes 10 ms
 * blocks, paced by a steady clock, until the destructor stops it. The factories return null when
 * Open fails, and the partly built object is released by its destructor.
 */
#include "sound/AudioOutput.h"

#include <atomic>
#include <chrono>
#include <sndfile.h>
#include <thread>
#include <vector>

#include "sound/FluidLibrary.h"

namespace vorivuv {

namespace {

class DeviceOutput final : public AudioOutput {
 public:
  explicit DeviceOutput(Source source) : source_(std::move(source)) {}
  ~DeviceOutput() override {
    // The driver's thread calls the source, so it goes first.
    if (driver_) api_->delete_fluid_audio_driver(driver_);
    if (settings_) api_->delete_fluid_settings(settings_);
  }

  bool Open(const std::string& driver, int sampleRate) {
    api_ = Fluid();
    if (!api_) return false;
    settings_ = api_->new_fluid_settings();
    if (!settings_) return false;
    api_->fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    std::vector<std::string> names;
    if (driver.empty()) names = {"pulseaudio", "pipewire", "alsa", "oss"};
    else names = {driver};
    for (const std::string& name : names) {
      // A name the settings reject is skipped, and nothing is tried after the first driver that
      // opens.
      if (api_->fluid_settings_setstr(settings_, "audio.driver", name.c_str()) != FLUID_OK) continue;
      driver_ = api_->new_fluid_audio_driver2(settings_, &DeviceOutput::Callback, this);
      if (driver_) return true;
    }
    return false;
  }

 private:
  // Fills only the first two output buffers, and only when there are at least two; the input
  // buffers are unused. The scratch buffer grows to 2 * len floats on the driver's thread when a
  // request exceeds it.
  static int Callback(void* data, int len, int, float*[], int nout, float* out[]) {
    auto* self = static_cast<DeviceOutput*>(data);
    if (self->buffer_.size() < 2 * static_cast<size_t>(len)) self->buffer_.resize(2 * static_cast<size_t>(len));
    self->source_(self->buffer_.data(), len);
    for (int i = 0; i < len && nout >= 2; ++i) {
      out[0][i] = self->buffer_[2 * static_cast<size_t>(i)];
      out[1][i] = self->buffer_[2 * static_cast<size_t>(i) + 1];
    }
    return FLUID_OK;
  }

  Source source_;
  // Starts with room for 8192 frames.
  std::vector<float> buffer_ = std::vector<float>(2 * 8192);
  const FluidApi* api_ = nullptr;
  fluid_settings_t* settings_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
};

class FileOutput final : public AudioOutput {
 public:
  explicit FileOutput(Source source) : source_(std::move(source)) {}
  ~FileOutput() override {
    // Set before the join so Run's loop ends after its current block. The file is closed only
    // after the thread has joined, because Run writes to it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (file_) sf_close(file_);
  }

  bool Open(const std::string& path, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file_) return false;
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The header is brought up to date after every block, so the file can be read while
    // it is being written.
    sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    // Started last, once the file is open and configured, because Run writes to file_ from its
    // first block.
    thread_ = std::thread([this, sampleRate] { Run(sampleRate); });
    return true;
  }

 private:
  // Blocks of 10 ms, each written when its time has come.
  void Run(int sampleRate) {
    // At 44100 Hz a block is 441 frames, 882 floats. With a rate not divisible by 100, the
    // remainder is dropped from every block.
    const int frames = sampleRate / 100;
    std::vector<float> block(2 * static_cast<size_t>(frames));
    auto due = std::chrono::steady_clock::now();
    while (!stop_) {
      source_(block.data(), frames);
      sf_writef_float(file_, block.data(), frames);
      // Deadlines advance from the first one, not from when each sleep ends, so rendering time
      // does not add up as drift. After a delay, blocks follow without sleeping until the schedule
      // is caught up.
      due += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(due);
    }
  }

  Source source_;
  SNDFILE* file_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice(const std::string& driver, int sampleRate, Source source) {
  auto output = std::make_unique<DeviceOutput>(std::move(source));
  if (!output->Open(driver, sampleRate)) return nullptr;
  return output;
}

std::unique_ptr<AudioOutput> AudioOutput::OpenFile(const std::string& path, int sampleRate, Source source) {
  auto output = std::make_unique<FileOutput>(std::move(source));
  if (!output->Open(path, sampleRate)) return nullptr;
  return output;
}

}  // namespace vorivuv
