/*
 * Runs the main window: the melody record, the text area showing its listing, the status panel and
 * the menus. Every menu action comes from item(), which takes a typed instrument number into the
 * melody before the command runs; commands that change the melody or the text go through
 * RunCommand, which snapshots the window before and after and records one undo step only when
 * something differs. The file state (CurrentFileName, currentLocal_, savedMelody_) decides whether
 * Save is enabled and whether discarding asks first. Conversions read into a copy of the melody
 * and replace melody_ only when notes were read. The constructor builds actions, menus and
 * controls before FormCreate applies the command line, and destruction hands the plain listing off
 * through the clipboard.
 */
#include "window/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "dialogs/AboutBox.h"
#include "widgets/InstrumentName.h"
#include "widgets/UpDown.h"
#include "notations/KeypadKeys.h"
#include "notations/KatakanaCheck.h"
#include "notations/KatakanaText.h"
#include "notations/XitText.h"
#include "melody/Sjis.h"
#include "dialogs/HtmlExportDialog.h"
#include "dialogs/SongPicker.h"
#include "dialogs/OmdWriterDialog.h"
#include "services/Clipboard.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "widgets/FormKit.h"
#include "services/SoundEvents.h"
#include "services/Startup.h"
#include "window/MelodyFileOpen.h"
#include "window/PlayWindow.h"
#include "window/PianoRollPane.h"
#include "window/PlayControl.h"

