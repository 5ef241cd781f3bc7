/*
 * Keeps two CP932 renderings of the melody's listing (numbered and plain), split into lines, and
 * links each line of the text area to a note slot by comparing the line's present text with the
 * same line of either rendering. MarkPlaying and Select both check through SlotOfLine, so only a
 * line the user has left untouched is marked, scrolled to or selected. SetMelody must follow every
 * refresh of the text area, or the stored lines no longer match what it shows.
 */
#include "window/ListingLines.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "melody/Sjis.h"
#include "notations/KatakanaText.h"

namespace vorivuv {

namespace {

// The listing ends each line with CRLF, so the split's last element is the empty piece after the
// final break; an empty listing splits to one empty piece and so gives no lines at all.
QStringList Lines(const std::string& cp932) {
  QStringList lines = QString::fromStdString(Cp932ToUtf8(cp932)).split(QStringLiteral("\r\n"));
  lines.removeLast();  // after the last line break
  return lines;
}

// The colour behind the line of the note playing: the roll's own.
const QColor kPlayingLine(255, 214, 160);

}  // namespace

void TListingLines::SetMelody(const MelodyRecord& record) {
  numbered_ = Lines(MelodyToText(record, false));
  plain_ = Lines(MelodyToText(record, true));
}

int TListingLines::SlotOfLine(int line) const {
  if (line < 0 || line >= numbered_.size()) return -1;
  const QString text = memo_.document()->findBlockByNumber(line).text();
  return text == numbered_[line] || text == plain_[line] ? line : -1;
}

int TListingLines::SlotAtCursor() const { return SlotOfLine(memo_.textCursor().blockNumber()); }

void TListingLines::MarkPlaying(int slot) {
  QList<QTextEdit::ExtraSelection> marks;
  if (SlotOfLine(slot) >= 0) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(memo_.document()->findBlockByNumber(slot));
    mark.format.setBackground(kPlayingLine);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks.append(mark);
    // Into view without moving the user's cursor: the scroll bar counts listing lines.
    const int first = memo_.cursorForPosition(QPoint(0, 0)).blockNumber();
    const int last = memo_.cursorForPosition(QPoint(0, memo_.viewport()->height() - 1)).blockNumber();
    if (slot < first || slot > last) {
      QScrollBar* bar = memo_.verticalScrollBar();
      bar->setValue(bar->value() + (slot - first) - (last - first) / 3);
    }
  }
  // The list is empty when the slot is -1 or its line was edited, so this also clears any earlier
  // mark.
  memo_.setExtraSelections(marks);
}

bool TListingLines::Select(int slot) {
  if (SlotOfLine(slot) < 0) return false;
  // The cursor anchors at the start of the line's block, and moving to its end while keeping the
  // anchor selects the whole line's text.
  QTextCursor cursor(memo_.document()->findBlockByNumber(slot));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  memo_.setTextCursor(cursor);
  memo_.ensureCursorVisible();
  return true;
}

}  // namespace vorivuv
