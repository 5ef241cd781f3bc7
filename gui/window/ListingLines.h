// The melody's lines in the text area: which line of the listing stands for which note,
// the mark on the line of the note playing, and selecting a note's line. A line counts
// as the listing's only while its text is what the listing wrote there (numbered or
// plain): text the user typed or pasted stands for no note.
#pragma once

#include <QString>
#include <QStringList>

#include "melody/MelodyRecord.h"

class QPlainTextEdit;

namespace vorivuv {

class TListingLines {
 public:
  explicit TListingLines(QPlainTextEdit& memo) : memo_(memo) {}

  // The melody whose listing the text area may show; taken after every refresh.
  void SetMelody(const MelodyRecord& record);

  // The slot of the note whose listing line is line `line` (from 0), or -1.
  int SlotOfLine(int line) const;
  // The slot of the line the text cursor is on, or -1.
  int SlotAtCursor() const;

  // Marks the line of `slot` (its background) and scrolls it into view; -1 clears the mark.
  void MarkPlaying(int slot);
  // Selects the whole line of `slot` and scrolls it into view; false when the text area
  // does not show that note's listing line.
  bool Select(int slot);

 private:
  QPlainTextEdit& memo_;
  QStringList numbered_, plain_;
};

}  // namespace vorivuv
