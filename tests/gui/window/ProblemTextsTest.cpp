// The window's Japanese for every code the readers and the audio renderer report: the
// texts the window has always shown for a read that failed or changed the melody.
#include "window/ProblemTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using P = ImportProblem;

// An error of `problem` with no place, the piece given in UTF-8.
ReadError Error(ImportProblem problem, const std::string& piece = {}, std::vector<int64_t> numbers = {}) {
  // Line, column and byte are left as ReadError's defaults here; only At and AtByte set them, so a
  // case built by Error alone expects a text with no place prefix.
  ReadError e;
  e.problem = problem;
  // The piece is stored in the form test::Sj gives it, and the expected texts show it back in
  // UTF-8, so ReadErrorText has to convert it back; 「ド」 in the RtttlNoteEnd case checks this with
  // a non-ASCII piece.
  e.piece = test::Sj(piece);
  // The numbers fill the counts in a text in order: {2, 1} for RtttlNoSuchRingtone gives "2
  // 曲目はありません (1 曲です)", the asked-for ringtone first and the number there are second.
  e.numbers = std::move(numbers);
  return e;
}

// Takes the error by value and returns the changed copy, so it can wrap Error(...) inside the case
// list; At(..., 1, 7) makes the text start "1 行 7 文字目: ".
ReadError At(ReadError e, int line, int column) {
  e.line = line;
  e.column = column;
  return e;
}

// Only the byte offset is set, shown as "N バイト目: "; byte 0 still gets the prefix, as the
// MidiNotMidi case shows, so zero does not mean "no place".
ReadError AtByte(ReadError e, uint64_t byte) {
  e.byte = byte;
  return e;
}

// Each case pairs a built error with its whole expected string, so any change in wording, spacing,
// brackets or full-width punctuation fails here.
TEST(ProblemTexts, EveryReadErrorInTheWindowsJapanese) {
  const std::vector<std::pair<ReadError, const char*>> cases = {
      {At(Error(P::RtttlForm), 1, 7), "1 行 7 文字目: RTTTL の形 (名前:d=4,o=5,b=120:音符,…) になっていません"},
      {Error(P::RtttlDefaultForm, "d"), "「d」 は d=, o=, b= の形ではありません"},
      {Error(P::RtttlDefaultNumber, "b=fast"), "「b=fast」 の値が数ではありません"},
      {Error(P::RtttlDuration, "d=5"), "「d=5」: d は 1, 2, 4, 8, 16, 32, 64 のどれかです"},
      {Error(P::RtttlOctave, "o=12"), "「o=12」: o は 0〜9 です"},
      {Error(P::RtttlBeats, "b=0"), "「b=0」: b は 1〜999 です"},
      {Error(P::RtttlUnknownDefault, "q"), "「q」 は d, o, b のどれでもありません"},
      {Error(P::RtttlEmptyNote), "「,」と「,」の間に音符がありません"},
      {Error(P::RtttlNoteLength, "3"), "「3」: 長さは 1, 2, 4, 8, 16, 32, 64 のどれかです"},
      {At(Error(P::RtttlNotANote, "q"), 3, 6), "3 行 6 文字目: 「q」 は RTTTL の音符ではありません"},
      {Error(P::RtttlNoteEnd, "ド"), "「ド」 は RTTTL の音符の続きになりません"},
      {Error(P::RtttlNoRingtone), "RTTTL の着信音がありません"},
      {Error(P::RtttlNoSuchRingtone, "", {2, 1}), "2 曲目はありません (1 曲です)"},
      {Error(P::MmlTempo, "t0"), "「t0」: t は 1〜999 の数と書きます"},
      {Error(P::MmlOctave, "o12"), "「o12」: o は 0〜9 の数と書きます"},
      {Error(P::MmlOctaveTooFar, ">"), "「>」 でオクターブが外れすぎました"},
      {Error(P::MmlVolume, "v"), "「v」: v は数と書きます"},
      {Error(P::MmlDefaultLength, "l"), "「l」: l は 1〜64 の数と書きます"},
      {Error(P::MmlLength, "65"), "「65」: 長さは 1〜64 の数です"},
      {Error(P::MmlTieFirst), "「&」の前に音がありません"},
      {Error(P::MmlTieLast), "「&」の後に音がありません"},
      {At(Error(P::MmlNotACommand, "x"), 2, 4), "2 行 4 文字目: 「x」 は MML の命令ではありません"},
      {AtByte(Error(P::MidiNotMidi), 0), "0 バイト目: MIDI ファイルではありません (初めに MThd がありません)"},
      {AtByte(Error(P::MidiHeaderShort), 4), "4 バイト目: MThd の長さが 6 より短くなっています"},
      {AtByte(Error(P::MidiHeaderCut), 4), "4 バイト目: MThd が途中で切れています"},
      {AtByte(Error(P::MidiFormat, "", {2}), 8), "8 バイト目: 形式 2 の MIDI ファイルは読めません (形式 0 と 1 が読めます)"},
      {AtByte(Error(P::MidiSmpte), 12), "12 バイト目: SMPTE の時間で書かれた MIDI ファイルは読めません"},
      {AtByte(Error(P::MidiZeroDivision), 12), "12 バイト目: 四分音符の刻みが 0 になっています"},
      {AtByte(Error(P::MidiChunkHeaderCut), 14), "14 バイト目: チャンクの見出しが途中で切れています"},
      {AtByte(Error(P::MidiChunkCut), 14), "14 バイト目: チャンクが途中で切れています"},
      {AtByte(Error(P::MidiNoTracks), 14), "14 バイト目: トラック (MTrk) がありません"},
      {AtByte(Error(P::MidiNumberCut), 22), "22 バイト目: 数が途中で切れています"},
      {AtByte(Error(P::MidiNumberTooLong), 22), "22 バイト目: 4 バイトを超える数があります"},
      {AtByte(Error(P::MidiEventCut), 23), "23 バイト目: イベントが途中で切れています"},
      {AtByte(Error(P::MidiMetaEventCut), 23), "23 バイト目: メタイベントが途中で切れています"},
      {AtByte(Error(P::MidiNoStatus), 23), "23 バイト目: ステータスのないイベントがあります"},
      {AtByte(Error(P::MidiDataHigh), 25), "25 バイト目: データが 80 以上です"},
      {AtByte(Error(P::MidiNotAnEvent, "", {0xF4}), 23), "23 バイト目: F4 は MIDI ファイルのイベントではありません"},
      {Error(P::MidiNoSuchTrack, "", {2, 1}), "トラック 2 はありません (1 トラックです)"},
      {Error(P::MidiNoNotes), "MIDI ファイルに音がありません"},
      {Error(P::MidiTrackNoNotes, "", {1}), "トラック 1 には音がありません"},
      {Error(P::MidiChannelNoNotes, "", {16}), "チャンネル 16 には音がありません"},
      {Error(P::MidiTrackChannelNoNotes, "", {1, 3}), "トラック 1 のチャンネル 3 には音がありません"},
  };
  // toStdString yields UTF-8, matching the literals; EXPECT_EQ rather than ASSERT lets one run
  // report every case that differs.
  for (const auto& [error, text] : cases) EXPECT_EQ(ReadErrorText(error).toStdString(), text);
}