namespace vorivuv {

namespace {

// Start and minimum window sizes in pixels; the panel height is fixed, and the text area takes the
// rest of the height.
constexpr int kStartWidth = 348, kStartHeight = 375;
constexpr int kMinWidth = 310, kMinHeight = 200;
constexpr int kPanelHeight = 57;

const char* const kMelodyFilter = "着信音ﾌｧｲﾙ(*.MLD)|*.MLD";
const char* const kMelodyExtension = "mld";

// The source's literals are UTF-8, so each Japanese caption passes through here to become a
// QString.
QString Tr(const char* utf8) { return QString::fromUtf8(utf8); }

// The text area's fixed-pitch font: the original family first, then the IPA font, which
// covers the same characters on a machine without it.
QFont MemoFont() {
  QFont f;
  f.setFamilies(InstalledFamilies({Tr("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), Tr("IPAゴシック")}));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPixelSize(12);
  return f;
}

// Text that holds something but gives a notation no notes at all.
bool NothingRead(const std::string& text, const MelodyRecord& read) {
  // Empty or whitespace-only text does not count, so an empty text area converts to an empty
  // melody without a message; "ドレミ" typed as hiragana, which gives 0 notes, does count.
  return read.NoteCount == 0 && text.find_first_not_of(" \r\n\t") != std::string::npos;
}

}  // namespace

// The capture callbacks use mnClip and Memo, which exist only once createActions and
// createControls have run in the body.
TFormMain::TFormMain(Dialogs& dialogs, SoundEvents& sounds, Clipboard& clipboard, MediaPlayer& mediaPlayer,
                     std::vector<std::string> args, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      sounds_(sounds),
      melody_(ZeroMelody()),
      clipboard_(clipboard),
      capture_(clipboard_,
               {[this](bool on) { mnClip->setChecked(on); }, [this](const QString& c) {
                  caption_ = c;
                  ShowTitle();
                },
                [this] { PasteIntoTextArea(clipboard_, *Memo); }}) {
  caption_ = Tr(kMainCaption);
  ShowTitle();
  setFont(FormFont());
  createActions();
  createMenus();
  createControls();
  // Created after createActions, because it takes mnPlay, and it is given melody_ itself.
  playControl_ = std::make_unique<TPlayControl>(mediaPlayer, dialogs_, mnPlay, melody_, this);

  resize(kStartWidth, kStartHeight);
  setMinimumSize(kMinWidth, kMinHeight);
  // Run after the first resize, so the start width grows when the menu bar needs more than 348
  // pixels.
  KeepMenusInView();
  new TPianoRollPane(*this);  // the roll beside the listing; the window grows for it
  CentreOnDesktop(this);

  // Last, because it refreshes the widgets created above and may open the play-only window.
  FormCreate(args);
}

TFormMain::~TFormMain() { FormDestroy(); }

void TFormMain::FormCreate(const std::vector<std::string>& args) {
  SetApplicationTitle(Tr(kMainCaption));
  CurrentFileName.clear();
  // The program starts untitled, so Ctrl+S has nothing to overwrite.
  mnSave->setEnabled(false);
  try {
    RegisterHelpFile();
    // An exception thrown by any step in this block is reported, and start-up goes on with
    // whatever was done before it.
    cmd_ = ParseCommandLine(args);
    ShowSpecialItems(cmd_.ShowSpecial);
    ResetMelody(melody_);
    // A file that cannot be read is refused with its message, and the start-up goes on
    // without it; "/P" then shows the main window instead of playing nothing.
    bool fileRead = true;
    if (!cmd_.CurrentFileName.empty()) fileRead = LoadAsCurrentFile(cmd_.CurrentFileName);
    if (cmd_.HandOffMode == HandOffIn) {
      // The clipboard's text replaces the text area's; with none there the text area,
      // empty at start, gives an empty melody. Either way the conversion replaces a
      // melody loaded from the file argument.
      if (clipboard_.hasText()) SetMemoText(clipboard_.getText());
      TextToMelody(melody_, MemoText());
    }
    ShowMelody(false);
    // Whatever the start-up produced counts as saved, so closing asks nothing until the melody is
    // changed.
    savedMelody_ = melody_;
    // Play-only starts only if any file argument was read.
    if (cmd_.PlayOnly && fileRead) StartPlayOnly();
  } catch (const std::exception& e) {
    dialogs_.errorReport(this, QString::fromUtf8(e.what()));
  }
}

void TFormMain::StartPlayOnly() {
  // The play-only window copies the status panel as the refresh has just left it. The end
  // of playback ends the program; the window's destruction then runs the hand-off.
  playOnlyWindow_ = PlayOnlyStart(*playControl_, this,
                                  {EditFile->text(), ComboBoxTempo->currentIndex(), EditMidi->text(), EditCount->text()});
}

TAboutBox& TFormMain::aboutBox() {
  // Created on first use and parented to the window; later calls return the same dialog, as do the
  // three accessors below.
  if (!AboutBox) AboutBox = new TAboutBox(this);
  return *AboutBox;
}

TFormHtml& TFormMain::formHtml() {
  if (!FormHtml) FormHtml = new TFormHtml(dialogs_, this);
  return *FormHtml;
}

TToOnPutDlg& TFormMain::toOnPutDlg() {
  if (!ToOnPutDlg) ToOnPutDlg = new TToOnPutDlg(dialogs_, this);
  return *ToOnPutDlg;
}

TInOnPut& TFormMain::inOnPut() {
  if (!InOnPut) InOnPut = new TInOnPut(dialogs_, this);
  return *InOnPut;
}

void TFormMain::FormDestroy() {
  // Before the hand-off writes the clipboard: a window still capturing would paste its
  // own listing into itself.
  capture_.formDestroy();
  // Without a hand-off mode there is nothing to hand over.
  if (cmd_.HandOffMode.empty()) return;
  try {
    // The plain listing is written into the text area first, and the same plain text goes to the
    // companion.
    ShowMelody(true);
    HandOffToCompanion(clipboard_, MelodyToText(melody_, true));
  } catch (const std::exception& e) {
    dialogs_.errorReport(this, QString::fromUtf8(e.what()));
  }
}

// --- Building the window ---------------------------------------------------

QAction* TFormMain::item(const QString& caption, const QKeySequence& shortcut, std::function<void()> run) {
  // Each action is parented to the window, so IsWindowShortcut finds every one of them among the
  // window's children.
  auto* action = new QAction(caption, this);
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // Fires from anywhere in the program's windows, not only while the menu bar's
    // window has the focus.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    // The typed instrument is taken first, so the command sees the number the box shows.
    TakeTypedInstrument();
    run();
  });
  return action;
}

void TFormMain::createActions() {
  auto item = [this](const char* caption, QKeySequence shortcut, void (TFormMain::*slot)()) {
    return this->item(Tr(caption), shortcut, [this, slot] { (this->*slot)(); });
  };
  // A command that changes the melody or the text area: undone as one step.
  auto command = [this](const char* caption, QKeySequence shortcut, void (TFormMain::*slot)()) {
    // The member pointer runs inside RunCommand, so everything it changes becomes a single undo
    // step.
    return this->item(Tr(caption), shortcut, [this, slot] { RunCommand([this, slot] { (this->*slot)(); }); });
  };
  auto separator = [this] {
    auto* action = new QAction(this);
    action->setSeparator(true);
    return action;
  };
  const QKeySequence none;

  mnOpen = item("開く(&O)...", Qt::CTRL | Qt::Key_O, &TFormMain::mnOpenClick);
  mnSave = item("上書き保存(&S)", Qt::CTRL | Qt::Key_S, &TFormMain::mnSaveClick);
  mnSaveAs = item("名前を指定して保存(&A)...", Qt::CTRL | Qt::Key_A, &TFormMain::mnSaveAsClick);
  mnSaveHtml = item("HTML形式で保存(&H)...", Qt::CTRL | Qt::Key_H, &TFormMain::mnSaveHtmlClick);
  mnToOn = item("音ぷっと形式で保存...", none, &TFormMain::mnToOnClick);
  mnInOnPut = item("音ぷっと形式の読み込み...", none, &TFormMain::mnInOnPutClick);
  N1 = separator();
  mnExit = item("終了(&X)", none, &TFormMain::mnExitClick);

  mnToData = command("テキスト→着信音データ(&D)", Qt::CTRL | Qt::Key_D, &TFormMain::mnToDataClick);
  mnToText = command("着信音データ→テキスト(&T)", Qt::CTRL | Qt::Key_T, &TFormMain::mnToTextClick);
  // A plain item: mnClearClick records its own step, file state included, after asking about
  // unsaved changes.
  mnClear = item("クリア(&C)", Qt::CTRL | Qt::Key_R, &TFormMain::mnClearClick);
  mnClip = item("クリップボード自動取り込み(&A)", Qt::Key_F10, &TFormMain::mnClipClick);
  // The check mark is also set by capture_'s first callback, which keeps it in step with the
  // capture's state.
  mnClip->setCheckable(true);
  N2 = separator();
  mnDisp = command("再描画", Qt::Key_F5, &TFormMain::mnDispClick);
  mnSepSpecial = separator();
  mnXIT = command("XIT用→着信音データ(&X)", none, &TFormMain::mnXITClick);
  mnReverse = command("順番を逆に(&R)", none, &TFormMain::mnReverseClick);
  mnKeyToMld = command("キー入力→着信音データ", none, &TFormMain::mnKeyToMldClick);
  mnMldToKey = command("着信音データ→キー入力", none, &TFormMain::mnMldToKeyClick);

  mnTonePlus = command("音程 +", Qt::CTRL | Qt::Key_Insert, &TFormMain::mnTonePlusClick);
  mnToneMinus = command("音程 -", Qt::CTRL | Qt::Key_Delete, &TFormMain::mnToneMinusClick);
  mnPitchDown = command("ピッチ *2", Qt::SHIFT | Qt::Key_Insert, &TFormMain::mnPitchDownClick);
  mnPitchUp = command("ピッチ /2", Qt::SHIFT | Qt::Key_Delete, &TFormMain::mnPitchUpClick);

  mnUndo = item("元に戻す(&U)", Qt::CTRL | Qt::Key_Z, &TFormMain::mnUndoClick);
  mnRedo = item("やり直し(&R)", Qt::CTRL | Qt::Key_Y, &TFormMain::mnRedoClick);
  // Both start disabled; UpdateUndoItems enables them as the history fills.
  mnUndo->setEnabled(false);
  mnRedo->setEnabled(false);

  mnPlay = item("再生(&P)", Qt::CTRL | Qt::Key_P, &TFormMain::mnPlayClick);

  mnHelpDisp = item("ヘルプの表示(&C)...", Qt::Key_F1, &TFormMain::mnHelpDispClick);
  N3 = separator();
  mnAbout = item("バージョン情報(&A)...", none, &TFormMain::mnAboutClick);

  // The help file is not part of the program: its command stays out of reach.
  mnHelpDisp->setVisible(false);
  mnHelpDisp->setEnabled(false);
  N3->setVisible(false);
}

void TFormMain::createMenus() {
  QMenuBar* bar = menuBar();
  mnFile = bar->addMenu(Tr("ファイル(&F)"));
  mnFile->addActions({mnOpen, mnSave, mnSaveAs, mnSaveHtml, mnToOn, mnInOnPut, N1, mnExit});
  mnEdit = bar->addMenu(Tr("編集(&E)"));
  mnEdit->addActions({mnUndo, mnRedo});
  mnConv = bar->addMenu(Tr("変換(&C)"));
  mnConv->addActions(
      {mnToData, mnToText, mnClear, mnClip, N2, mnDisp, mnSepSpecial, mnXIT, mnReverse, mnKeyToMld, mnMldToKey});
  mnAdjust = bar->addMenu(Tr("調整(&A)"));
  mnAdjust->addActions({mnTonePlus, mnToneMinus, mnPitchDown, mnPitchUp});
  bar->addAction(mnPlay);  // a top-level item without a sub-menu
  mnHelp = bar->addMenu(Tr("ヘルプ(&H)"));
  mnHelp->addActions({mnHelpDisp, N3, mnAbout});
}

QMenu* TFormMain::Menu(WindowMenu which) {
  // View and Sound are made on first request and inserted before the Play item, so they sit to its
  // left, and the width is checked again for them; any value outside the enum gives nullptr.
  switch (which) {
    case WindowMenu::File: return mnFile;
    case WindowMenu::Edit: return mnEdit;
    case WindowMenu::Conv: return mnConv;
    case WindowMenu::Adjust: return mnAdjust;
    case WindowMenu::Help: return mnHelp;
    case WindowMenu::View:
      if (!mnView) {
        mnView = new QMenu(Tr("表示(&V)"), this);
        menuBar()->insertMenu(mnPlay, mnView);
        KeepMenusInView();
      }
      return mnView;
    case WindowMenu::Sound:
      if (!mnSound) {
        mnSound = new QMenu(Tr("音源(&S)"), this);
        menuBar()->insertMenu(mnPlay, mnSound);
        KeepMenusInView();
      }
      return mnSound;
  }
  return nullptr;
}

void TFormMain::KeepMenusInView() {
  // The original's five menus fit its 348 pixels; with the menus added to them the window
  // widens as far as they need, rather than hiding the last behind the menu bar's ">>".
  const int needed = menuBar()->sizeHint().width();
  // When the menus need 400 pixels, the minimum width becomes 400 and a narrower window is widened
  // to it; when they need 250, the minimum stays 310.
  setMinimumWidth(std::max(kMinWidth, needed));
  if (width() < needed) resize(needed, height());
}

QAction* TFormMain::AddCommand(WindowMenu menu, const QString& caption, const QKeySequence& shortcut,
                               std::function<void()> run) {
  QAction* action = item(caption, shortcut, std::move(run));
  // File items go above the separator before Exit, and Help items above the one before About; for
  // any other menu the null position appends the item at the end.
  QAction* before = menu == WindowMenu::File ? N1 : menu == WindowMenu::Help ? N3 : nullptr;
  Menu(menu)->insertAction(before, action);
  return action;
}

void TFormMain::createControls() {
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Memo = new QPlainTextEdit(client);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setFont(MemoFont());
  // Lines wrap at the widget's width, which is why the horizontal scroll bar stays off.
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(Memo, 1);

  Panel1 = new QWidget(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(kPanelHeight);
  layout->addWidget(Panel1);

  const StatusPanel panel = PlaceStatusPanel(Panel1);
  LabelFile = panel.fileLabel, EditFile = panel.file, LabelTempo = panel.tempoLabel;
  LabelMidi = panel.instrumentLabel, EditMidi = panel.instrument;
  LabelCount = panel.countLabel, EditCount = panel.count;
  ComboBoxTempo = new QComboBox(Panel1);
  ComboBoxTempo->addItems({QStringLiteral("120"), QStringLiteral("144")});
  ComboBoxTempo->setGeometry(48, 32, 57, kEditHeight);
  UpDownMidi = new TUpDown(Panel1);
  UpDownMidi->setGeometry(185, 32, 15, kEditHeight);
  // Instrument numbers 1 to 128, starting at 1 until ShowPanel sets the melody's own.
  UpDownMidi->setRange(1, 128);
  UpDownMidi->setBuddy(EditMidi);
  UpDownMidi->setPosition(1);
  // The box takes a typed number too, and the instrument's name shows beside the count.
  new TInstrumentName(*UpDownMidi, Panel1, 296, 34);

  const std::pair<QWidget*, const char*> names[] = {
      {EditFile, "EditFile"},   {ComboBoxTempo, "ComboBoxTempo"}, {EditMidi, "EditMidi"},
      {UpDownMidi, "UpDownMidi"}, {EditCount, "EditCount"},       {LabelFile, "LabelFile"},
      {LabelTempo, "LabelTempo"}, {LabelMidi, "LabelMidi"},       {LabelCount, "LabelCount"},
  };
  for (const auto& [widget, name] : names) widget->setObjectName(QLatin1String(name));

  setTabOrder(Memo, EditFile);
  setTabOrder(EditFile, ComboBoxTempo);
  setTabOrder(ComboBoxTempo, EditMidi);
  setTabOrder(EditMidi, UpDownMidi);
  setTabOrder(UpDownMidi, EditCount);

  // The menu's shortcuts come before the keys the text boxes use themselves
  // (Ctrl+Insert copies, Shift+Insert pastes, Shift+Delete cuts, Ctrl+A selects all).
  for (QWidget* w : std::initializer_list<QWidget*>{Memo, EditFile, ComboBoxTempo, EditMidi, UpDownMidi, EditCount}) {
    // The window filters each input widget's events, so eventFilter sees a ShortcutOverride before
    // that widget claims the key.
    w->installEventFilter(this);
  }

  // A user's tempo choice is a command, so its rescaling can be undone; ShowPanel blocks this
  // signal when it sets the tempo from the record.
  connect(ComboBoxTempo, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { ComboBoxTempoChange(); }); });
  connect(UpDownMidi, &TUpDown::clicked, this, [this] { RunCommand([this] { UpDownMidiClick(); }); });

  setCentralWidget(client);
  Memo->setFocus();
}

bool TFormMain::IsWindowShortcut(const QKeyEvent& key) const {
  // The keypad modifier is dropped, so Ctrl+Insert on the keypad matches the Ctrl+Insert shortcut.
  // Only enabled actions count, so while Save is disabled its Ctrl+S is left to the text box.
  const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
  const auto actions = findChildren<QAction*>();
  return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
    return a->isEnabled() && a->shortcuts().contains(pressed);
  });
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && IsWindowShortcut(*static_cast<QKeyEvent*>(event))) {
    // Not claimed by the text box: the shortcut runs its command instead.
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    // Sounds play only when the window goes into or comes out of the minimized state, not on other
    // state changes such as maximizing.
    const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool is = windowState() & Qt::WindowMinimized;
    if (!was && is) sounds_.play(QStringLiteral("Minimize"));
    if (was && !is) sounds_.play(QStringLiteral("RestoreUp"));
  }
  QMainWindow::changeEvent(event);
}

