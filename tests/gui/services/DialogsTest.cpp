// The real message box: its buttons read as on a Japanese Windows, and the button
// pressed is the answer. The file dialogs' filters, converted to Qt's form.
#include "services/Dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

TEST(QtDialogs, MessageBoxButtonsAreJapaneseAndAnswerWhatWasPressed) {
  test::QtTestApp();
  const struct {
    MsgButtons buttons;
    QStringList captions;  // in any order
    int press;             // index into captions
    MsgResult answer;
  } cases[] = {
      {MsgButtons::Ok, {"OK"}, 0, MsgResult::Ok},
      {MsgButtons::OkCancel, {"OK", "キャンセル"}, 1, MsgResult::Cancel},
      {MsgButtons::YesNo, {"はい(&Y)", "いいえ(&N)"}, 0, MsgResult::Yes},
      {MsgButtons::YesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, 1, MsgResult::No},
      {MsgButtons::YesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, 2, MsgResult::Cancel},
  };
  QtDialogs dialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.captions.join(' ').toStdString());
    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << "no message box";
        return;
      }
      QAbstractButton* pressed = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        seen << b->text();
        if (b->text() == c.captions[c.press]) pressed = b;
      }
      if (pressed == nullptr) {
        box->reject();
        return;
      }
      pressed->click();
    });
    const MsgResult answer =
        dialogs.messageBox(nullptr, QStringLiteral("本文"), QStringLiteral("VORIVUV"), c.buttons, MsgIcon::Question);
    seen.sort();
    QStringList expected = c.captions;
    expected.sort();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(ConvertFilter, EveryPairBecomesANameFilterWithBothLetterCases) {
  const struct {
    const char* original;
    QStringList converted;
  } cases[] = {
      {"着信音ﾌｧｲﾙ(*.MLD)|*.MLD", {"着信音ﾌｧｲﾙ(*.MLD) (*.MLD *.mld)"}},
      {"HTML形式(*.html,*.htm)|*.html;*.htm", {"HTML形式(*.html,*.htm) (*.html *.HTML *.htm *.HTM)"}},
      {"A|*.Mld|B|*.b", {"A (*.Mld *.MLD *.mld)", "B (*.b *.B)"}},
      {"A| *.x ;; *.y", {"A (*.x *.X *.y *.Y)"}},  // spaces trimmed, empty patterns dropped
      {"A", {}},                                    // a text without its patterns
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertFilter(QString::fromUtf8(c.original)), c.converted) << c.original;
  }
}

// The default extension is added to a name without one; where the folder holds the file
// with that extension in another letter case (songs.omd for songs.OMD), that file is the
// one meant, as on the file systems the extensions come from.
TEST(WithDefaultExtension, AddsTheExtensionOrFindsTheFileInAnotherCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"songs.omd", "tune.Mld", "a.txt"}) QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
  const struct {
    const char* typed;  // as the dialog returns it
    const char* ext;
    const char* meant;
  } cases[] = {
      {"new", "OMD", "new.OMD"},        {"songs", "OMD", "songs.omd"},  {"songs.OMD", "OMD", "songs.omd"},
      {"tune.MLD", "MLD", "tune.Mld"},  {"a", "OMD", "a.OMD"},          {"a.TXT", "OMD", "a.TXT"},
      {"songs.omd", "OMD", "songs.omd"}, {"x.html", "", "x.html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithDefaultExtension(dir.filePath(QString::fromLatin1(c.typed)), QString::fromLatin1(c.ext)),
              dir.filePath(QString::fromLatin1(c.meant)))
        << c.typed;
  }
}

TEST(FilterExtension, OneExtensionInAnyCaseOrNone) {
  const struct {
    const char* filter;
    const char* ext;
  } cases[] = {
      {"FLAC(*.flac) (*.flac *.FLAC)", "flac"},
      {"着信音ﾌｧｲﾙ(*.MLD) (*.MLD *.mld)", "MLD"},
      {"HTML形式(*.html,*.htm) (*.html *.HTML *.htm *.HTM)", ""},
      {"すべてのファイル (*)", ""},
      {"no patterns", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterExtension(QString::fromUtf8(c.filter)), QString::fromUtf8(c.ext)) << c.filter;
  }
}

// A name typed without an extension takes the one of the filter the user chose, and the
// default one while the chosen filter names none.
TEST(QtDialogs, SaveDialogAddsTheChosenFiltersExtension) {
  test::QtTestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    int filter;  // index into the dialog's filters; -1 to leave the first
    const char* meant;
  } cases[] = {{-1, "song.wav"}, {1, "song.flac"}, {3, "song.opus"}, {5, "song.wav"}};
  QtDialogs dialogs;
  for (const auto& c : cases) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        ADD_FAILURE() << "no file dialog";
        return;
      }
      if (c.filter >= 0) dialog->selectNameFilter(dialog->nameFilters().value(c.filter));
      dialog->selectFile(QStringLiteral("song"));
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    const std::optional<QString> path = dialogs.saveFile(
        nullptr, {QStringLiteral("WAV(*.wav)|*.wav|FLAC(*.flac)|*.flac|Ogg Vorbis(*.ogg)|*.ogg|Ogg Opus(*.opus)|*.opus|"
                                 "MP3(*.mp3)|*.mp3"),
                  QStringLiteral("wav"), dir.path()});
    ASSERT_TRUE(path.has_value()) << c.meant;
    EXPECT_EQ(*path, dir.filePath(QString::fromLatin1(c.meant)));
  }
}

}  // namespace
}  // namespace vorivuv
