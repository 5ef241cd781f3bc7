/*
 * Drives the HTML export dialog TFormHtml as a user would. Each test queues the file names the
 * save dialog will return in dialogs.files and runs an action while ShowModal is open. It then
 * checks the modal result, the questions recorded in dialogs.asked, the messages in dialogs.shown
 * and the bytes written under the fixture's folder. Expected pages come from HtmlDocument with the
 * same record, the Shift-JIS name of 曲.mld and the expected settings, so these tests check which
 * file and settings the dialog uses, not the page's layout.
 */
#include "dialogs/HtmlExportDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "support/UiTestUtil.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::RunModal;
using test::Sj;

class FormHtmlTest : public test::TempDir {
 protected:
  template <typename W>
  W* Control(const char* name) {
    return test::Control<W>(form, name);
  }
  void Click(const char* name) { Control<QPushButton>(name)->click(); }
  // Returns the ShowModal result, compared with QDialog::Accepted or Rejected in these tests. act
  // plays the user's part while the dialog is open, and every call in a test reuses the same form.
  int Show(const std::function<void()>& act) {
    return RunModal(form, [this] { return form.ShowModal(record, QStringLiteral("曲.mld")); }, act);
  }
  QString QPath(const std::string& name) const { return QString::fromStdString(Path(name)); }

  // Pitch -1 is a rest, and lengths range from 30 to 480. The seven entries therefore cover rests
  // and several lengths, and fill more than one row of six columns.
  MelodyRecord record = Melody(120, {{28, 120}, {30, 240}, {-1, 30}, {32, 120}, {33, 120}, {35, 60}, {37, 480}});
  // Declared before dialogs and form, so it is constructed before them and destroyed after them.
  test::WithQtApp qtApp;
  ScriptedDialogs dialogs;
  TFormHtml form{dialogs};
};

TEST_F(FormHtmlTest, HasItsControlsCaptionsAndDefaults) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("HTML出力設定"));
  EXPECT_EQ(Control<QGroupBox>("RadioGroup1")->title(), QStringLiteral("出力フォーマット"));
  EXPECT_EQ(Control<QGroupBox>("RadioGroup2")->title(), QStringLiteral("付加情報"));
  const struct {
    const char* name;
    const char* caption;
    bool checked;
  } choices[] = {{"RadioButton1", "1列出力", false}, {"RadioButton6", "6列出力", true},
                 {"CheckBoxFName", "ファイル名", false}, {"CheckBoxTempo", "テンポ", true},
                 {"CheckBoxNo", "音番号", true}};
  for (const auto& c : choices) {
    auto* button = Control<QAbstractButton>(c.name);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(button->isChecked(), c.checked) << c.name;
  }
  EXPECT_EQ(Control<QPushButton>("ButtonOK")->text(), QStringLiteral("OK"));
  EXPECT_TRUE(Control<QPushButton>("ButtonOK")->isDefault());
  EXPECT_EQ(Control<QPushButton>("ButtonCancel")->text(), QStringLiteral("キャンセル"));
  const THtmlSettings s = form.Settings();
  EXPECT_TRUE(s.SixColumns && !s.FileName && s.Tempo && s.NoteNumbers);
}

TEST_F(FormHtmlTest, OkAsksForTheFileWritesThePageAndCloses) {
  dialogs.files.push_back(QPath("page"));  // typed without extension
  EXPECT_EQ(Show([this] { Click("ButtonOK"); }), QDialog::Accepted);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].options.filter, QStringLiteral("HTML形式(*.html,*.htm)|*.html;*.htm"));
  EXPECT_EQ(dialogs.asked[0].options.defaultExtension, QStringLiteral("html"));
  // The name typed as page is read back as page.html. The expected page uses THtmlSettings{}, so
  // the dialog's untouched defaults must give the same page as that value.
  EXPECT_EQ(ReadAll(Path("page.html")), HtmlDocument(record, Sj("曲.mld"), THtmlSettings{}));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(FormHtmlTest, KeepsItsSettingsAndTheLastFileBetweenUses) {
  dialogs.files.push_back(QPath("first.html"));
  Show([this] {
    Control<QRadioButton>("RadioButton1")->setChecked(true);
    Control<QCheckBox>("CheckBoxFName")->setChecked(true);
    Control<QCheckBox>("CheckBoxTempo")->setChecked(false);
    Click("ButtonOK");
  });
  dialogs.files.push_back(QPath("second.htm"));
  EXPECT_EQ(Show([this] { Click("ButtonOK"); }), QDialog::Accepted);

  // These are the values set in the first run's act. The second run changes nothing, so its page
  // shows that the form kept them between ShowModal calls.
  const THtmlSettings chosen{false, true, false, true};
  const THtmlSettings s = form.Settings();
  EXPECT_TRUE(!s.SixColumns && s.FileName && !s.Tempo && s.NoteNumbers);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  // The second file question starts at the file chosen in the first run.
  EXPECT_EQ(dialogs.asked[1].options.initialPath, QPath("first.html"));
  EXPECT_EQ(ReadAll(Path("second.htm")), HtmlDocument(record, Sj("曲.mld"), chosen));
}

TEST_F(FormHtmlTest, CancelInTheFileDialogClosesWithoutWriting) {
  EXPECT_EQ(Show([this] { Click("ButtonOK"); }), QDialog::Rejected);  // nothing queued: cancelled
  EXPECT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.shown.empty());
  // The fixture's folder is fresh for each test, so an empty folder means no file at all was
  // written.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(FormHtmlTest, CancelButtonClosesWithoutAsking) {
  EXPECT_EQ(Show([this] { Click("ButtonCancel"); }), QDialog::Rejected);
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(FormHtmlTest, AFailedWriteIsReportedAndTheDialogStaysOpen) {
  // A directory named like the page makes the write fail with access denied, while
  // missing/page.html fails because its folder does not exist.
  std::filesystem::create_directory(Path("folder.html"));
  const struct {
    std::string file;
    const char* text;
  } failures[] = {{"missing/page.html", "ファイルが見つかりません"},
                  {"folder.html", "ファイルへのアクセスが拒否されました"}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.file);
    // shown is cleared in each pass, so each case expects exactly one error message. The second
    // queued file, good.html, is taken by the second OK click.
    dialogs.shown.clear();
    dialogs.files.push_back(QPath(f.file));
    dialogs.files.push_back(QPath("good.html"));
    bool openAfterFailure = false;
    const int result = Show([&] {
      Click("ButtonOK");
      openAfterFailure = form.isVisible();
      Click("ButtonOK");  // another file: now it works and the dialog closes
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(f.text));
    EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
    EXPECT_TRUE(std::filesystem::exists(Path("good.html")));
  }
}

}  // namespace
}  // namespace vorivuv
