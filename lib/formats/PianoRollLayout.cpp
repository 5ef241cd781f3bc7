/*
 * Computes the piano roll as data in a fixed order. The notes come first, because their total time
 * sets the grid width. Then come the lanes and note names for each row, the row and beat lines,
 * and the title and tempo labels, which are placed against the final width. Hit testing and the
 * text dump read the finished layout back, and the three name functions supply the dump's kind
 * words.
 */
#include "formats/PianoRollLayout.h"

#include <algorithm>

#include "formats/MidiFile.h"
#include "melody/Sjis.h"

namespace vorivuv {

namespace {

// Rows from the top: the band above the range, シ▲ (51) down to ド▼ (16), the band below.
constexpr int kRangeRows = kHighestPitch - kLowestPitch + 1;
// One band row above and one below the named range; with 16..51 that is 36 + 2 = 38 rows.
constexpr int kRows = kRangeRows + 2;
constexpr int kSixteenthsPerBeat = 4;
constexpr int kSixteenthsPerBar = 16;
constexpr int kTitleBaseline = 22;
constexpr int kTitleSize = 14;
constexpr int kTempoSize = 12;
constexpr int kNameSize = 10;
constexpr int kNameGap = 4;  // between a name's right end and the grid

bool IsBlackKey(int32_t pitch) {
  // Counted from ド, the steps 1, 3, 6, 8 and 10 are the sharps. Only range pitches reach here, so
  // the difference is never negative.
  switch ((pitch - kLowestPitch) % 12) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
  }
}

// A row boundary counted from the grid's top: the frame, the range's edges and the line
// below each ド are octave lines.
bool IsOctaveBoundary(int boundary) {
  // Boundary b lies under row b-1. For example, boundary 13 lies under row 12, pitch 51 - 11 = 40,
  // which is 24 above ド▼ and so a ド. Boundaries 1 and kRows-1 edge the bands and also fit the
  // twelve-step rule.
  return boundary == 0 || boundary == kRows || (boundary >= 1 && boundary <= kRows - 1 && (boundary - 1) % 12 == 0);
}

// Rounds n up to a multiple of step: 20 with a step of 16 becomes 32, and 0 stays 0.
int RoundUp(int n, int step) { return (n + step - 1) / step * step; }

const char* LaneName(LaneKind k) {
  switch (k) {
    case LaneKind::WhiteKey: return "white";
    case LaneKind::BlackKey: return "black";
    case LaneKind::OutOfRange: return "band";
  }
  return "?";
}

const char* LineName(LineKind k) {
  switch (k) {
    case LineKind::Row: return "row";
    case LineKind::Beat: return "beat";
    case LineKind::Octave: return "octave";
    case LineKind::Bar: return "bar";
  }
  return "?";
}

const char* LabelName(LabelKind k) {
  switch (k) {
    case LabelKind::Title: return "title";
    case LabelKind::Tempo: return "tempo";
    case LabelKind::NoteName: return "name";
    case LabelKind::BandName: return "band";
  }
  return "?";
}

std::string Rect(const RollRect& b) {
  return std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.w) + " " + std::to_string(b.h);
}

}  // namespace

// A sixteenth's rest is twelve ticks, so a quarter note's 48 ticks give 4.
int RollSixteenths(const MelodyRecord& r, int32_t code) {
  // The same table the MIDI file is timed by: a rest's ticks, twelve to a sixteenth.
  return static_cast<int>(TicksOfLength(LengthFromRecord(r, code)).Rest) / 12;
}

int RollRowTop(int32_t pitch) {
  // Row 0 is the upper band, rows 1..kRows-2 run from kHighestPitch down, and kRows-1 is the lower
  // band; for example, 51 is row 1 and 16 is row 36.
  int row = 0;  // above the range
  if (pitch < kLowestPitch) row = kRows - 1;
  else if (pitch <= kHighestPitch) row = 1 + (kHighestPitch - pitch);
  return kRollGridTop + row * kRollRowHeight;
}