void TFormMain::ShowSpecialItems(bool visible) {
  // These items are shown only when the command line asks for them.
  for (QAction* a : {mnSepSpecial, mnXIT, mnReverse, mnKeyToMld, mnMldToKey}) a->setVisible(visible);
}

// --- The window refresh and the text area ------------------------------------

void TFormMain::ShowMelody(bool plain) {
  SetMemoText(MelodyToText(melody_, plain));
  ShowPanel();
  emit melodyChanged();
}

void TFormMain::ShowPanel() {
  {
    // Set from the record, not chosen by the user: no rescaling.
    const QSignalBlocker quiet(ComboBoxTempo);
    // A tempo of 120 picks the first entry; any other value picks the second, 144.
    ComboBoxTempo->setCurrentIndex(melody_.Tempo == 120 ? 0 : 1);
  }
  // The spinner writes its position into its box as a plain number (kept within 1..128).
  UpDownMidi->setPosition(melody_.Instrument);
  // Right-aligned to three characters: 7 notes show as "  7".
  EditCount->setText(QString::asprintf("%3d", melody_.NoteCount));
}

void TFormMain::ChangeMelody(const std::function<void(MelodyRecord&)>& change) {
  // Capturing by reference is enough, because RunCommand calls the lambda before it returns.
  RunCommand([&] {
    change(melody_);
    ShowMelody(false);
  });
}

