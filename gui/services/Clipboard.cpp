/*
 * Implements the Qt-backed clipboard. Each call reaches the application's clipboard through
 * SystemClipboard, which throws EClipboard when no QGuiApplication exists. Text is converted
 * between CP932 and Qt's Unicode strings. setText also records the converted text in lastSet_,
 * which keepAfterExit later hands on as UTF-8.
 */
#include "services/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include "melody/Sjis.h"
#include "services/ClipboardKeeper.h"

namespace vorivuv {

EClipboard::EClipboard() : std::runtime_error("クリップボードを開くことができません") {}

namespace {

// Without a running application there is no clipboard to open.
QClipboard& SystemClipboard() {
  QClipboard* board = qGuiApp != nullptr ? QGuiApplication::clipboard() : nullptr;
  if (board == nullptr) throw EClipboard();
  return *board;
}

}  // namespace

QtClipboard::QtClipboard(QString keeperPath) : keeperPath_(std::move(keeperPath)) {
  // Connected only if an application exists at construction; otherwise changed is never emitted.
  if (qGuiApp != nullptr) connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Clipboard::changed);
}

bool QtClipboard::hasText() const {
  const QMimeData* data = SystemClipboard().mimeData();
  return data != nullptr && data->hasText();
}

std::string QtClipboard::getText() const { return Utf8ToCp932(SystemClipboard().text().toStdString()); }

void QtClipboard::setText(std::string_view cp932) {
  QClipboard& board = SystemClipboard();
  // keepAfterExit serves lastSet_, not the clipboard's current content, so it is this text that
  // outlives the program.
  lastSet_ = QString::fromStdString(Cp932ToUtf8(cp932));
  board.setText(lastSet_);
}

void QtClipboard::empty() { SystemClipboard().clear(); }

void QtClipboard::keepAfterExit() {
  KeepClipboardTextAfterExit(lastSet_.toUtf8(), keeperPath_.isEmpty() ? DefaultClipboardKeeperPath() : keeperPath_);
}

void PasteIntoTextArea(const Clipboard& clipboard, QPlainTextEdit& textArea) {
  // An unusable clipboard is swallowed here, leaving the text area as it was.
  try {
    if (!clipboard.hasText()) return;
    textArea.insertPlainText(QString::fromStdString(Cp932ToUtf8(clipboard.getText())));
  } catch (const EClipboard&) {
  }
}

}  // namespace vorivuv
