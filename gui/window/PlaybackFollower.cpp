#include "window/PlaybackFollower.h"

namespace vorivuv {

namespace {
// Often enough that the slot shown is never more than a small part of a sixteenth late
// (a sixteenth lasts about 104 ms at tempo 144).
constexpr int kTickMs = 10;
}  // namespace

TPlaybackFollower::TPlaybackFollower(QObject* parent) : QObject(parent) {
  timer_.setInterval(kTickMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TPlaybackFollower::Tick);
}

void TPlaybackFollower::Start(const MelodyRecord& record, qint64 sinceStartMs) {
  timings_ = MidiSlotTimings(record);
  tickMs_ = MidiTickMs(record);
  // The player skips the silence before the first note: it starts at that note's tick.
  startMs_ = FirstNoteTick(timings_) * tickMs_;
  offsetMs_ = sinceStartMs;
  clock_.start();
  timer_.start();
  Tick();
}

void TPlaybackFollower::Stop() {
  timer_.stop();
  clock_.invalidate();
  SetSlot(-1);
}

double TPlaybackFollower::ElapsedMs() const {
  return clock_.isValid() ? static_cast<double>(clock_.nsecsElapsed()) / 1e6 + static_cast<double>(offsetMs_) : -1.0;
}

int TPlaybackFollower::SlotsBegun() const {
  return clock_.isValid() ? SlotsBegunAt(timings_, tickMs_, startMs_ + ElapsedMs()) : 0;
}

void TPlaybackFollower::Tick() { SetSlot(SlotPlayingAt(timings_, tickMs_, startMs_ + ElapsedMs())); }

void TPlaybackFollower::SetSlot(int slot) {
  if (slot == slot_) return;
  slot_ = slot;
  emit slotChanged(slot);
}

}  // namespace vorivuv
