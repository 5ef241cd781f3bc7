// The base of the main-window test fixtures: the Qt application, the services a window is
// made with (scripted or recording: `TFormMain form(dialogs, sounds, clipboard, player)`),
// a fresh folder of the test's own, and the file helpers the window tests share.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMenuBar>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "melody/MelodyRecord.h"
#include "support/QtTestApp.h"
#include "support/ScriptedWindowServices.h"
#include "support/TestMelody.h"
#include "window/MainWindow.h"

namespace vorivuv::test {

// Writes `bytes` as the whole file.
inline void WriteFile(const QString& path, const std::string& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The file's bytes; empty when it cannot be read (a file that must not exist).
inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's bytes, which the test expects to be there.
inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// The .MLD file of `r`, as a window saves it.
inline QByteArray MldBytes(MelodyRecord r) { return QByteArray::fromStdString(MelodyFileBytes(r)); }

// The window's width when it asks for `width`: as wide as the menu bar needs to show every
// menu when that is wider.
inline int WidthForMenuBar(const TFormMain& form, int width) {
  return std::max(width, form.menuBar()->sizeHint().width());
}

class WindowTest : public ::testing::Test, protected WithQtApp, protected ScriptedWindowServices {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // `r` saved as the .MLD file `name` in the test's folder; its path.
  QString Save(const char* name, MelodyRecord r = TestMelody()) const {
    const QString path = Path(name);
    EXPECT_TRUE(SaveMelodyFile(r, QFile::encodeName(path).toStdString()).ok()) << name;
    return path;
  }

  QTemporaryDir dir_;
};

}  // namespace vorivuv::test
