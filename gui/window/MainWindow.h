// The main window: a text area for melody text, a status panel with file name, tempo,
// instrument and note count, and the menu bar every command is reached from. The window
// owns the program's one melody record and the name of the melody file last opened or
// saved; each command turns into calls on the library and ends, as a rule, with
// ShowMelody, which rewrites the text area and the panel from the record and then emits
// melodyChanged().
//
// Widgets, actions and handlers are private (they keep the names the rest of the program
// uses for them: Memo, ComboBoxTempo, mnOpen, mnOpenClick, ...). Other windows and
// feature files work through the public part: the melody, the text area's text, opening
// a file, setting an untitled melody, the refresh signal, and AddCommand/Menu to put
// their own items into the menus. Tests reach the private parts through
// MainWindowTestAccess (tests/support).
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "melody/Adjustments.h"
#include "melody/CommandLine.h"
#include "melody/MelodyRecord.h"
#include "window/ClipCapture.h"
#include "window/MelodyHistory.h"

class QAction;
class QComboBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace vorivuv {

class Clipboard;
class Dialogs;
class MediaPlayer;
class SoundEvents;
class TAboutBox;
class TFormHtml;
class TInOnPut;
class TPlayControl;
class TToOnPutDlg;
class TUpDown;
struct MainWindowTestAccess;

// The menus a feature can add items to. View (表示) and Sound (音源) are made on first
// use and stand between 調整 and the play item.
enum class WindowMenu { File, Edit, Conv, Adjust, View, Sound, Help };

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  // Creating the window runs its start-up (FormCreate) on `args`, the command-line
  // arguments after the program's own path; destroying it runs the hand-off to the
  // companion program (FormDestroy). The dialogs are made when first opened. The
  // services must outlive the window.
  TFormMain(Dialogs& dialogs, SoundEvents& sounds, Clipboard& clipboard, MediaPlayer& mediaPlayer,
            std::vector<std::string> args = {}, QWidget* parent = nullptr);
  ~TFormMain() override;

  // What the command line asked for; fixed once start-up has read it.
  const TCommandLine& CommandLine() const { return cmd_; }

  // True when the play-only start has shown the play-only window in the main window's
  // place; the program then does not show the main window.
  bool PlayOnlyWindowShown() const { return playOnlyWindow_ != nullptr; }
  // The play-only window while it stands in for the main window; null otherwise.
  QWidget* PlayOnlyWindow() const { return playOnlyWindow_.get(); }

  // The play/stop command behind mnPlay, with the media player MediaPlayer1.
  TPlayControl& PlayControl() const { return *playControl_; }

  // The program's one melody. Change it through a command (ChangeMelody,
  // SetMelodyUntitled), so the window and everyone listening see it and undo has it.
  const MelodyRecord& Melody() const { return melody_; }

  // Full path of the melody file last opened or saved; empty when there is none.
  const QString& CurrentFile() const { return CurrentFileName; }

  // Brings the text area and the status panel in line with the record: the listing
  // (numbered, or plain without the numbers), the tempo box, the instrument box and
  // spinner, the note count. Emits melodyChanged().
  void ShowMelody(bool plain);

  // The command that changes the melody in place: `change` edits the record, the file
  // stays, the window is refreshed; one undo step.
  void ChangeMelody(const std::function<void(MelodyRecord&)>& change);

  // The melody from somewhere other than a melody file (a song picked from an .OMD file,
  // an import): unsaved changes are asked about first (save, discard, cancel); then it
  // replaces the record, the window has no current file any more (the save item is off),
  // and `name` goes into the name box, where Save As finds it. One undo step, which
  // brings the file back too. False when the user cancelled and nothing changed.
  bool SetMelodyUntitled(const MelodyRecord& record, const QString& name);

  // Katakana text from a file, read as Ctrl+D reads the text area (at the melody's tempo
  // and instrument): text that gives no notes is refused with the reason (hiragana may be
  // read as katakana) and changes nothing; otherwise SetMelodyUntitled, and what the text
  // could not give is reported. False when nothing changed.
  bool OpenMelodyText(const std::string& text, const QString& name);

  // The text area's text as Shift-JIS (lines ended by CR LF), and Shift-JIS text put
  // into it in place of what it held. Text passes between the two only through these.
  std::string MemoText() const;
  void SetMemoText(std::string_view cp932);

  // Opens a melody file as the open command does: unsaved changes are asked about first
  // (save, discard, cancel), then the file becomes the current file (title, name box,
  // save item) and its melody is loaded and shown. A file that cannot be read (missing,
  // a folder, not a regular file, unreadable, too short, no melody) is refused with a
  // message naming it and the cause, and changes nothing. False when not opened.
  bool OpenMelodyFile(const QString& path);

