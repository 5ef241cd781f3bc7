#include "window/PlayWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "services/Dialogs.h"
#include "widgets/OwnerDrawButton.h"
#include "widgets/FormKit.h"
#include "window/PlayControl.h"

namespace vorivuv {

TFormPlay::TFormPlay(QWidget* mainWindow, const TPlayOnlyInfo& info, std::function<void()> endProgram)
    : QDialog(nullptr), endProgram_(std::move(endProgram)) {
  if (!endProgram_) endProgram_ = [] { QCoreApplication::quit(); };
  setWindowTitle(QString::fromUtf8(kMainCaption) + QStringLiteral(" 再生"));
  // A fixed single border with a close box, and no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(299, 98);
  setFont(FormFont());

  const StatusPanel panel = PlaceStatusPanel(this);
  LabelFile = panel.fileLabel, EditFile = panel.file, LabelTempo = panel.tempoLabel;
  LabelMidi = panel.instrumentLabel, EditMidi = panel.instrument;
  LabelCount = panel.countLabel, EditCount = panel.count;
  EditTempo = PlaceReadOnlyEdit(this, 48, 32, 49);
  ButtonExit = new TButtonEx(QStringLiteral("終了"), this);
  ButtonExit->setGeometry(216, 64, 75, 25);
  ButtonExit->setDefault(true);
  connect(ButtonExit, &QPushButton::clicked, this, &TFormPlay::ButtonExitClick);

  // Tab order: the exit button, then tempo, file name, instrument and count.
  setTabOrder(ButtonExit, EditTempo);
  setTabOrder(EditTempo, EditFile);
  setTabOrder(EditFile, EditMidi);
  setTabOrder(EditMidi, EditCount);

  FormCreate(mainWindow, info);
}

void TFormPlay::FormCreate(QWidget* mainWindow, const TPlayOnlyInfo& info) {
  // 1. This window stands in for the main window.
  if (mainWindow) mainWindow->hide();
  // 2.-4. The status panel's values, as they stand.
  EditFile->setText(info.FileName);
  EditTempo->setText(info.TempoIndex == 0 ? QStringLiteral("120") : QStringLiteral("144"));
  EditMidi->setText(info.Instrument);
  EditCount->setText(info.Count);
}

void TFormPlay::FormShow() {
  // Enter or Space ends the program at once.
  ButtonExit->setFocus(Qt::OtherFocusReason);
}

void TFormPlay::ButtonExitClick() { endProgram_(); }

void TFormPlay::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    CentreOnDesktop(this);
  }
  FormShow();
}

void TFormPlay::closeEvent(QCloseEvent* event) {
  // It is the program's main window: closing it ends the program.
  QDialog::closeEvent(event);
  if (event->isAccepted()) endProgram_();
}

void TFormPlay::keyPressEvent(QKeyEvent* event) {
  // Escape does not close it: the window has no cancel button.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

std::unique_ptr<TFormPlay> PlayOnlyStart(TPlayControl& control, QWidget* mainWindow, const TPlayOnlyInfo& info,
                                         std::function<void()> endProgram) {
  control.SetPlayOnly(true);
  // 1. Start playing; when the device does not even open, start-up stops here. The main
  //    window is then shown as usual and works as usual: the end of a later playback
  //    must not end the program under the user's unsaved work.
  if (control.TogglePlay() == PlayOutcome::OpenFailed) {
    control.SetPlayOnly(false);
    return nullptr;
  }
  // 2. The window, in place of the main window.
  auto form = std::make_unique<TFormPlay>(mainWindow, info, std::move(endProgram));
  // 3. Show it.
  form->show();
  return form;
}

}  // namespace vorivuv
