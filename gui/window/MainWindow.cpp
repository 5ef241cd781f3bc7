#include "window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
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
#include "notations/KatakanaText.h"
#include "notations/XitText.h"
#include "melody/Sjis.h"
#include "dialogs/HtmlExportDialog.h"
#include "dialogs/SongPicker.h"
#include "dialogs/OmdWriterDialog.h"
#include "services/Clipboard.h"
#include "services/Dialogs.h"
#include "widgets/FormKit.h"
#include "services/SoundEvents.h"
#include "services/Startup.h"
#include "window/PlayWindow.h"
#include "window/PianoRollPane.h"
#include "window/PlayControl.h"

namespace vorivuv {

namespace {

constexpr int kStartWidth = 348, kStartHeight = 375;
constexpr int kMinWidth = 310, kMinHeight = 200;
constexpr int kPanelHeight = 57;

const char* const kMelodyFilter = "着信音ﾌｧｲﾙ(*.MLD)|*.MLD";
const char* const kMelodyExtension = "mld";

QString Tr(const char* utf8) { return QString::fromUtf8(utf8); }

// The text area's fixed-pitch font: the original family first, then the IPA font, which
// covers the same characters on a machine without it.
QFont MemoFont() {
  QFont f;
  f.setFamilies({Tr("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), Tr("IPAゴシック")});
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPixelSize(12);
  return f;
}

// File names as the library's file functions take them.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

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
  playControl_ = std::make_unique<TPlayControl>(mediaPlayer, dialogs_, mnPlay, melody_, this);

  resize(kStartWidth, kStartHeight);
  setMinimumSize(kMinWidth, kMinHeight);
  new TPianoRollPane(*this);  // the roll beside the listing; the window grows for it
  CentreOnDesktop(this);

  FormCreate(args);
}

TFormMain::~TFormMain() { FormDestroy(); }

void TFormMain::FormCreate(const std::vector<std::string>& args) {
  SetApplicationTitle(Tr(kMainCaption));
  CurrentFileName.clear();
  mnSave->setEnabled(false);
  try {
    RegisterHelpFile();
    cmd_ = ParseCommandLine(args);
    ShowSpecialItems(cmd_.ShowSpecial);
    ResetMelody(melody_);
    // A file that cannot be read is still named (title, name box); one that is no melody
    // is refused with its message, and the start-up goes on without a file.
    if (!cmd_.CurrentFileName.empty()) LoadAsCurrentFile(QFile::decodeName(cmd_.CurrentFileName.c_str()));
    if (cmd_.HandOffMode == HandOffIn) {
      // The clipboard's text replaces the text area's; with none there the text area,
      // empty at start, gives an empty melody. Either way the conversion replaces a
      // melody loaded from the file argument.
      if (clipboard_.hasText()) SetMemoText(clipboard_.getText());
      TextToMelody(melody_, MemoText());
    }
    ShowMelody(false);
    if (cmd_.PlayOnly) StartPlayOnly();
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
  if (cmd_.HandOffMode.empty()) return;
  try {
    ShowMelody(true);
    HandOffToCompanion(clipboard_, MelodyToText(melody_, true));
  } catch (const std::exception& e) {
    dialogs_.errorReport(this, QString::fromUtf8(e.what()));
  }
}

// --- Building the window ---------------------------------------------------

QAction* TFormMain::item(const QString& caption, const QKeySequence& shortcut, std::function<void()> run) {
  auto* action = new QAction(caption, this);
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // Fires from anywhere in the program's windows, not only while the menu bar's
    // window has the focus.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  connect(action, &QAction::triggered, this, std::move(run));
  return action;
}

void TFormMain::createActions() {
  auto item = [this](const char* caption, QKeySequence shortcut, void (TFormMain::*slot)()) {
    return this->item(Tr(caption), shortcut, [this, slot] { (this->*slot)(); });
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

  mnToData = item("テキスト→着信音データ(&D)", Qt::CTRL | Qt::Key_D, &TFormMain::mnToDataClick);
  mnToText = item("着信音データ→テキスト(&T)", Qt::CTRL | Qt::Key_T, &TFormMain::mnToTextClick);
  mnClear = item("クリア(&C)", Qt::CTRL | Qt::Key_R, &TFormMain::mnClearClick);
  mnClip = item("クリップボード自動取り込み(&A)", Qt::Key_F10, &TFormMain::mnClipClick);
  mnClip->setCheckable(true);
  N2 = separator();
  mnDisp = item("再描画", Qt::Key_F5, &TFormMain::mnDispClick);
  mnSepSpecial = separator();
  mnXIT = item("XIT用→着信音データ(&X)", none, &TFormMain::mnXITClick);
  mnReverse = item("順番を逆に(&R)", none, &TFormMain::mnReverseClick);
  mnKeyToMld = item("キー入力→着信音データ", none, &TFormMain::mnKeyToMldClick);
  mnMldToKey = item("着信音データ→キー入力", none, &TFormMain::mnMldToKeyClick);

  mnTonePlus = item("音程 +", Qt::CTRL | Qt::Key_Insert, &TFormMain::mnTonePlusClick);
  mnToneMinus = item("音程 -", Qt::CTRL | Qt::Key_Delete, &TFormMain::mnToneMinusClick);
  mnPitchDown = item("ピッチ *2", Qt::SHIFT | Qt::Key_Insert, &TFormMain::mnPitchDownClick);
  mnPitchUp = item("ピッチ /2", Qt::SHIFT | Qt::Key_Delete, &TFormMain::mnPitchUpClick);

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
  switch (which) {
    case WindowMenu::File: return mnFile;
    case WindowMenu::Conv: return mnConv;
    case WindowMenu::Adjust: return mnAdjust;
    case WindowMenu::Help: return mnHelp;
    case WindowMenu::View:
      if (!mnView) {
        mnView = new QMenu(Tr("表示(&V)"), this);
        menuBar()->insertMenu(mnPlay, mnView);
      }
      return mnView;
    case WindowMenu::Sound:
      if (!mnSound) {
        mnSound = new QMenu(Tr("音源(&S)"), this);
        menuBar()->insertMenu(mnPlay, mnSound);
      }
      return mnSound;
  }
  return nullptr;
}

QAction* TFormMain::AddCommand(WindowMenu menu, const QString& caption, const QKeySequence& shortcut,
                               std::function<void()> run) {
  QAction* action = item(caption, shortcut, std::move(run));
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
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(Memo, 1);

  Panel1 = new QWidget(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(kPanelHeight);
  layout->addWidget(Panel1);

  LabelFile = PlaceLabel(Panel1, Tr("ﾌｧｲﾙ名"), 8, 12);
  EditFile = PlaceReadOnlyEdit(Panel1, 56, 8, 233);
  LabelTempo = PlaceLabel(Panel1, Tr("テンポ"), 8, 34);
  ComboBoxTempo = new QComboBox(Panel1);
  ComboBoxTempo->addItems({QStringLiteral("120"), QStringLiteral("144")});
  ComboBoxTempo->setGeometry(48, 32, 57, kEditHeight);
  LabelMidi = PlaceLabel(Panel1, Tr("音色"), 120, 34);
  EditMidi = PlaceReadOnlyEdit(Panel1, 152, 32, 33);
  EditMidi->setText(QStringLiteral("1"));
  UpDownMidi = new TUpDown(Panel1);
  UpDownMidi->setGeometry(185, 32, 15, kEditHeight);
  UpDownMidi->setRange(1, 128);
  UpDownMidi->setBuddy(EditMidi);
  UpDownMidi->setPosition(1);
  // The box takes a typed number too, and the instrument's name shows beside the count.
  new TInstrumentName(*UpDownMidi, Panel1, 296, 34);
  LabelCount = PlaceLabel(Panel1, Tr("音数"), 216, 34);
  EditCount = PlaceReadOnlyEdit(Panel1, 248, 32, 41);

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
    w->installEventFilter(this);
  }

  connect(ComboBoxTempo, &QComboBox::currentIndexChanged, this, &TFormMain::ComboBoxTempoChange);
  connect(UpDownMidi, &TUpDown::clicked, this, &TFormMain::UpDownMidiClick);

  setCentralWidget(client);
  Memo->setFocus();
}

bool TFormMain::IsWindowShortcut(const QKeyEvent& key) const {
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
    const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool is = windowState() & Qt::WindowMinimized;
    if (!was && is) sounds_.play(QStringLiteral("Minimize"));
    if (was && !is) sounds_.play(QStringLiteral("RestoreUp"));
  }
  QMainWindow::changeEvent(event);
}

void TFormMain::ShowSpecialItems(bool visible) {
  for (QAction* a : {mnSepSpecial, mnXIT, mnReverse, mnKeyToMld, mnMldToKey}) a->setVisible(visible);
}

// --- The window refresh and the text area ------------------------------------

void TFormMain::ShowMelody(bool plain) {
  SetMemoText(MelodyToText(melody_, plain));
  {
    // Set from the record, not chosen by the user: no rescaling.
    const QSignalBlocker quiet(ComboBoxTempo);
    ComboBoxTempo->setCurrentIndex(melody_.Tempo == 120 ? 0 : 1);
  }
  // The box gets the number as "%3d", then the spinner writes its position over it as a
  // plain number (kept within 1..128).
  EditMidi->setText(QString::asprintf("%3d", melody_.Instrument));
  UpDownMidi->setPosition(melody_.Instrument);
  EditCount->setText(QString::asprintf("%3d", melody_.NoteCount));
  emit melodyChanged();
}

void TFormMain::ChangeMelody(const std::function<void(MelodyRecord&)>& change) {
  change(melody_);
  ShowMelody(false);
}

void TFormMain::SetMelodyUntitled(const MelodyRecord& record, const QString& name) {
  melody_ = record;
  SetUntitled(name);
  ShowMelody(false);
}

std::string TFormMain::MemoText() const {
  QString text = Memo->toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return Utf8ToCp932(text.toStdString());
}

void TFormMain::SetMemoText(std::string_view cp932) {
  QString text = QString::fromStdString(Cp932ToUtf8(cp932));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo->setPlainText(text);
}

// --- Files -------------------------------------------------------------------

void TFormMain::SetCurrentFile(const QString& path) {
  CurrentFileName = path;
  SetApplicationTitle(Tr(kMainCaption) + QStringLiteral(" - ") + path);
  EditFile->setText(QFileInfo(path).fileName());
  mnSave->setEnabled(true);
  ShowTitle();
  emit currentFileChanged(path);
}

void TFormMain::SetUntitled(const QString& name) {
  CurrentFileName.clear();
  SetApplicationTitle(Tr(kMainCaption));
  EditFile->setText(name);
  mnSave->setEnabled(false);
  ShowTitle();
  emit currentFileChanged(CurrentFileName);
}

void TFormMain::ShowTitle() {
  // On Linux the title bar is where the application title shows: with the open file.
  setWindowTitle(CurrentFileName.isEmpty() ? caption_ : caption_ + QStringLiteral(" - ") + CurrentFileName);
}

bool TFormMain::OpenMelodyFile(const QString& path) {
  if (!LoadAsCurrentFile(path)) return false;
  ShowMelody(false);
  return true;
}

bool TFormMain::LoadAsCurrentFile(const QString& path) {
  const MldResult loaded = LoadMelodyFile(melody_, LocalPath(path));
  if (loaded.Status == MldStatus::BadNoteCount) {
    dialogs_.errorReport(this, QFileInfo(path).fileName() + QLatin1Char('\n') +
                                   QString::fromStdString(DescribeMldResult(loaded)));
    return false;
  }
  SetCurrentFile(path);
  // Only a record that was just read from the file is checked against its tempo; a file
  // that could not be read leaves the melody as it was, lengths included.
  if (loaded.ok()) CheckMldTempo(melody_);
  return true;
}

void TFormMain::mnOpenClick() {
  const auto path = dialogs_.openFile(this, {Tr(kMelodyFilter), {}, CurrentFileName});
  if (!path) return;
  OpenMelodyFile(*path);
}

void TFormMain::mnSaveClick() {
  if (CurrentFileName.isEmpty()) return;
  const MldResult saved = SaveMelodyFile(melody_, LocalPath(CurrentFileName));
  // A melody that did not reach its file must not look saved.
  if (!saved.ok()) dialogs_.errorReport(this, CurrentFileName + QLatin1Char('\n') + QString::fromStdString(DescribeMldResult(saved)));
}

void TFormMain::mnSaveAsClick() {
  const auto path =
      dialogs_.saveFile(this, {Tr(kMelodyFilter), QString::fromLatin1(kMelodyExtension), CurrentFileName});
  if (!path) return;
  SetCurrentFile(*path);
  mnSaveClick();
}

void TFormMain::mnExitClick() { close(); }

// --- Conversions -------------------------------------------------------------

void TFormMain::mnToDataClick() {
  melody_.Tempo = ComboBoxTempo->currentText().toInt();
  bool ok = false;
  const int instrument = EditMidi->text().trimmed().toInt(&ok);
  if (ok) melody_.Instrument = instrument;
  TextToMelody(melody_, MemoText());
  ShowMelody(false);
}

void TFormMain::mnToTextClick() { ShowMelody(true); }

void TFormMain::mnClipClick() { capture_.mnClipClick(); }

void TFormMain::mnDispClick() { ShowMelody(false); }

void TFormMain::mnClearClick() {
  ResetMelody(melody_);
  SetUntitled(QString());
  ShowMelody(false);
}

void TFormMain::mnKeyToMldClick() {
  KeyToMld(melody_, MemoText());
  ShowMelody(false);
}

void TFormMain::mnMldToKeyClick() { SetMemoText(MldToKey(melody_)); }

// --- Adjustments -------------------------------------------------------------

void TFormMain::AdjustDone(AdjustRefusal refusal) {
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
  AdjustDone(AdjustRefusal::None);
}

// --- Status panel ------------------------------------------------------------

void TFormMain::ComboBoxTempoChange() {
  SetTempoRescaled(melody_, ComboBoxTempo->currentText().toInt());
  ShowMelody(false);
}

void TFormMain::UpDownMidiClick() {
  bool ok = false;
  const int instrument = EditMidi->text().trimmed().toInt(&ok);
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
  if (!picker.Run(melody_)) return;
  // The song's name is shown, but no file is behind it: CurrentFileName stays.
  EditFile->setText(picker.ConvertedName());
  ShowMelody(false);
}

void TFormMain::mnXITClick() {
  const XitResult read = XitToMld(melody_, MemoText());
  if (!read.ok) {
    dialogs_.errorReport(this, QString::fromStdString(read.message));
    return;
  }
  ShowMelody(false);
}
void TFormMain::mnHelpDispClick() {}

}  // namespace vorivuv
