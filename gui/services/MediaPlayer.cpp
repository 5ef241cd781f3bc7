/*
 * Shared bookkeeping for every media device: error codes with their texts, and the per-command
 * wait and notify flags. A device command calls beginCommand first, which takes both flags and
 * clears the error, then ends with commandEnded. Play instead passes its notify flag to
 * holdPlayNotice and later calls playEnded, which takes the held flag and sends the notice.
 */
#include "services/MediaPlayer.h"

#include <QMetaObject>

#include "sound/SoundFontSearch.h"

namespace vorivuv {

// Codes 2 to 5 reuse the synthesizer's status texts; a code outside 0 to 7 falls to the default
// text.
QString MediaErrorText(int code) {
  switch (code) {
    case kMediaOk: return {};
    case kMediaFileUnreadable: return QStringLiteral("MIDIファイルを読み込めません");
    case kMediaNotMidi: return QString::fromStdString(SynthStatusText(SynthStatus::NotMidi));
    case kMediaNoSoundFont: return QString::fromStdString(SynthStatusText(SynthStatus::NoSoundFont));
    case kMediaBadSoundFont: return QString::fromStdString(SynthStatusText(SynthStatus::BadSoundFont));
    case kMediaNoSynth: return QString::fromStdString(SynthStatusText(SynthStatus::NoSynth));
    case kMediaNoAudioOutput: return QStringLiteral("音声を出力できません");
    case kMediaNotOpen: return QStringLiteral("デバイスが開かれていません");
    default: return QStringLiteral("原因不明のエラー");
  }
}

bool MediaPlayer::beginCommand() {
  // Read before both flags are cleared, so the flags serve this one command and the next starts
  // without them.
  const bool notify = notify_;
  wait_ = false;
  notify_ = false;
  setError(kMediaOk);
  return notify;
}

void MediaPlayer::setError(int code, const QString& text) {
  error_ = code;
  errorMessage_ = text;
}

void MediaPlayer::commandEnded(bool notify, MediaNotice notice) {
  if (!notify) return;
  // Through the event loop, as a window message would arrive; dropped if the player is
  // destroyed first.
  QMetaObject::invokeMethod(this, [this, notice] { emit notified(notice); }, Qt::QueuedConnection);
}

void MediaPlayer::playEnded(MediaNotice notice) {
  // Cleared before sending, so a second playEnded for the same play sends nothing.
  const bool notify = playNotice_;
  playNotice_ = false;
  commandEnded(notify, notice);
}

}  // namespace vorivuv