bool TFormMain::SetMelodyUntitled(const MelodyRecord& record, const QString& name) {
  // A refusal leaves the melody, the file state and the history as they were.
  if (!MayDiscard(false)) return false;
  RunCommand(
      [&] {
        melody_ = record;
        SetUntitled(name);
        ShowMelody(false);
        // The new melody counts as saved, so it prompts nothing until it is edited, and with Save
        // disabled it is written only through Save As.
        savedMelody_ = melody_;
      },
      true);
  return true;
}

bool TFormMain::OpenMelodyText(const std::string& text, const QString& name) {
  // The reading goes into a copy, so a refused text or a declined discard leaves melody_
  // untouched.
  MelodyRecord read = melody_;
  const std::optional<std::string> used = ReadKatakana(read, text);
  if (!used || !SetMelodyUntitled(read, name)) return false;
  // Runs after SetMelodyUntitled has put the read melody into melody_, which the check compares
  // against the text actually read.
  ReportWhatTextLeftOut(*used);
  return true;
}

// --- Undo and redo -------------------------------------------------------------

WindowSnapshot TFormMain::Snapshot(bool withFile) const {
  WindowSnapshot now{melody_, MemoText(), shownText_, std::nullopt};
  // Without withFile the file part is nullopt on both sides, so RunCommand's comparison then
  // ignores the file.
  if (withFile) now.file = CurrentFileState{CurrentFileName, currentLocal_, EditFile->text(), savedMelody_};
  return now;
}