PianoRollLayout LayOutPianoRoll(const MelodyRecord& r, std::string_view title) {
  PianoRollLayout l;

  // 1. The notes, left to right; a rest moves time on and leaves a gap.
  int time = 0;  // in sixteenths
  const int count = NotesInUse(r);
  for (int i = 0; i < count; ++i) {
    const int32_t pitch = r.Pitch[i];
    int span = RollSixteenths(r, r.Length[i]);
    // A span of 0 marks a length that is none of the five values; it still takes one sixteenth, so
    // the note gets a visible box and time moves on.
    const bool odd = span == 0;
    if (odd) span = 1;
    // slotX gets an entry for rests too, so its indices match record slots.
    l.slotX.push_back(kRollGridLeft + time * kRollSixteenthWidth);
    if (pitch != kRest) {
      // An out-of-range pitch is marked as such even when its length is also odd.
      const NoteMark mark = !IsNamedPitch(pitch) ? NoteMark::OutOfRange : odd ? NoteMark::OddLength : NoteMark::None;
      // The box is inset one pixel at the top, the bottom and the right, so neighbouring notes and
      // the row lines stay visible.
      l.notes.push_back({i, pitch,
                         {kRollGridLeft + time * kRollSixteenthWidth, RollRowTop(pitch) + 1,
                          span * kRollSixteenthWidth - 1, kRollRowHeight - 2},
                         mark});
    }
    time += span;
  }

  // 2. The size: whole bars, at least enough for the title and the tempo.
  int sixteenths = std::max(RoundUp(time, kSixteenthsPerBar), kSixteenthsPerBar);
  while (kRollGridLeft + sixteenths * kRollSixteenthWidth + kRollMargin < kRollMinWidth) sixteenths += kSixteenthsPerBar;
  // At least three bars here: one bar gives 60 + 96 + 8 = 164 and two give 260, both under 320, so
  // 48 sixteenths (356) is the smallest grid. An empty melody also gets this width.
  l.grid = {kRollGridLeft, kRollGridTop, sixteenths * kRollSixteenthWidth, kRows * kRollRowHeight};
  l.width = l.grid.x + l.grid.w + kRollMargin;
  // With 38 rows the height is 36 + 456 + 8 = 500.
  l.height = l.grid.y + l.grid.h + kRollMargin;

  // 3. Lanes and names, top to bottom.
  const std::string band = "範囲外";
  for (int row = 0; row < kRows; ++row) {
    const int top = l.grid.y + row * kRollRowHeight;
    // The name's baseline sits two pixels above its row's bottom edge.
    const int baseline = top + kRollRowHeight - 2;
    const RollRect box{l.grid.x, top, l.grid.w, kRollRowHeight};
    if (row == 0 || row == kRows - 1) {
      l.lanes.push_back({box, LaneKind::OutOfRange});
      l.labels.push_back({kRollGridLeft - kNameGap, baseline, kNameSize, Align::Right, LabelKind::BandName, band});
      continue;
    }
    // Row 1 is kHighestPitch, and each row below is one semitone lower.
    const int32_t pitch = kHighestPitch - (row - 1);
    l.lanes.push_back({box, IsBlackKey(pitch) ? LaneKind::BlackKey : LaneKind::WhiteKey});
    l.labels.push_back({kRollGridLeft - kNameGap, baseline, kNameSize, Align::Right, LabelKind::NoteName,
                        Cp932ToUtf8(PitchName(pitch))});
  }

  // 4. Grid lines: a row line at every row boundary, a beat line every quarter.
  for (int b = 0; b <= kRows; ++b) {
    // There are kRows + 1 boundaries, so the frame's top and bottom lines are included.
    const int y = l.grid.y + b * kRollRowHeight;
    l.lines.push_back({l.grid.x, y, l.grid.x + l.grid.w, y, IsOctaveBoundary(b) ? LineKind::Octave : LineKind::Row});
  }
  // s runs up to sixteenths inclusive, so the right frame is drawn. Because the grid is whole
  // bars, that last line is a Bar line.
  for (int s = 0; s <= sixteenths; s += kSixteenthsPerBeat) {
    const int x = l.grid.x + s * kRollSixteenthWidth;
    l.lines.push_back({x, l.grid.y, x, l.grid.y + l.grid.h, s % kSixteenthsPerBar == 0 ? LineKind::Bar : LineKind::Beat});
  }

  // 5. Title and tempo. Any tempo other than 120 plays as 144.
  if (!title.empty()) {
    l.labels.push_back({kRollMargin, kTitleBaseline, kTitleSize, Align::Left, LabelKind::Title, std::string(title)});
  }
  // Right-aligned at the final width, which is why the labels come after the size is known.
  l.labels.push_back({l.width - kRollMargin, kTitleBaseline, kTempoSize, Align::Right, LabelKind::Tempo,
                      "テンポ " + std::to_string(PlayedTempo(r))});
  return l;
}

int RollNoteAt(const PianoRollLayout& layout, int x, int y) {
  // Boxes follow time order and never overlap, so the first hit is the only one.
  for (const RollNote& n : layout.notes) {
    if (n.box.Contains(x, y)) return n.index;
  }
  return -1;
}

RollRect RollNoteBox(const PianoRollLayout& layout, int slot) {
  // A rest has no RollNote, so its slot finds none and gives the empty rectangle.
  const auto it = std::find_if(layout.notes.begin(), layout.notes.end(), [slot](const RollNote& n) { return n.index == slot; });
  return it == layout.notes.end() ? RollRect{} : it->box;
}

std::string DumpPianoRollLayout(const PianoRollLayout& l) {
  std::string out = "size " + std::to_string(l.width) + " " + std::to_string(l.height) + "\n";
  out += "grid " + Rect(l.grid) + "\n";
  for (const RollLane& lane : l.lanes) out += "lane " + Rect(lane.box) + " " + LaneName(lane.kind) + "\n";
  for (const RollLine& line : l.lines) {
    out += "line " + std::to_string(line.x1) + " " + std::to_string(line.y1) + " " + std::to_string(line.x2) + " " +
           std::to_string(line.y2) + " " + LineName(line.kind) + "\n";
  }
  for (size_t i = 0; i < l.slotX.size(); ++i) out += "slot " + std::to_string(i) + " " + std::to_string(l.slotX[i]) + "\n";
  for (const RollNote& n : l.notes) {
    out += "note " + std::to_string(n.index) + " " + std::to_string(n.pitch) + " " + Rect(n.box);
    if (n.mark == NoteMark::OutOfRange) out += " out";
    if (n.mark == NoteMark::OddLength) out += " odd";
    out += "\n";
  }
  for (const RollLabel& t : l.labels) {
    out += "label " + std::to_string(t.x) + " " + std::to_string(t.baseline) + " " + std::to_string(t.size) + " " +
           (t.align == Align::Left ? "left " : "right ") + LabelName(t.kind) + " " + t.text + "\n";
  }
  return out;
}

}  // namespace vorivuv
