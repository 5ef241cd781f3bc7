// TToOnPutDlg, the 音ぷっと save dialog: genre, artist and title of a song, then the file;
// the melody goes into it as one song line, replacing the file or added to its end.
//
// Created once and kept hidden between uses, so its fields keep their texts while the
// program runs. The main window's "音ぷっと形式で保存..." calls
// ShowModal(record, ToOnTitle(CurrentFileName)).
#pragma once

#include <QDialog>
#include <QString>

#include "melody/MelodyRecord.h"
#include "formats/OmdWriter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vorivuv {

class Dialogs;

// The title the main window puts into the dialog: the file-name part of the current
// melody file without its extension; empty when there is no file.
QString ToOnTitle(const QString& currentFileName);

class TToOnPutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TToOnPutDlg(Dialogs& dialogs, QWidget* parent = nullptr);

  // Sets the title box to `title` and shows the dialog modally for this melody, which is
  // only read. Returns QDialog::Accepted after OK (whatever the writing did), else
  // QDialog::Rejected.
  int ShowModal(const MelodyRecord& record, const QString& title);

  // The song's fields as typed, in Shift-JIS.
  TOmdSong Song() const;

  // OK: asks for the file and writes the song line; the dialog then closes in any case.
  // A field the .OMD reader would read back differently stops it first, with the dialog
  // left open: a half-width comma may become full-width on the user's word, any other such
  // character is refused by name.
  void OKBtnClick();

  // Writes the song line into `fileName`; when the file exists, asks whether to replace
  // it, add to it, or stop. Failures go to the general error report.
  void WriteOmd(const QString& fileName);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Checks the three fields in order, mending commas where the user agrees; false when
  // one cannot be written (the user has been told).
  bool FieldsWritable();

  Dialogs& dialogs_;
  const MelodyRecord* record_ = nullptr;
  QString lastFileName_;  // SaveDialog1's last choice

  QComboBox* ComboBoxCountry;
  QComboBox* ComboBoxJunle;
  QLineEdit* EditArtist;
  QLineEdit* EditName;
  QPlainTextEdit* Memo1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

}  // namespace vorivuv