void TFormMain::TakeTypedInstrument() {
  // A number typed into the instrument box reaches the melody when the box is left; a
  // command or the close may come first (a shortcut or a menu leaves the focus where it
  // is). The step it makes is a command of its own.
  if (EditMidi->hasAcceptableInput()) UpDownMidi->moveTo(EditMidi->text().trimmed().toInt());
}

void TFormMain::RunCommand(const std::function<void()>& command, bool changesFile) {
  // Commands record only changes they make themselves: a refresh that alters nothing leaves the
  // history and the Undo item as they were. shownText_ is not part of the comparison.
  WindowSnapshot before = Snapshot(changesFile);
  command();
  const WindowSnapshot after = Snapshot(changesFile);
  const bool same = before.melody == after.melody &&
                    before.text == after.text && before.file == after.file;
  if (same) return;
  history_.record(std::move(before));
  UpdateUndoItems();
}

void TFormMain::Restore(const WindowSnapshot& state) {
  melody_ = state.melody;
  if (state.file) {
    // An empty shown path marks an untitled snapshot; its name box text becomes the untitled name.
    if (state.file->shown.isEmpty()) {
      SetUntitled(state.file->nameBox);
    } else {
      SetCurrentFile(state.file->shown, state.file->local);
      // SetCurrentFile puts the file's own name in the box, which is then replaced by the text the
      // box held.
      EditFile->setText(state.file->nameBox);
    }
    savedMelody_ = state.file->saved;
  }
  SetMemoText(state.text);
  // SetMemoText records the text it writes as shown, but the snapshot's text may hold typing never
  // converted, so the recorded shown text is put back after it.
  shownText_ = state.shown;
  ShowPanel();
  UpdateUndoItems();
  emit melodyChanged();
}

