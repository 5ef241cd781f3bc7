// TFormPlay: the small window of play-only mode ("/P"). It shows the melody's file
// name, tempo, instrument and note count in place of the main window, and its exit
// button (or its close box) ends the program.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace vorivuv {

class TButtonEx;
class TPlayControl;

// What the window copies from the main window's status panel, as it stands there.
struct TPlayOnlyInfo {
  QString FileName;    // the file-name box's text
  int TempoIndex = 0;  // the tempo box's selected item: 0 is "120", any other "144"
  QString Instrument;  // the instrument box's text
  QString Count;       // the note-count box's text
};

class TFormPlay : public QDialog {
  Q_OBJECT

 public:
  // Creates the window; FormCreate hides `mainWindow` (may be null) and fills the boxes.
  // `endProgram` ends the program (QCoreApplication::quit unless given).
  TFormPlay(QWidget* mainWindow, const TPlayOnlyInfo& info, std::function<void()> endProgram = {});

  QLabel* LabelFile;
  QLineEdit* EditFile;
  QLabel* LabelTempo;
  QLineEdit* EditTempo;
  QLabel* LabelMidi;
  QLineEdit* EditMidi;
  QLabel* LabelCount;
  QLineEdit* EditCount;
  TButtonEx* ButtonExit;

  void ButtonExitClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate(QWidget* mainWindow, const TPlayOnlyInfo& info);
  void FormShow();

  std::function<void()> endProgram_;
  bool centred_ = false;
};

// The play-only start: TogglePlay, then the window is created and shown. Returns the
// window, or null when the device did not open (the error has been reported, and the
// start-up shows the main window as usual, out of play-only mode). If play itself failed
// the window is still shown. Sets the control's play-only mode, so the end of playback
// ends the program.
std::unique_ptr<TFormPlay> PlayOnlyStart(TPlayControl& control, QWidget* mainWindow, const TPlayOnlyInfo& info,
                                         std::function<void()> endProgram = {});

}  // namespace vorivuv
