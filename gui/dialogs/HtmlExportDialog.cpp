/*
 * Builds the HTML export dialog from two group boxes (column layout and extra information) and an
 * OK/Cancel row, and turns OK into a save-file prompt followed by writing the page. ShowModal
 * lends the melody through record_ only while exec() runs. WriteHtml pairs that melody with
 * Settings(), which reads the controls at the moment of writing. lastFileName_ carries the chosen
 * path into the next file dialog, so each export starts where the last one ended.
 */
#include "dialogs/HtmlExportDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "melody/Sjis.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "widgets/FormKit.h"

namespace vorivuv {

TFormHtml::TFormHtml(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
  setObjectName(QStringLiteral("FormHtml"));
  setWindowTitle(QStringLiteral("HTML出力設定"));

  RadioGroup1 = Named(new QGroupBox(QStringLiteral("出力フォーマット"), this), "RadioGroup1");
  RadioButton1 = Named(new QRadioButton(QStringLiteral("1列出力"), RadioGroup1), "RadioButton1");
  RadioButton6 = Named(new QRadioButton(QStringLiteral("6列出力"), RadioGroup1), "RadioButton6");
  // These defaults (six columns, tempo and note numbers on, file name off) apply only when the
  // dialog is built; later changes persist because the dialog is reused.
  RadioButton6->setChecked(true);
  auto* layout1 = new QVBoxLayout(RadioGroup1);
  layout1->addWidget(RadioButton1);
  layout1->addWidget(RadioButton6);

  RadioGroup2 = Named(new QGroupBox(QStringLiteral("付加情報"), this), "RadioGroup2");
  CheckBoxFName = Named(new QCheckBox(QStringLiteral("ファイル名"), RadioGroup2), "CheckBoxFName");
  CheckBoxTempo = Named(new QCheckBox(QStringLiteral("テンポ"), RadioGroup2), "CheckBoxTempo");
  CheckBoxNo = Named(new QCheckBox(QStringLiteral("音番号"), RadioGroup2), "CheckBoxNo");
  CheckBoxTempo->setChecked(true);
  CheckBoxNo->setChecked(true);
  auto* layout2 = new QVBoxLayout(RadioGroup2);
  layout2->addWidget(CheckBoxFName);
  layout2->addWidget(CheckBoxTempo);
  layout2->addWidget(CheckBoxNo);

  const TOkCancel buttons = MakeOkCancel(this, "ButtonOK", "ButtonCancel");
  ButtonOK = buttons.ok;
  ButtonCancel = buttons.cancel;
  connect(ButtonOK, &QPushButton::clicked, this, &TFormHtml::ButtonOKClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &TFormHtml::ButtonCancelClick);

  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup1);
  groups->addWidget(RadioGroup2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(groups);
  top->addLayout(buttons.row);
  top->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border: the user cannot resize it
}

int TFormHtml::ShowModal(const MelodyRecord& record, const QString& fileNameBox) {
  record_ = &record;
  fileNameBox_ = fileNameBox;
  const int result = exec();
  // Cleared after exec, so a WriteHtml call outside ShowModal finds nullptr and returns false
  // without writing.
  record_ = nullptr;
  return result;
}

THtmlSettings TFormHtml::Settings() const {
  THtmlSettings s;
  s.SixColumns = RadioButton6->isChecked();
  s.FileName = CheckBoxFName->isChecked();
  s.Tempo = CheckBoxTempo->isChecked();
  s.NoteNumbers = CheckBoxNo->isChecked();
  return s;
}

void TFormHtml::ButtonOKClick() {
  FileDialogOptions options;
  options.filter = QStringLiteral("HTML形式(*.html,*.htm)|*.html;*.htm");
  options.defaultExtension = QStringLiteral("html");
  options.initialPath = lastFileName_;
  const std::optional<QString> fileName = dialogs_.saveFile(this, options);
  // Cancelling the file dialog also closes this dialog, so ShowModal returns Rejected.
  if (!fileName) {
    reject();
    return;
  }
  // Stored before writing, so the next file dialog opens on this path even when the write fails.
  lastFileName_ = *fileName;
  // On a failed write the dialog stays open, so the user can choose another file.
  if (WriteHtml(*fileName)) accept();
}

void TFormHtml::ButtonCancelClick() { reject(); }

bool TFormHtml::WriteHtml(const QString& fileName) {
  if (record_ == nullptr) return false;
  const std::string box = Utf8ToCp932(fileNameBox_.toStdString());
  const int error = WriteHtmlFile(LocalPath(fileName), *record_, box, Settings());
  // A nonzero code from WriteHtmlFile is turned into the user's message by FileErrorText.
  if (error != 0) {
    dialogs_.errorReport(this, FileErrorText(error));
    return false;
  }
  return true;
}

void TFormHtml::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred after the base showEvent on every showing, since the same dialog is shown again each
  // time.
  CentreOnDesktop(this);
}

}  // namespace vorivuv
