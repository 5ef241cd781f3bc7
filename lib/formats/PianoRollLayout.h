// The piano roll of a melody as plain data: where every lane, grid line, note rectangle
// and label goes, in pixels, computed once from the record and drawn as it is by the
// window and by the picture files.
//
// Time runs left to right at a constant width per sixteenth (a whole note is sixteen of
// them); pitch runs bottom to top over the named range ド▼..シ▲ (16..51), one row a
// semitone, with the note names on the left and a heavier line at each octave. A band
// above and one below the range hold the notes whose pitch lies outside it (marked so).
// Rests are gaps. A length that is none of the five note values takes one sixteenth and
// is marked. The title and the tempo stand above the grid.
//
// All text in the layout is UTF-8, ready to draw; coordinates are whole pixels from the
// picture's top left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "melody/MelodyRecord.h"

namespace vorivuv {

struct RollRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const RollRect&) const = default;
};

// A row's background: a white-key or black-key pitch, or a band for notes out of range.
enum class LaneKind { WhiteKey, BlackKey, OutOfRange };
struct RollLane {
  RollRect box;
  LaneKind kind;
};

// Grid lines, lightest first: between rows and beats, then octaves and bars.
enum class LineKind { Row, Beat, Octave, Bar };
struct RollLine {
  int x1, y1, x2, y2;
  LineKind kind;
};

// What marks a note: nothing, a pitch outside 16..51, or a length that is no note value.
enum class NoteMark { None, OutOfRange, OddLength };
struct RollNote {
  int index;      // the note's slot in the record
  int32_t pitch;  // as in the record
  RollRect box;
  NoteMark mark;
};

enum class LabelKind { Title, Tempo, NoteName, BandName };
enum class Align { Left, Right };
struct RollLabel {
  int x, baseline;  // the left end (Align::Left) or right end (Align::Right) of the text
  int size;         // pixel size of the font
  Align align;
  LabelKind kind;
  std::string text;  // UTF-8
};

struct PianoRollLayout {
  int width = 0, height = 0;
  RollRect grid;  // the area of the lanes, bands included
  std::vector<RollLane> lanes;
  std::vector<RollLine> lines;
  std::vector<RollNote> notes;  // in melody order; rests have none
  std::vector<int> slotX;       // the left edge of every slot, notes and rests alike
  std::vector<RollLabel> labels;
};

// Sizes, in pixels.
inline constexpr int kRollSixteenthWidth = 6;
inline constexpr int kRollRowHeight = 12;
inline constexpr int kRollGridLeft = 60;   // the note names stand to the left of this
inline constexpr int kRollGridTop = 36;    // the title and tempo stand above this
inline constexpr int kRollMargin = 8;
inline constexpr int kRollMinWidth = 320;  // wide enough for a title and the tempo

// The layout of the record's first NoteCount notes, with `title` (UTF-8; none when
// empty) and the record's tempo above the grid. The grid covers whole bars of four
// quarters, at least one.
PianoRollLayout LayOutPianoRoll(const MelodyRecord& r, std::string_view title);

// The sixteenths a stored length takes in the roll: 16 for a whole note .. 1 for a
// sixteenth; 0 when the length is none of the five note values.
int RollSixteenths(const MelodyRecord& r, int32_t code);

// The top of the row of `pitch` (a pitch outside 16..51 is in the band on its side).
int RollRowTop(int32_t pitch);

// The slot of the note whose rectangle holds the point, or -1.
int RollNoteAt(const PianoRollLayout& layout, int x, int y);

// The rectangle of the note in `slot`, or none (an empty rectangle) for a rest or a slot
// past the notes.
RollRect RollNoteBox(const PianoRollLayout& layout, int slot);

// The layout as text, one item a line, for tests and for looking at:
//   size W H / grid X Y W H / lane X Y W H KIND / line X1 Y1 X2 Y2 KIND /
//   note SLOT PITCH X Y W H [MARK] / label X BASELINE SIZE ALIGN KIND TEXT
std::string DumpPianoRollLayout(const PianoRollLayout& layout);

}  // namespace vorivuv
