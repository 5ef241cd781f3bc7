/*
 * Turns the reader, fit and render codes into the Japanese messages the window shows. Each code
 * picks a fixed UTF-8 template in a switch. Its arguments fill the template's %1 and %2 through
 * Filled, and ReadErrorText puts the place of the error in front. Codes outside the switches give
 * an empty text rather than failing.
 */
#include "window/ProblemTexts.h"

#include <string>
#include <vector>

#include "sound/AudioRender.h"

namespace vorivuv {

namespace {

using P = ImportProblem;

// `text` (UTF-8) with %1, %2 ... filled from `args` in one pass.
QString Filled(const char* text, const std::vector<std::string>& args) {
  // With no arguments the text stays as it is, markers included; a third or later argument is
  // never used.
  QString out = QString::fromUtf8(text);
  if (args.size() == 1) return out.arg(QString::fromStdString(args[0]));
  // The two-argument arg replaces both markers in one pass, so a %2 inside the first argument's
  // text is not itself replaced.
  if (args.size() >= 2) return out.arg(QString::fromStdString(args[0]), QString::fromStdString(args[1]));
  return out;
}

// The text of each problem; its %1, %2 are the arguments of ErrorArguments, in order.
const char* ProblemWords(ImportProblem problem) {
  switch (problem) {
    case P::None: return "";
    case P::RtttlForm: return "RTTTL の形 (名前:d=4,o=5,b=120:音符,…) になっていません";
    case P::RtttlDefaultForm: return "「%1」 は d=, o=, b= の形ではありません";
    case P::RtttlDefaultNumber: return "「%1」 の値が数ではありません";
    case P::RtttlDuration: return "「%1」: d は 1, 2, 4, 8, 16, 32, 64 のどれかです";
    case P::RtttlOctave: return "「%1」: o は 0〜9 です";
    case P::RtttlBeats: return "「%1」: b は 1〜999 です";
    case P::RtttlUnknownDefault: return "「%1」 は d, o, b のどれでもありません";
    case P::RtttlEmptyNote: return "「,」と「,」の間に音符がありません";
    case P::RtttlNoteLength: return "「%1」: 長さは 1, 2, 4, 8, 16, 32, 64 のどれかです";
    case P::RtttlNotANote: return "「%1」 は RTTTL の音符ではありません";
    case P::RtttlNoteEnd: return "「%1」 は RTTTL の音符の続きになりません";
    case P::RtttlNoRingtone: return "RTTTL の着信音がありません";
    case P::RtttlNoSuchRingtone: return "%1 曲目はありません (%2 曲です)";
    case P::MmlTempo: return "「%1」: t は 1〜999 の数と書きます";
    case P::MmlOctave: return "「%1」: o は 0〜9 の数と書きます";
    case P::MmlOctaveTooFar: return "「%1」 でオクターブが外れすぎました";
    case P::MmlVolume: return "「%1」: v は数と書きます";
    case P::MmlDefaultLength: return "「%1」: l は 1〜64 の数と書きます";
    case P::MmlLength: return "「%1」: 長さは 1〜64 の数です";
    case P::MmlTieFirst: return "「&」の前に音がありません";
    case P::MmlTieLast: return "「&」の後に音がありません";
    case P::MmlNotACommand: return "「%1」 は MML の命令ではありません";
    case P::MidiNotMidi: return "MIDI ファイルではありません (初めに MThd がありません)";
    case P::MidiHeaderShort: return "MThd の長さが 6 より短くなっています";
    case P::MidiHeaderCut: return "MThd が途中で切れています";
    case P::MidiFormat: return "形式 %1 の MIDI ファイルは読めません (形式 0 と 1 が読めます)";
    case P::MidiSmpte: return "SMPTE の時間で書かれた MIDI ファイルは読めません";
    case P::MidiZeroDivision: return "四分音符の刻みが 0 になっています";
    case P::MidiChunkHeaderCut: return "チャンクの見出しが途中で切れています";
    case P::MidiChunkCut: return "チャンクが途中で切れています";
    case P::MidiNoTracks: return "トラック (MTrk) がありません";
    case P::MidiNumberCut: return "数が途中で切れています";
    case P::MidiNumberTooLong: return "4 バイトを超える数があります";
    case P::MidiEventCut: return "イベントが途中で切れています";
    case P::MidiMetaEventCut: return "メタイベントが途中で切れています";
    case P::MidiNoStatus: return "ステータスのないイベントがあります";
    case P::MidiDataHigh: return "データが 80 以上です";
    case P::MidiNotAnEvent: return "%1 は MIDI ファイルのイベントではありません";
    case P::MidiNoSuchTrack: return "トラック %1 はありません (%2 トラックです)";
    case P::MidiNoNotes: return "MIDI ファイルに音がありません";
    case P::MidiTrackNoNotes: return "トラック %1 には音がありません";
    case P::MidiChannelNoNotes: return "チャンネル %1 には音がありません";
    case P::MidiTrackChannelNoNotes: return "トラック %1 のチャンネル %2 には音がありません";
  }
  // Reached only by a value outside the enumerators; it gives an empty message, the same as None.
  return "";
}

// Each template takes the values of NoticeArguments in order.
const char* NoticeWords(FitChange change) {
  switch (change) {
    case FitChange::Tempo: return "テンポ %1 を %2 にしました (音の長さの比はそのままです)";
    case FitChange::TempoChanges: return "途中のテンポの変化 (%1 回) は使わず、初めのテンポにしました";
    case FitChange::Overlapped: return "重なった音は高い音を残し、%1 個の音を短くするか省きました";
    case FitChange::TiesIgnored: return "高さの違う音の間の & (%1 個) はつながずに読みました";
    case FitChange::Rounded: return "%1 個の音と休符の長さを16分音符の刻みに合わせました";
    case FitChange::Split: return "全・2分・4分・8分・16分音符にない長さの %1 個の音を、音符と休符に分けました";
    case FitChange::Folded: return "音域 ド▼..シ▲ の外にある %1 個の音をオクターブ移しました";
    case FitChange::Cut: return "128 音を超えた %1 個の音と休符 (またはその一部) は入りませんでした";
  }
  return "";
}

}  // namespace

QString ReadErrorText(const ReadError& error) {
  const QString what = Filled(ProblemWords(error.problem), ErrorArguments(error));
  // A line number above zero wins over a byte offset, and the column goes with it, giving for
  // example "2 行 5 文字目: " before the reason.
  if (error.line > 0) return QString::fromUtf8("%1 行 %2 文字目: ").arg(error.line).arg(error.column) + what;
  // The offset is tested for presence, not for its value, so offset 0 still gets its "0 バイト目: "
  // prefix.
  if (error.byte) return QString::fromUtf8("%1 バイト目: ").arg(*error.byte) + what;
  return what;
}

// Uses the same one-pass filling as read errors, with the change's own templates; an unknown
// change gives an empty text.
QString FitNoticeText(const FitNotice& notice) { return Filled(NoticeWords(notice.change), NoticeArguments(notice)); }

QString RenderErrorText(const RenderError& error) {
  switch (error.problem) {
    // No problem gives an empty text.
    case RenderProblem::None: return {};
    case RenderProblem::NotMidi: return QString::fromUtf8("MIDIファイルではありません");
    case RenderProblem::TooLong:
      // Both numbers go in as decimal text: first the length the audio would have, then the fixed
      // limit kMaxRenderSeconds.
      return Filled("音声が %1 秒になります。書き出せるのは %2 秒までのため、書き出しませんでした",
                    {std::to_string(error.seconds), std::to_string(kMaxRenderSeconds)});
    case RenderProblem::FormatUnavailable:
      // The library's own text and the format's name fill the two markers.
      return Filled("この libsndfile (%1) は %2 を書き出せません", {error.library, AudioFormatName(error.format)});
    case RenderProblem::EncoderFailed: return Filled("%1 の書き出しに失敗しました", {AudioFormatName(error.format)});
  }
  // Out-of-range problem values give an empty text, like None.
  return {};
}

}  // namespace vorivuv
