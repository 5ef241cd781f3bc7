// How a piano-roll layout is drawn: the colours of every kind of lane, line, note and
// label, and the order they are drawn in, the same for every surface. A surface (the
// window's, a picture file's) only needs to fill a rectangle and draw a text;
// it implements RollCanvas and hands itself to PaintPianoRoll. Grid lines are one pixel
// wide and drawn as rectangles, so they fall on whole pixels on every surface.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/PianoRollLayout.h"

namespace vorivuv {

struct RollColor {
  uint8_t r, g, b;
  bool operator==(const RollColor&) const = default;
};

// What a surface draws with. Coordinates are whole pixels.
class RollCanvas {
 public:
  virtual ~RollCanvas() = default;
  virtual void FillRect(const RollRect& box, RollColor color) = 0;
  // UTF-8 text in the Japanese sans-serif face at `size` pixels, its baseline at y.
  virtual void Text(int x, int baseline, int size, Align align, std::string_view utf8, RollColor color) = 0;
};

// The notes to draw apart from the rest, by slot; -1 for none.
struct RollHighlight {
  int playing = -1;   // the note sounding now
  int selected = -1;  // the note of the selected listing line
};

// The face every surface draws the labels in (fonts-ipafont-gothic): the same metrics on
// the window and in the picture files.
inline constexpr char kRollFontFamily[] = "IPAGothic";

inline constexpr RollColor kRollBackground{255, 255, 255};

RollColor LaneColor(LaneKind kind);
RollColor LineColor(LineKind kind);
RollColor NoteColor(NoteMark mark);
inline constexpr RollColor kRollPlayingColor{255, 140, 0};
inline constexpr RollColor kRollSelectedFrame{0, 0, 0};
inline constexpr RollColor kRollTextColor{0, 0, 0};
inline constexpr RollColor kRollMarkTextColor{176, 0, 0};

// Draws the whole layout onto the canvas: background, lanes, lines, notes, labels.
void PaintPianoRoll(const PianoRollLayout& layout, RollCanvas& canvas, const RollHighlight& highlight = {});

}  // namespace vorivuv
