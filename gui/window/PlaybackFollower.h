// Follows a melody while it plays: which slot of it is heard, on the clock of its MIDI
// file (formats/MelodyTiming.h), told whenever that changes. The clock starts where the
// player starts sounding the file: at the melody's first note, past the silent lead-in and
// any rests before that note.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

#include "formats/MelodyTiming.h"
#include "melody/MelodyRecord.h"

namespace vorivuv {

class TPlaybackFollower : public QObject {
  Q_OBJECT

 public:
  explicit TPlaybackFollower(QObject* parent = nullptr);

  // `record` started playing `sinceStartMs` milliseconds ago. Its timing is taken now:
  // changing the melody while it plays does not change what is heard.
  void Start(const MelodyRecord& record, qint64 sinceStartMs = 0);
  // Playing has ended or was stopped: no slot any more.
  void Stop();

  bool Following() const { return timer_.isActive(); }
  // The slot heard now, or -1 (before the first, after the last, or not playing).
  int Slot() const { return slot_; }
  // Milliseconds since playing started, or -1 when not following.
  double ElapsedMs() const;
  int SlotCount() const { return static_cast<int>(timings_.size()); }
  // How many slots have begun by now (all of them once the last has ended).
  int SlotsBegun() const;

 signals:
  void slotChanged(int slot);

 private:
  void Tick();
  void SetSlot(int slot);

  std::vector<SlotTiming> timings_;
  double tickMs_ = 1.0;
  double startMs_ = 0.0;  // the file's time at which the player starts
  qint64 offsetMs_ = 0;
  QElapsedTimer clock_;
  QTimer timer_;
  int slot_ = -1;
};

}  // namespace vorivuv