  // Before a file chosen in a save dialog is written: true when no such file exists or
  // the user agreed to replace it (いいえ is the default answer).
  bool MayReplace(const QString& path);

  // A menu of the window, for a feature to add to.
  QMenu* Menu(WindowMenu which);
  // Adds an item that runs `run` to a menu: in the file menu above the separator before
  // 終了, in the help menu above バージョン情報, elsewhere at the end. A shortcut works
  // from every window of the program and comes before the text area's own keys.
  QAction* AddCommand(WindowMenu menu, const QString& caption, const QKeySequence& shortcut,
                      std::function<void()> run);

  Dialogs& dialogs() const { return dialogs_; }

 signals:
  // After every refresh from the record (ShowMelody): a command changed the melody, or
  // the text area was rewritten from it.
  void melodyChanged();
  // The current file changed (opened, saved as, cleared, or the melody became untitled).
  void currentFileChanged(const QString& path);

 protected:
  void changeEvent(QEvent* event) override;
  // Closing asks about unsaved changes first, except in the hand-off modes.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend struct MainWindowTestAccess;

  void createActions();
  void createMenus();
  // At least as wide as the menu bar needs to show every menu.
  void KeepMenusInView();
  void createControls();
  // One menu item: its caption, its shortcut (application-wide), and its handler.
  QAction* item(const QString& caption, const QKeySequence& shortcut, std::function<void()> run);
  // Start-up: help file, command line, the file argument, the clipboard for "/CIN", the
  // first refresh and, for "/P", the play-only start. An error in any step is reported
  // and ends the start-up there; the window then works with what was done.
  void FormCreate(const std::vector<std::string>& args);
  // The end: auto-capture stops, and for "/CIN" and "/COUT" the plain listing goes onto
  // the clipboard and the companion program is signalled.
  void FormDestroy();
  // The play-only start for "/P": start playback and show the play-only window in the
  // main window's place. When the device does not open, the error has been shown and the
  // main window is shown as usual.
  void StartPlayOnly();
  // The dialogs, each made hidden when first needed and kept to the program's end, so
  // that it keeps its settings between uses.
  TAboutBox& aboutBox();
  TFormHtml& formHtml();
  TToOnPutDlg& toOnPutDlg();
  TInOnPut& inOnPut();
  // The file-argument and open steps without the refresh: the file (its path as the file
  // system takes it) becomes the current file and its melody is loaded; a file that
  // cannot be read is refused with a message and changes nothing.
  bool LoadAsCurrentFile(const std::string& local);
  // OpenMelodyFile without the question, as one undo step.
  bool OpenFile(const QString& path);
  // Makes `path` the current file: CurrentFileName, the application title
  // "Rivu着信音ファイル変換 - <path>", the name box, and the save item enabled.
  void SetCurrentFile(const QString& path, const std::string& local);
  // No current file: the plain application title and the save item off; the name box
  // shows `name`.
  void SetUntitled(const QString& name);
  // Saving: to the current file, under a new name (asking before replacing a file), and
  // to a given file. False when nothing was saved; failures have been reported.
  bool Save();
  bool SaveAs();
  bool SaveTo(const QString& shown, const std::string& local);
  // The hand-off modes (/CIN, /COUT, and /P while its play-only window stands in for the
  // main window): the melody goes back to the companion program or is only played, so
  // nothing asks about saving. A /P that fell back to the main window is not one.
  bool HandOffMode() const;
  // Asks about unsaved changes: the melody differs from the one last opened or saved
  // (save, discard or cancel), or, when `closing`, the text area holds text typed since
  // the window last wrote it. True when the caller may go on.
  bool MayDiscard(bool closing);
  // Runs a command that may change the melody, the text area or (`changesFile`) the
  // current file; when it changed something, the state before becomes an undo step.
  void RunCommand(const std::function<void()>& command, bool changesFile = false);
  WindowSnapshot Snapshot(bool withFile) const;
  void Restore(const WindowSnapshot& state);
  void UpdateUndoItems();
  // The status panel from the record (ShowMelody without the text area).
  void ShowPanel();
  // The title bar: the caption (plain, or showing auto-capture) and the open file's path,
  // as "Rivu着信音ファイル変換 - <path>".
  void ShowTitle();
  // Shows or hides the five special items of the conversion menu together.
  void ShowSpecialItems(bool visible);
  // Says why text gave no notes; true when the user chose to read hiragana as katakana.
  bool ExplainNoNotes(const std::string& text);
  // Reads katakana text into `read` as Ctrl+D does; text that gives no notes is explained
  // and, when the user agrees, its hiragana read as katakana. The text read, or nothing when
  // it gave no notes.
  std::optional<std::string> ReadKatakana(MelodyRecord& read, std::string text);
  // After text became the melody: says how many notes past the 128th were left out and
  // how many are outside the named range, when there are any.
  void ReportWhatTextLeftOut(const std::string& text);
  // A number typed into the instrument box and not yet taken (the box still has the
  // focus) becomes the melody's instrument, as leaving the box does.
  void TakeTypedInstrument();
  // Shows a refused adjustment's message, or refreshes the window after a done one.
  void AdjustDone(AdjustRefusal refusal);
  // True when the key is the shortcut of one of the window's enabled actions.
  bool IsWindowShortcut(const QKeyEvent& key) const;

