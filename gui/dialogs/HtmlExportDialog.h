// TFormHtml, the HTML output dialog: the layout (one or six columns) and the extra
// information (file name, tempo, note numbers), then the file name, then the page.
//
// Created once and kept hidden between uses, so its choices and the last file name stay
// while the program runs. The main window's "HTML形式で保存(&H)..." calls ShowModal with
// the melody and the text of its file-name box.
#pragma once

#include <QDialog>
#include <QString>

#include "melody/MelodyRecord.h"
#include "formats/HtmlPage.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vorivuv {

class Dialogs;

class TFormHtml : public QDialog {
  Q_OBJECT

 public:
  explicit TFormHtml(Dialogs& dialogs, QWidget* parent = nullptr);

  // Shows the dialog modally for this melody; `fileNameBox` is the text of the main
  // window's EditFile (its base name goes into the page when "ファイル名" is checked).
  // The melody is only read. Returns QDialog::Accepted when a page was written.
  int ShowModal(const MelodyRecord& record, const QString& fileNameBox);

  // The dialog's current choices.
  THtmlSettings Settings() const;

  // OK: asks for the file; writes the page and closes, or closes when the file dialog
  // was cancelled. A failed write is reported and the dialog stays open.
  void ButtonOKClick();
  void ButtonCancelClick();

  // Writes the page to `fileName`; a failure goes to the general error report.
  // Returns whether the page was written.
  bool WriteHtml(const QString& fileName);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Dialogs& dialogs_;
  const MelodyRecord* record_ = nullptr;
  QString fileNameBox_;
  QString lastFileName_;  // the file-save dialog's last choice

  QGroupBox* RadioGroup1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton6;
  QGroupBox* RadioGroup2;
  QCheckBox* CheckBoxFName;
  QCheckBox* CheckBoxTempo;
  QCheckBox* CheckBoxNo;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
};

}  // namespace vorivuv
