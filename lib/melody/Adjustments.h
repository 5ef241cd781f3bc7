// The five in-place edits of the melody: transpose up or down by a semitone, make every
// note twice as fast or twice as slow, and reverse the note order. The transposition and
// speed edits first check the whole melody against the vocabulary's limits and then
// change every note or none; a refused edit leaves the record exactly as it was and
// reports why, for the caller to show. Only the first NoteCount notes are touched.
#pragma once

#include <string>

#include "melody/MelodyRecord.h"

namespace vorivuv {

enum class AdjustRefusal {
  None,     // done
  TooHigh,  // a sounding pitch is 51 or higher already
  TooLow,   // a sounding pitch is 16 or lower already
  TooFast,  // a note is a sixteenth already
  TooSlow,  // a note is a whole note already
};

// 音程 +: every sounding note one semitone higher; rests stay rests.
AdjustRefusal TonePlus(MelodyRecord& r);
// 音程 -: every sounding note one semitone lower.
AdjustRefusal ToneMinus(MelodyRecord& r);
// ピッチ *2: every length code doubled, so every note lasts half as long.
AdjustRefusal PitchDown(MelodyRecord& r);
// ピッチ /2: every length code halved (truncating), so every note lasts twice as long.
AdjustRefusal PitchUp(MelodyRecord& r);
// 順番を逆に: the notes in reverse order, pitch and length travelling together.
void ReverseNotes(MelodyRecord& r);

// The message shown for a refusal (UTF-8): "これ以上高くできません", "これ以上低くできません",
// "これ以上速くできません", "これ以上遅くできません"; empty for None.
std::string AdjustRefusalText(AdjustRefusal refusal);

}  // namespace vorivuv
