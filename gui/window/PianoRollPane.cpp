#include "window/PianoRollPane.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QTimer>

#include "formats/MidiFile.h"
#include "formats/PianoRollLayout.h"
#include "services/Dialogs.h"
#include "services/Settings.h"
#include "widgets/FormKit.h"
#include "widgets/PianoRollView.h"
#include "window/MainWindow.h"
#include "window/PlayControl.h"

namespace vorivuv {

namespace {

// How much wider the window grows for the roll.
constexpr int kPaneWidth = 480;

QSettings ProgramSettings() {
  return QSettings(ProgramSettingsFile(), QSettings::IniFormat);
}

const QString kShownKey = QStringLiteral("View/PianoRoll");

}  // namespace

bool PianoRollShownSetting() { return ProgramSettings().value(kShownKey, true).toBool(); }

void SetPianoRollShownSetting(bool shown) { ProgramSettings().setValue(kShownKey, shown); }

TPianoRollPane::TPianoRollPane(TFormMain& form)
    : QObject(&form),
      form_(form),
      memo_(*form.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))),
      nameBox_(form.findChild<QLineEdit*>(QStringLiteral("EditFile"))),
      lines_(memo_) {
  view_ = new TPianoRollView;
  dock_ = new QDockWidget(&form);
  dock_->setObjectName(QStringLiteral("PianoRollDock"));
  dock_->setWindowTitle(QStringLiteral("ピアノロール"));
  dock_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock_->setTitleBarWidget(new QWidget(dock_));  // no title bar: the menu item shows and hides it
  dock_->setWidget(view_);
  form.addDockWidget(Qt::RightDockWidgetArea, dock_);
  // After the status panel in the tab order.
  if (QWidget* last = form.findChild<QWidget*>(QStringLiteral("EditCount"))) QWidget::setTabOrder(last, view_);

  viewItem_ = form.AddCommand(WindowMenu::View, QStringLiteral("ピアノロール(&R)"), QKeySequence(Qt::Key_F6),
                              [this] { SetShown(viewItem_->isChecked()); });
  viewItem_->setCheckable(true);

  connect(&form, &TFormMain::melodyChanged, this, &TPianoRollPane::Refresh);
  connect(&form, &TFormMain::currentFileChanged, this, &TPianoRollPane::Refresh);
  connect(&form.PlayControl(), &TPlayControl::playingChanged, this, &TPianoRollPane::PlayingChanged);
  connect(&follower_, &TPlaybackFollower::slotChanged, this, &TPianoRollPane::SlotChanged);
  connect(view_, &TPianoRollView::noteSelected, this, &TPianoRollPane::NoteSelected);
  connect(view_, &TPianoRollView::noteSounded, this, &TPianoRollPane::Sound);
  preview_.setInterval(200);
  connect(&preview_, &QTimer::timeout, this, &TPianoRollPane::ClosePreview);
  connect(&memo_, &QPlainTextEdit::cursorPositionChanged, this, &TPianoRollPane::CursorMoved);

  Refresh();
  const bool shown = PianoRollShownSetting();
  viewItem_->setChecked(shown);
  if (shown) Place(true);
  else dock_->hide();
}

TPianoRollPane::~TPianoRollPane() = default;

bool TPianoRollPane::Shown() const { return !dock_->isHidden(); }

void TPianoRollPane::SetShown(bool shown) {
  viewItem_->setChecked(shown);
  if (shown != Shown()) Place(shown);
  SetPianoRollShownSetting(shown);
}

void TPianoRollPane::Place(bool shown) {
  // The window grows by the roll's width (and to the roll's height) and shrinks back, so
  // the listing and the status panel keep their size.
  const int menuBar = form_.menuBar()->sizeHint().height();
  if (shown) {
    dock_->show();
    form_.resize(form_.width() + kPaneWidth, std::max(form_.height(), menuBar + view_->sizeHint().height()));
    form_.resizeDocks({dock_}, {kPaneWidth}, Qt::Horizontal);
  } else {
    const int width = dock_->width();
    dock_->hide();
    form_.resize(std::max(form_.minimumWidth(), form_.width() - width), form_.height());
  }
}

void TPianoRollPane::Refresh() {
  const MelodyRecord& melody = form_.Melody();
  lines_.SetMelody(melody);
  const QString name = nameBox_ ? QFileInfo(nameBox_->text()).completeBaseName() : QString();
  view_->SetRoll(LayOutPianoRoll(melody, name.toStdString()));
  view_->SetSelected(lines_.SlotAtCursor());
}

void TPianoRollPane::PlayingChanged(bool playing) {
  if (!playing) {
    follower_.Stop();
    return;
  }
  follower_.Start(form_.Melody());
  // In play-only mode the small window is made just after playing starts.
  QTimer::singleShot(0, this, &TPianoRollPane::ShowProgress);
}

void TPianoRollPane::SlotChanged(int slot) {
  view_->SetPlaying(slot);
  lines_.MarkPlaying(slot);
  ShowProgress();
}

void TPianoRollPane::ShowProgress() {
  QWidget* window = form_.PlayOnlyWindow();
  if (!window) return;
  if (!progress_) {
    // In the free space left of the exit button.
    progress_ = Named(new QProgressBar(window), "ProgressPlay");
    progress_->setGeometry(8, 66, 200, kEditHeight);
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->setAccessibleName(QStringLiteral("再生位置"));
    progress_->show();
  }
  progress_->setRange(0, std::max(follower_.SlotCount(), 1));
  progress_->setValue(follower_.SlotsBegun());
}

void TPianoRollPane::NoteSelected(int slot) {
  selecting_ = true;
  lines_.Select(slot);
  selecting_ = false;
}

void TPianoRollPane::CursorMoved() {
  if (selecting_) return;
  view_->SetSelected(lines_.SlotAtCursor());
}

void TPianoRollPane::Sound(int slot) {
  TPlayControl& control = form_.PlayControl();
  const MelodyRecord& melody = form_.Melody();
  // While the melody plays, a click only selects.
  if (control.Playing() || slot < 0 || slot >= NotesInUse(melody) || MidiKey(melody.Pitch[slot]) < 0) return;
  // The note alone, with the melody's tempo and instrument, through the melody's player
  // and voice (the SoundFont's instrument or the buzzer): no notice asked for, so the play
  // item and the play state stay as they are.
  MelodyRecord note = melody;
  note.NoteCount = 1;
  note.Pitch[0] = melody.Pitch[slot];
  note.Length[0] = melody.Length[slot];
  MediaPlayer& player = control.MediaPlayer1();
  player.setMidi(MidiFileBytes(note));
  player.setWait(true);
  if (!player.open()) {
    // As the play command reports it: no device, no SoundFont.
    form_.dialogs().errorReport(&form_, player.errorMessage());
    return;
  }
  if (player.error() == 0) {
    player.play();
    preview_.start();
  }
}

void TPianoRollPane::ClosePreview() {
  // Once the note has ended the device is closed, unless the melody's play has taken it.
  TPlayControl& control = form_.PlayControl();
  if (control.Playing()) {
    preview_.stop();
    return;
  }
  MediaPlayer& player = control.MediaPlayer1();
  if (player.mode() == MediaMode::Playing) return;
  preview_.stop();
  if (player.mode() == MediaMode::Stopped) player.close();
}

}  // namespace vorivuv
