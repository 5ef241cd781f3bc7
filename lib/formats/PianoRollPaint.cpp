/*
 * Paints a finished layout onto a canvas from back to front: background, lanes, grid lines in four
 * passes by kind, notes with the playing and selected highlights, and labels last so text stays on
 * top. The colour functions map each kind to a fixed RGB triple, and their fallbacks cover values
 * outside the enums.
 */
#include "formats/PianoRollPaint.h"

namespace vorivuv {

RollColor LaneColor(LaneKind kind) {
  switch (kind) {
    case LaneKind::WhiteKey: return {255, 255, 255};
    case LaneKind::BlackKey: return {236, 239, 245};
    case LaneKind::OutOfRange: return {252, 232, 232};
  }
  return kRollBackground;
}

RollColor LineColor(LineKind kind) {
  switch (kind) {
    case LineKind::Row: return {226, 226, 226};
    case LineKind::Beat: return {214, 214, 214};
    case LineKind::Octave: return {120, 120, 120};
    case LineKind::Bar: return {150, 150, 150};
  }
  return kRollTextColor;
}

RollColor NoteColor(NoteMark mark) {
  switch (mark) {
    case NoteMark::None: return {58, 111, 216};
    case NoteMark::OutOfRange: return {216, 48, 48};
    case NoteMark::OddLength: return {150, 150, 150};
  }
  return kRollTextColor;
}

void PaintPianoRoll(const PianoRollLayout& layout, RollCanvas& canvas, const RollHighlight& highlight) {
  canvas.FillRect({0, 0, layout.width, layout.height}, kRollBackground);
  // Lanes are filled before any line, so the lines stay visible over them.
  for (const RollLane& lane : layout.lanes) canvas.FillRect(lane.box, LaneColor(lane.kind));
  // Light lines first, so the octave and bar lines stay whole where they cross them.
  for (const LineKind pass : {LineKind::Row, LineKind::Beat, LineKind::Octave, LineKind::Bar}) {
    for (const RollLine& line : layout.lines) {
      // The pixels from one end to the other, both included.
      if (line.kind == pass) {
        // A horizontal line from x1 to x2 at one y becomes a rectangle x2 - x1 + 1 pixels wide and
        // one pixel high.
        canvas.FillRect({line.x1, line.y1, line.x2 - line.x1 + 1, line.y2 - line.y1 + 1}, LineColor(line.kind));
      }
    }
  }
  for (const RollNote& note : layout.notes) {
    // The playing colour replaces the mark colour, so a playing out-of-range note shows as
    // playing.
    const bool playing = note.index == highlight.playing;
    canvas.FillRect(note.box, playing ? kRollPlayingColor : NoteColor(note.mark));
    if (note.index == highlight.selected) {
      // A two-pixel frame around the note, outside its rectangle.
      const RollRect& b = note.box;
      // The top and bottom strips are b.w + 4 wide, so they also fill the corners; the side strips
      // span only the note's height.
      canvas.FillRect({b.x - 2, b.y - 2, b.w + 4, 2}, kRollSelectedFrame);
      canvas.FillRect({b.x - 2, b.y + b.h, b.w + 4, 2}, kRollSelectedFrame);
      canvas.FillRect({b.x - 2, b.y, 2, b.h}, kRollSelectedFrame);
      canvas.FillRect({b.x + b.w, b.y, 2, b.h}, kRollSelectedFrame);
    }
  }
  for (const RollLabel& label : layout.labels) {
    // Band names use the mark text colour, and every other label uses the plain text colour.
    canvas.Text(label.x, label.baseline, label.size, label.align, label.text,
                label.kind == LabelKind::BandName ? kRollMarkTextColor : kRollTextColor);
  }
}

}  // namespace vorivuv
