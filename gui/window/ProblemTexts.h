// The window's Japanese words for what the RTTTL, MML and MIDI readers and the audio
// renderer report as codes (melody/ImportProblem.h, sound/AudioFile.h); vorivuv-conv words
// the same codes in the user's language.
#pragma once

#include <QString>

#include "melody/ImportProblem.h"
#include "sound/AudioFile.h"

namespace vorivuv {

// Why a reader stopped, after where: "2 行 5 文字目: 「q」 は MML の命令ではありません",
// "0 バイト目: MIDI ファイルではありません (初めに MThd がありません)", or the reason alone.
QString ReadErrorText(const ReadError& error);

// One change of a fit: "テンポ 131 を 120 にしました (音の長さの比はそのままです)".
QString FitNoticeText(const FitNotice& notice);

// Why no audio file was made.
QString RenderErrorText(const RenderError& error);

}  // namespace vorivuv