  void mnOpenClick();
  void mnSaveClick();
  void mnSaveAsClick();
  void mnSaveHtmlClick();
  void mnToOnClick();
  void mnInOnPutClick();
  void mnExitClick();
  void mnToDataClick();
  void mnToTextClick();
  void mnClearClick();
  void mnClipClick();
  void mnDispClick();
  void mnXITClick();
  void mnReverseClick();
  void mnKeyToMldClick();
  void mnMldToKeyClick();
  void mnTonePlusClick();
  void mnToneMinusClick();
  void mnPitchDownClick();
  void mnPitchUpClick();
  void mnUndoClick();
  void mnRedoClick();
  void mnPlayClick();
  void mnHelpDispClick();
  void mnAboutClick();
  void ComboBoxTempoChange();
  void UpDownMidiClick();

  Dialogs& dialogs_;
  SoundEvents& sounds_;
  MelodyRecord melody_;
  Clipboard& clipboard_;
  TClipCapture capture_;
  TCommandLine cmd_;
  // Full path of the melody file last opened or saved; empty when there is none.
  QString CurrentFileName;
  // The same path as the file functions take it (from the command line, its own bytes).
  std::string currentLocal_;
  // The melody as last opened, saved or cleared: what "unsaved changes" compare with.
  MelodyRecord savedMelody_ = ZeroMelody();
  // The text the window last put into the text area.
  std::string shownText_;
  MelodyHistory history_;
  // The caption the title bar starts with; auto-capture changes it.
  QString caption_;
  // Made before the start-up, which may play at once ("/P").
  std::unique_ptr<TPlayControl> playControl_;
  std::unique_ptr<QWidget> playOnlyWindow_;

  // --- Controls ---------------------------------------------------------
  QPlainTextEdit* Memo = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* LabelFile = nullptr;
  QLineEdit* EditFile = nullptr;
  QLabel* LabelTempo = nullptr;
  QComboBox* ComboBoxTempo = nullptr;
  QLabel* LabelMidi = nullptr;
  QLineEdit* EditMidi = nullptr;
  TUpDown* UpDownMidi = nullptr;
  QLabel* LabelCount = nullptr;
  QLineEdit* EditCount = nullptr;

  // --- The dialogs: null until first opened ----------------------------------
  TAboutBox* AboutBox = nullptr;
  TFormHtml* FormHtml = nullptr;
  TToOnPutDlg* ToOnPutDlg = nullptr;
  TInOnPut* InOnPut = nullptr;

  // --- Menus and their items, in menu order --------------------------------
  QMenu* mnFile = nullptr;
  QAction* mnOpen = nullptr;
  QAction* mnSave = nullptr;
  QAction* mnSaveAs = nullptr;
  QAction* mnSaveHtml = nullptr;
  QAction* mnToOn = nullptr;
  QAction* mnInOnPut = nullptr;
  QAction* N1 = nullptr;
  QAction* mnExit = nullptr;
  QMenu* mnEdit = nullptr;
  QAction* mnUndo = nullptr;
  QAction* mnRedo = nullptr;
  QMenu* mnConv = nullptr;
  QAction* mnToData = nullptr;
  QAction* mnToText = nullptr;
  QAction* mnClear = nullptr;
  QAction* mnClip = nullptr;
  QAction* N2 = nullptr;
  QAction* mnDisp = nullptr;
  QAction* mnSepSpecial = nullptr;
  QAction* mnXIT = nullptr;
  QAction* mnReverse = nullptr;
  QAction* mnKeyToMld = nullptr;
  QAction* mnMldToKey = nullptr;
  QMenu* mnAdjust = nullptr;
  QAction* mnTonePlus = nullptr;
  QAction* mnToneMinus = nullptr;
  QAction* mnPitchDown = nullptr;
  QAction* mnPitchUp = nullptr;
  QMenu* mnView = nullptr;
  QMenu* mnSound = nullptr;
  QAction* mnPlay = nullptr;
  QMenu* mnHelp = nullptr;
  QAction* mnHelpDisp = nullptr;
  QAction* N3 = nullptr;
  QAction* mnAbout = nullptr;
};

}  // namespace vorivuv
