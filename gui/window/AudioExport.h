// ファイル → エクスポート → 着信音オーディオ: the melody as ringtone audio, WAV, FLAC,
// Ogg Vorbis, Ogg Opus or MP3 by the extension of the file chosen, played with the voice
// the 音源 menu has chosen, through the same rendering as vorivuv-conv's audio output.
#pragma once

class QAction;

namespace vorivuv {

class MediaPlayer;
class TFormMain;

// Adds the item to the export menu (mnExport), or to the file menu when there is none.
// The player (whose voice() is used) must outlive the window.
QAction* AddAudioExport(TFormMain& form, MediaPlayer& player);

}  // namespace vorivuv
