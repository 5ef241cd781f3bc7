// The piano roll in the main window: the roll beside the listing, redrawn after every
// refresh of the window; 表示 → ピアノロール shows or hides it (the window grows or
// shrinks by its width; remembered across runs). While the melody plays, the note heard
// is highlighted in the roll and its line marked in the listing, the roll following it;
// in play-only mode the small window shows how far playing has come. A click on a note
// (or Space or Enter on the selected one) sounds it and selects its line in the listing;
// moving the text cursor onto a listing line selects its note.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "window/ListingLines.h"
#include "window/PlaybackFollower.h"

class QAction;
class QDockWidget;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace vorivuv {

class TFormMain;
class TPianoRollView;

class TPianoRollPane : public QObject {
  Q_OBJECT

 public:
  // Puts the roll, its menu item and its wiring into `form`, whose controls and menus
  // must exist. Shown or hidden as the last run left it (shown the first time).
  explicit TPianoRollPane(TFormMain& form);
  ~TPianoRollPane() override;

  TPianoRollView& View() const { return *view_; }
  QAction* ViewItem() const { return viewItem_; }
  const TPlaybackFollower& Follower() const { return follower_; }

  bool Shown() const;
  // Shows or hides the roll, as the menu item does, and remembers the choice.
  void SetShown(bool shown);

  // The play-only window's progress bar once it has one, else null.
  QProgressBar* PlayProgress() const { return progress_; }

 private:
  void Refresh();
  void Place(bool shown);
  void PlayingChanged(bool playing);
  void SlotChanged(int slot);
  void ShowProgress();
  void NoteSelected(int slot);
  void CursorMoved();
  void Sound(int slot);
  void ClosePreview();

  TFormMain& form_;
  QPlainTextEdit& memo_;
  QLineEdit* nameBox_;
  TListingLines lines_;
  TPlaybackFollower follower_;
  TPianoRollView* view_;
  QDockWidget* dock_;
  QAction* viewItem_;
  QProgressBar* progress_ = nullptr;
  QTimer preview_;  // looks whether a sounded note has ended, to close the device
  bool selecting_ = false;  // the pane itself is moving the text cursor
};

// Where the choice to show the roll is remembered: the program's own settings
// (organisation and application "vorivuv"), key View/PianoRoll.
bool PianoRollShownSetting();
void SetPianoRollShownSetting(bool shown);

}  // namespace vorivuv