TEST(ProblemTexts, EveryFitNoticeInTheWindowsJapanese) {
  // Each notice is a change kind and its numbers: Tempo takes two, the old tempo then the new one
  // (131 to 120), and every other kind takes a single count.
  const std::vector<std::pair<FitNotice, const char*>> cases = {
      {{FitChange::Tempo, {131, 120}}, "テンポ 131 を 120 にしました (音の長さの比はそのままです)"},
      {{FitChange::TempoChanges, {2}}, "途中のテンポの変化 (2 回) は使わず、初めのテンポにしました"},
      {{FitChange::Overlapped, {4}}, "重なった音は高い音を残し、4 個の音を短くするか省きました"},
      {{FitChange::TiesIgnored, {2}}, "高さの違う音の間の & (2 個) はつながずに読みました"},
      {{FitChange::Rounded, {4}}, "4 個の音と休符の長さを16分音符の刻みに合わせました"},
      {{FitChange::Split, {1}}, "全・2分・4分・8分・16分音符にない長さの 1 個の音を、音符と休符に分けました"},
      {{FitChange::Folded, {1}}, "音域 ド▼..シ▲ の外にある 1 個の音をオクターブ移しました"},
      {{FitChange::Cut, {2}}, "128 音を超えた 2 個の音と休符 (またはその一部) は入りませんでした"},
  };
  for (const auto& [notice, text] : cases) EXPECT_EQ(FitNoticeText(notice).toStdString(), text);
}

// Only TooLong uses the seconds, 772 here, set against the 600-second limit written in the text,
// and only FormatUnavailable uses the library string, shown in parentheses; the format gives the
// name, Opus as "Ogg Opus" and Mp3 as "MP3".
TEST(ProblemTexts, RenderErrorsInJapanese) {
  const std::vector<std::pair<RenderError, const char*>> cases = {
      // problem, format, seconds, library
      {{RenderProblem::NotMidi, AudioFormat::Wav, 0, ""}, "MIDIファイルではありません"},
      {{RenderProblem::TooLong, AudioFormat::Wav, 772, ""}, "音声が 772 秒になります。書き出せるのは 600 秒までのため、書き出しませんでした"},
      {{RenderProblem::FormatUnavailable, AudioFormat::Opus, 0, "libsndfile-1.0.31"},
       "この libsndfile (libsndfile-1.0.31) は Ogg Opus を書き出せません"},
      {{RenderProblem::EncoderFailed, AudioFormat::Mp3, 0, ""}, "MP3 の書き出しに失敗しました"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(RenderErrorText(error).toStdString(), text);
}

}  // namespace
}  // namespace vorivuv