void TFormMain::UpdateUndoItems() {
  mnUndo->setEnabled(history_.canUndo());
  mnRedo->setEnabled(history_.canRedo());
}

void TFormMain::mnUndoClick() {
  if (!history_.canUndo()) return;
  // The current state, file included, goes into the history, so redo can return to it.
  Restore(history_.undo(Snapshot(true)));
}

void TFormMain::mnRedoClick() {
  if (!history_.canRedo()) return;
  Restore(history_.redo(Snapshot(true)));
}

// --- Unsaved changes -------------------------------------------------------------

bool TFormMain::HandOffMode() const { return !cmd_.HandOffMode.empty() || PlayOnlyWindowShown(); }

bool TFormMain::MayDiscard(bool closing) {
  // In hand-off or play-only mode the result goes to the companion, not to a file, so nothing is
  // asked.
  if (HandOffMode()) return true;
  if (melody_ != savedMelody_) {
    const QString name = EditFile->text().isEmpty() ? Tr("無題") : EditFile->text();
    switch (dialogs_.messageBox(this, Tr("「%1」の変更はまだ保存されていません。保存しますか？").arg(name),
                                Tr(kMainCaption), MsgButtons::YesNoCancel, MsgIcon::Question)) {
      // An untitled melody is saved through Save As; a cancelled dialog or a failed write returns
      // false and stops the discard.
      case MsgResult::Yes: return CurrentFileName.isEmpty() ? SaveAs() : Save();
      case MsgResult::No: return true;
      default: return false;
    }
  }
  // Text typed but not converted: a clear or an open can be undone, the end cannot.
  if (closing && MemoText() != shownText_) {
    return dialogs_.messageBox(this, Tr("テキストエリアに変換していない入力があります。破棄して終了しますか？"),
                               Tr(kMainCaption), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
  }
  return true;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  TakeTypedInstrument();
  if (!MayDiscard(true)) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

std::string TFormMain::MemoText() const {
  QString text = Memo->toPlainText();
  // Converted to CRLF and CP932, the same form as shownText_, so the two compare directly.
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return Utf8ToCp932(text.toStdString());
}

void TFormMain::SetMemoText(std::string_view cp932) {
  // Kept as given, so MayDiscard can tell whether the user has typed since.
  shownText_ = std::string(cp932);
  QString text = QString::fromStdString(Cp932ToUtf8(cp932));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo->setPlainText(text);
}

// --- Files -------------------------------------------------------------------

void TFormMain::SetCurrentFile(const QString& path, const std::string& local) {
  // The shown path is for titles and messages, the local path for the file system.
  CurrentFileName = path;
  currentLocal_ = local;
  SetApplicationTitle(Tr(kMainCaption) + QStringLiteral(" - ") + path);
  EditFile->setText(QFileInfo(path).fileName());
  mnSave->setEnabled(true);
  ShowTitle();
  emit currentFileChanged(path);
}

void TFormMain::SetUntitled(const QString& name) {
  CurrentFileName.clear();
  currentLocal_.clear();
  SetApplicationTitle(Tr(kMainCaption));
  EditFile->setText(name);
  // Disabled while untitled, so Ctrl+S cannot write over the file opened before.
  mnSave->setEnabled(false);
  ShowTitle();
  emit currentFileChanged(CurrentFileName);
}

void TFormMain::ShowTitle() {
  // On Linux the title bar is where the application title shows: with the open file.
  setWindowTitle(CurrentFileName.isEmpty() ? caption_ : caption_ + QStringLiteral(" - ") + CurrentFileName);
}

bool TFormMain::OpenMelodyFile(const QString& path) {
  if (!MayDiscard(false)) return false;
  return OpenFile(path);
}

bool TFormMain::OpenFile(const QString& path) {
  // Inside RunCommand with the file state, so an open can be undone. A failed load changes
  // nothing, and so records no step.
  bool opened = false;
  RunCommand(
      [&] {
        opened = LoadAsCurrentFile(LocalPath(path));
        if (opened) ShowMelody(false);
      },
      true);
  return opened;
}

bool TFormMain::LoadAsCurrentFile(const std::string& local) {
  const QString shown = ShownPath(local);
  const MelodyFileRead read = ReadMelodyForWindow(local, melody_);
  // On failure melody_ and the file state stay as they were.
  if (!read.ok) {
    dialogs_.errorReport(this, OpenFailureText(shown, read.cause));
    return false;
  }
  melody_ = read.melody;
  savedMelody_ = melody_;
  SetCurrentFile(shown, local);
  return true;
}

void TFormMain::mnOpenClick() {
  if (!MayDiscard(false)) return;
  // The dialog starts from the current file's name.
  const auto path = dialogs_.openFile(this, {Tr(kMelodyFilter), {}, CurrentFileName});
  if (!path) return;
  OpenFile(*path);
}

bool TFormMain::SaveTo(const QString& shown, const std::string& local) {
  const MldResult saved = SaveMelodyFile(melody_, local);
  // A melody that did not reach its file must not look saved.
  if (!saved.ok()) {
    dialogs_.errorReport(this, shown + QLatin1Char('\n') + QString::fromStdString(DescribeMldResult(saved)));
    return false;
  }
  // Only a successful write makes the melody count as saved.
  savedMelody_ = melody_;
  return true;
}

// An untitled melody returns false without writing anything.
bool TFormMain::Save() { return !CurrentFileName.isEmpty() && SaveTo(CurrentFileName, currentLocal_); }

bool TFormMain::SaveAs() {
  // With no file the name box may hold a song's name: that is the name offered.
  const QString suggested = CurrentFileName.isEmpty() ? EditFile->text() : CurrentFileName;
  const auto path = dialogs_.saveFile(this, {Tr(kMelodyFilter), QString::fromLatin1(kMelodyExtension), suggested});
  // A cancelled dialog or a declined replacement writes nothing and keeps the current file.
  if (!path || !MayReplace(*path)) return false;
  if (!SaveTo(*path, LocalPath(*path))) return false;
  // The new file becomes current only after its write succeeded.
  SetCurrentFile(*path, LocalPath(*path));
  return true;
}

bool TFormMain::MayReplace(const QString& path) {
  // A path with no file goes straight through; an existing one needs the user's Yes.
  return !QFileInfo::exists(path) ||
         dialogs_.messageBox(this, Tr("「%1」は既にあります。\n置き換えますか？").arg(QFileInfo(path).fileName()),
                             Tr(kMainCaption), MsgButtons::YesNo, MsgIcon::Exclamation, MsgResult::No) == MsgResult::Yes;
}

void TFormMain::mnSaveClick() { Save(); }

void TFormMain::mnSaveAsClick() { SaveAs(); }

void TFormMain::mnExitClick() { close(); }

// --- Conversions -------------------------------------------------------------

void TFormMain::mnToDataClick() {
  MelodyRecord read = melody_;
  // Tempo and instrument come from the panel into the copy before reading; an instrument box
  // holding no number keeps the melody's instrument.
  read.Tempo = ComboBoxTempo->currentText().toInt();
  bool ok = false;
  const int instrument = EditMidi->text().trimmed().toInt(&ok);
  if (ok) read.Instrument = instrument;
  // Text that gives no notes stays, and the melody with it; the message says why.
  const std::optional<std::string> used = ReadKatakana(read, MemoText());
  if (!used) return;
  melody_ = read;
  ShowMelody(false);
  ReportWhatTextLeftOut(*used);
}

// The text is read a second time only in the hiragana case after the user says Yes, and then as
// katakana; the text finally read is returned so the report checks what was used.
std::optional<std::string> TFormMain::ReadKatakana(MelodyRecord& read, std::string text) {
  TextToMelody(read, text);
  if (NothingRead(text, read)) {
    if (!ExplainNoNotes(text)) return std::nullopt;
    text = HiraganaToKatakana(text);
    TextToMelody(read, text);
  }
  return text;
}

void TFormMain::ReportWhatTextLeftOut(const std::string& text) {
  const KatakanaCheck check = CheckKatakana(text, melody_);
  QStringList notes;
  // Both findings share one message box, and nothing is shown when both counts are zero.
  if (check.dropped > 0) {
    notes << Tr("1 曲に入るのは 128 音までです。129 音目から先の %1 音は入りませんでした。").arg(check.dropped);
  }
  if (check.outOfRange > 0) notes << Tr("音域外の音が %1 個あります（一覧では ？ と表示）。").arg(check.outOfRange);
  if (!notes.isEmpty()) {
    dialogs_.messageBox(this, notes.join(QLatin1Char('\n')), Tr(kMainCaption), MsgButtons::Ok, MsgIcon::Information);
  }
}

bool TFormMain::ExplainNoNotes(const std::string& text) {
  const QString title = Tr(kMainCaption);
  // Only the hiragana case can return true; every other reason ends with a message and no melody.
  switch (WhyNoNotes(text)) {
    case NoNotesReason::Hiragana:
      return dialogs_.messageBox(this, Tr("音名はカタカナで書きます（ドレミ）。ひらがなをカタカナとして読みますか？"), title,
                                 MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
    case NoNotesReason::HalfWidthKana:
      dialogs_.messageBox(this, Tr("音符が見つかりませんでした。半角カナの音名は読めません。全角カタカナで「ドレミ」のように書いてください。"),
                          title, MsgButtons::Ok, MsgIcon::Exclamation);
      return false;
    case NoNotesReason::Latin:
      dialogs_.messageBox(this, Tr("音符が見つかりませんでした。音名はカタカナで「ドレミ」のように書きます。"
                                   "c4d4e8 のような XIT 用の表記は「XIT用→着信音データ」で読めます。"),
                          title, MsgButtons::Ok, MsgIcon::Exclamation);
      return false;
    case NoNotesReason::Other:
      break;
  }
  dialogs_.messageBox(this, Tr("音符が見つかりませんでした。音名はカタカナで「ドレミ」のように書きます。"), title, MsgButtons::Ok,
                      MsgIcon::Exclamation);
  return false;
}

void TFormMain::mnToTextClick() { ShowMelody(true); }

void TFormMain::mnClipClick() { capture_.mnClipClick(); }

void TFormMain::mnDispClick() { ShowMelody(false); }

void TFormMain::mnClearClick() {
  if (!MayDiscard(false)) return;
  RunCommand(
      [this] {
        // The same steps as an import: one undoable step that leaves the window untitled with a
        // melody counted as saved.
        ResetMelody(melody_);
        SetUntitled(QString());
        ShowMelody(false);
        savedMelody_ = melody_;
      },
      true);
}

void TFormMain::mnKeyToMldClick() {
  MelodyRecord read = melody_;
  const std::string text = MemoText();
  // Read into a copy, so text with no key presses leaves the melody as it was.
  KeyToMld(read, text);
  // Text that gives no key presses stays, and the melody with it.
  if (NothingRead(text, read)) {
    dialogs_.messageBox(this, Tr("キー入力が見つかりませんでした。音は１～７のキー（休符は０）を押した回数で、"
                                 "「1 2* 3#」のように書きます。"),
                        Tr(kMainCaption), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  melody_ = read;
  ShowMelody(false);
}

// Only the text area changes; the melody stays.
void TFormMain::mnMldToKeyClick() { SetMemoText(MldToKey(melody_)); }

// --- Adjustments -------------------------------------------------------------

void TFormMain::AdjustDone(AdjustRefusal refusal) {
  // A refused adjustment shows why and skips the refresh.
  if (refusal != AdjustRefusal::None) {
    dialogs_.messageBox(this, QString::fromStdString(AdjustRefusalText(refusal)), ApplicationTitle(), MsgButtons::Ok,
                        MsgIcon::Exclamation);
    return;
  }
  ShowMelody(false);
}

void TFormMain::mnTonePlusClick() { AdjustDone(TonePlus(melody_)); }
void TFormMain::mnToneMinusClick() { AdjustDone(ToneMinus(melody_)); }
void TFormMain::mnPitchDownClick() { AdjustDone(PitchDown(melody_)); }
void TFormMain::mnPitchUpClick() { AdjustDone(PitchUp(melody_)); }

void TFormMain::mnReverseClick() {
  ReverseNotes(melody_);
  // Reversing is never refused, so it always refreshes.
  AdjustDone(AdjustRefusal::None);
}

// --- Status panel ------------------------------------------------------------

void TFormMain::ComboBoxTempoChange() {
  // The melody's own tempo is changed and the listing redrawn with it.
  SetTempoRescaled(melody_, ComboBoxTempo->currentText().toInt());
  ShowMelody(false);
}

void TFormMain::UpDownMidiClick() {
  bool ok = false;
  const int instrument = EditMidi->text().trimmed().toInt(&ok);
  // A box with no number leaves the instrument unchanged.
  if (ok) melody_.Instrument = instrument;
}

// --- About -------------------------------------------------------------------

void TFormMain::mnAboutClick() { aboutBox().exec(); }

// --- Playback and the exchange dialogs -----------------------------------------

void TFormMain::mnPlayClick() { playControl_->TogglePlay(); }

void TFormMain::mnSaveHtmlClick() { formHtml().ShowModal(melody_, EditFile->text()); }

void TFormMain::mnToOnClick() { toOnPutDlg().ShowModal(melody_, ToOnTitle(CurrentFileName)); }

// --- Commands whose windows are wired in by their own units ------------------

void TFormMain::mnInOnPutClick() {
  TInOnPut& picker = inOnPut();
  MelodyRecord song = melody_;
  // A cancelled picker changes nothing.
  if (!picker.Run(song)) return;
  // No file is behind the song: saving must not go over the file opened before.
  (void)SetMelodyUntitled(song, picker.ConvertedName());
}

void TFormMain::mnXITClick() {
  MelodyRecord converted = melody_;
  const std::string text = MemoText();
  const XitResult read = XitToMld(converted, text);
  // A reader error is reported with the reader's message; the melody stays, since only the copy
  // was written.
  if (!read.ok) {
    dialogs_.errorReport(this, QString::fromStdString(read.message));
    return;
  }
  if (NothingRead(text, converted)) {
    dialogs_.messageBox(this, Tr("XIT用の音符が見つかりませんでした。音は c d e f g a b（上のオクターブは大文字、"
                                 "休符は _）に長さの数を続けて、「c4d-e8」のように書きます。"),
                        Tr(kMainCaption), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  melody_ = converted;
  ShowMelody(false);
}
void TFormMain::mnHelpDispClick() {}

}  // namespace vorivuv
