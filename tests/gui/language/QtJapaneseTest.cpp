// Qt's own parts of the window in Japanese: the Save As dialog and the text area's
// context menu, checked text by text on a real X server (this program runs under
// xvfb-run with LANG=ja_JP.UTF-8). Each check first looks without Qt's catalogue, where
// it must find English (so it can fail), then with it, where it must find none; the
// screenshots of the Japanese versions are left in the build tree.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <functional>

#include "services/Dialogs.h"
#include "services/QtTranslation.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

// The words of a text shown to the user: mnemonics ("(&S)", "&"), a shortcut after a tab
// and file patterns in parentheses ("(*.MLD *.mld)") are not language.
QString Words(QString text) {
  text = text.section(QLatin1Char('\t'), 0, 0);
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
  text.remove(QLatin1Char('&'));
  text.remove(QRegularExpression(QStringLiteral("\\(\\*[^)]*\\)")));
  return text;
}

// The English among `texts`: every one holding a word of two or more Latin letters.
QStringList English(const QStringList& texts) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  QStringList found;
  for (const QString& t : texts) {
    if (Words(t).contains(word)) found << t;
  }
  return found;
}

// Everything a file dialog shows in words: title, labels, buttons and their tips, the
// file-type list, the column headers and the places in the side bar that are not
// folders of the user's (a folder's own name is the user's, in whatever language).
QStringList DialogTexts(QFileDialog& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->isVisible()) texts << label->text();
  }
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->isVisible()) texts << button->text() << button->toolTip();
  }
  if (const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < types->count(); ++i) texts << types->itemText(i);
  }
  if (const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    for (int i = 0; i < details->header()->count(); ++i) {
      texts << details->model()->headerData(i, Qt::Horizontal).toString();
    }
  }
  if (const auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
    for (int row = 0; row < places->model()->rowCount(); ++row) {
      const QModelIndex place = places->model()->index(row, 0);
      const QString folder = QDir(place.data(Qt::UserRole + 1).toUrl().toLocalFile()).dirName();
      if (place.data().toString() != folder) texts << place.data().toString();
    }
  }
  return texts;
}

// Runs the window's Save As dialog (the real one, through QtDialogs) in `folder`, hands
// it to `look` while it is open and cancels it.
void WithSaveAsDialog(const QString& folder, const std::function<void(QFileDialog&)>& look) {
  bool seen = false;
  QTimer::singleShot(200, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen = true;
    look(*dialog);
    dialog->reject();
  });
  QtDialogs dialogs;
  EXPECT_FALSE(dialogs.saveFile(nullptr, {QStringLiteral("着信音ﾌｧｲﾙ(*.MLD)|*.MLD"), QStringLiteral("mld"),
                                          folder + QStringLiteral("/曲.mld")}));
  ASSERT_TRUE(seen) << "the Save As dialog did not open";
}

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

QString Screenshot(const char* name) {
  QDir(QStringLiteral(VORIVUV_BINARY_DIR)).mkpath(QStringLiteral("screenshots"));
  return QStringLiteral(VORIVUV_BINARY_DIR "/screenshots/") + QLatin1String(name);
}

// Both surfaces in one test, in order: Qt's catalogue, once installed, stays for the
// rest of the program.
TEST(QtJapanese, SaveAsDialogAndTextAreaMenuShowNoEnglish) {
  QApplication& app = test::QtTestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPlainTextEdit memo;
  memo.setPlainText(QStringLiteral("ドレミ"));
  memo.selectAll();
  memo.show();

  WithSaveAsDialog(dir.path(), [](QFileDialog& dialog) {
    EXPECT_FALSE(English(DialogTexts(dialog)).isEmpty()) << "without the catalogue the dialog should be English";
  });
  {
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    EXPECT_FALSE(English(MenuTexts(*menu)).isEmpty()) << "without the catalogue the menu should be English";
  }

  ASSERT_TRUE(InstallQtJapanese(app)) << "qtbase_ja not found in " << QtTranslationsFolder().toStdString()
                                      << " (Debian package qt6-translations-l10n)";
  WithSaveAsDialog(dir.path(), [](QFileDialog& dialog) {
    const QStringList texts = DialogTexts(dialog);
    EXPECT_EQ(English(texts), QStringList()) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("すべてのファイル (*)")));
    // Wide enough that the Japanese column names and file names can be read.
    const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    EXPECT_GE(details->header()->sectionSize(0), 300);
    const auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    EXPECT_GE(places->width(), 150);
    EXPECT_TRUE(dialog.grab().save(Screenshot("save-as-dialog.png")));
  });
  const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
  const QStringList texts = MenuTexts(*menu);
  EXPECT_EQ(English(texts), QStringList()) << texts.join(QLatin1Char('|')).toStdString();
  menu->popup(memo.mapToGlobal(QPoint(10, 10)));
  QApplication::processEvents();
  EXPECT_TRUE(menu->grab().save(Screenshot("text-area-menu.png")));
}

}  // namespace
}  // namespace vorivuv
