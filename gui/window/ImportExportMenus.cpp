/*
 * Builds the File menu's Import and Export submenus. A single heap ImportExport, deleted when the
 * form is destroyed, serves every action. import reads the chosen file under a size cap and
 * converts it into a copy of the current melody with the reader for its kind. It then installs the
 * result as untitled and lists any fit notices. exportAs writes the current melody in the chosen
 * notation. RTTTL files holding several ringtones go through pickRingtone first.
 */
#include "window/ImportExportMenus.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>

#include <string>

#include "formats/MidiReader.h"
#include "formats/MusicXmlWriter.h"
#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "melody/TimedNotes.h"
#include "notations/MmlReader.h"
#include "notations/MmlWriter.h"
#include "notations/RtttlReader.h"
#include "notations/RtttlWriter.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "window/MainWindow.h"
#include "window/ProblemTexts.h"

namespace vorivuv {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The cap is 4 MiB.
constexpr size_t kMaxImportBytes = 4 << 20;  // larger files are no ringtones

enum class Kind { Rtttl, Mml, Midi, MusicXml };

struct KindInfo {
  const char* caption;
  const char* filter;
  const char* extension;
};

// Each kind's menu caption, its file-dialog filter as "label|patterns", and the default extension
// for saving.
KindInfo Info(Kind kind) {
  switch (kind) {
    case Kind::Rtttl: return {"RTTTL...", "RTTTL着信音(*.rtttl;*.rtx)|*.rtttl;*.rtx", "rtttl"};
    case Kind::Mml: return {"MML...", "MMLテキスト(*.mml)|*.mml", "mml"};
    case Kind::Midi: return {"MIDI...", "MIDIファイル(*.mid;*.midi)|*.mid;*.midi", "mid"};
    case Kind::MusicXml: return {"MusicXML...", "MusicXML楽譜(*.musicxml)|*.musicxml", "musicxml"};
  }
  return {};
}

class ImportExport {
 public:
  ImportExport(TFormMain& form, RingtoneChooser choose) : form_(form), choose_(std::move(choose)) {}

  void import(Kind kind) {
    const KindInfo info = Info(kind);
    // The dialog starts at the current file.
    const auto path = form_.dialogs().openFile(&form_, {U(info.filter), {}, form_.CurrentFile()});
    if (!path) return;
    const QString fileName = QFileInfo(*path).fileName();
    std::string bytes;
    if (const QString why = ReadUserFile(*path, kMaxImportBytes, U("大きすぎて着信音のファイルではありません"), bytes);
        !why.isEmpty()) {
      form_.dialogs().errorReport(&form_, fileName + QLatin1Char('\n') + why);
      return;
    }
    // The readers write into a copy; the window's melody changes only through SetMelodyUntitled
    // below.
    MelodyRecord record = form_.Melody();
    QString name = QFileInfo(*path).completeBaseName();
    ImportResult result;
    // MIDI is read as raw bytes; MML and RTTTL text is first turned into CP932, UTF-8 or not.
    if (kind == Kind::Midi) {
      result = MidiToMld(record, bytes);
    } else if (kind == Kind::Mml) {
      result = MmlToMld(record, IncomingTextToCp932(bytes));
    } else {
      const std::string text = IncomingTextToCp932(bytes);
      const std::optional<int> song = pickRingtone(text);
      // A cancelled pick ends the import without a message.
      if (!song) return;
      std::string ringtone;
      result = RtttlToMld(record, text, *song, &ringtone);
      // When the ringtone carries its own name, that name replaces the file's base name, converted
      // back from CP932.
      if (result.ok && !ringtone.empty()) name = QString::fromStdString(Cp932ToUtf8(ringtone));
    }
    if (!result.ok) {
      form_.dialogs().errorReport(&form_, fileName + QLatin1Char('\n') + ReadErrorText(result.error));
      return;
    }
    // A false result ends here, so no notices are shown for a melody that was not installed.
    if (!form_.SetMelodyUntitled(record, name + QStringLiteral(".MLD"))) return;
    // Notices list what was changed to make the melody fit, and are shown only when there are any.
    const std::vector<FitNotice> notices = FitNotices(result.report);
    if (notices.empty()) return;
    QString text = fileName + U(" を読み込み、次のように変えました。");
    for (const FitNotice& n : notices) text += U("\n・") + FitNoticeText(n);
    form_.dialogs().messageBox(&form_, text, U(kMainCaption), MsgButtons::Ok, MsgIcon::Information);
  }

  void exportAs(Kind kind) {
    const KindInfo info = Info(kind);
    const QFileInfo current(form_.CurrentFile());
    // The suggestion swaps the current file's extension for the kind's own, for example
    // dir/song.MLD becomes dir/song.rtttl.
    const QString start = form_.CurrentFile().isEmpty()
                              ? QString()
                              : current.path() + QLatin1Char('/') + current.completeBaseName() + QLatin1Char('.') +
                                    QLatin1String(info.extension);
    const auto path = form_.dialogs().saveFile(&form_, {U(info.filter), QLatin1String(info.extension), start});
    if (!path || !form_.MayReplace(*path)) return;
    // The title is the chosen name without its extension, in CP932; MML output takes no title.
    const std::string title = Utf8ToCp932(QFileInfo(*path).completeBaseName().toStdString());
    const MelodyRecord& r = form_.Melody();
    // MusicXML is the remaining branch, since MIDI is never offered for export.
    const std::string bytes = kind == Kind::Rtttl ? MldToRtttl(r, title)
                              : kind == Kind::Mml ? MldToMml(r)
                                                  : MldToMusicXml(r, title);
    // Success shows nothing; only a write error is reported.
    if (const int error = WriteFileReplacing(LocalPath(*path), bytes); error != 0) {
      form_.dialogs().errorReport(&form_, *path + QLatin1Char('\n') + FileErrorText(error));
    }
  }

 private:
  // The ringtone to read, counted from 1: the only one, or the one the user picks.
  std::optional<int> pickRingtone(const std::string& text) {
    const int count = RtttlSongCount(text);
    // A count of 0 also returns 1, so RtttlToMld reports why the text cannot be read.
    if (count <= 1) return 1;
    QStringList names;
    for (int k = 1; k <= count; ++k) {
      // Each ringtone is parsed into a scratch copy only to learn its name; a failure is labelled
      // instead of dropped.
      MelodyRecord scratch = form_.Melody();
      std::string name;
      const bool ok = RtttlToMld(scratch, text, k, &name).ok;
      names << QString::number(k) + QStringLiteral(": ") +
                   (ok ? QString::fromStdString(Cp932ToUtf8(name)) : U("(読めません)"));
    }
    std::optional<int> index;
    if (choose_) {
      index = choose_(names);
    } else {
      bool ok = false;
      const QString picked = QInputDialog::getItem(&form_, U(kMainCaption), U("読み込む着信音:"), names, 0, false, &ok);
      // Matching by text finds the right entry because the number prefix makes every name
      // distinct.
      if (ok) index = static_cast<int>(names.indexOf(picked));
    }
    // Cancelling or an out-of-range index gives nullopt. Otherwise the index is counted from 1:
    // picking the third entry gives 2 and returns 3.
    if (!index || *index < 0 || *index >= count) return std::nullopt;
    return *index + 1;
  }

  TFormMain& form_;
  RingtoneChooser choose_;
};

}  // namespace

void AddImportExportMenus(TFormMain& form, RingtoneChooser choose) {
  auto* commands = new ImportExport(form, std::move(choose));
  // The actions hold a raw pointer to this object, which is freed only when the form itself goes.
  QObject::connect(&form, &QObject::destroyed, [commands] { delete commands; });
  // The File menu entry gets a no-op command, and the QMenu attached to it supplies the items.
  auto submenu = [&](const char* caption, const char* objectName) {
    auto* menu = new QMenu(U(caption), &form);
    menu->setObjectName(QLatin1String(objectName));
    QAction* entry = form.AddCommand(WindowMenu::File, U(caption), {}, [] {});
    entry->setMenu(menu);
    return menu;
  };
  // The object names let other code find these menus, as AddAudioExport finds mnExport.
  QMenu* in = submenu("インポート(&I)", "mnImport");
  for (const Kind kind : {Kind::Rtttl, Kind::Mml, Kind::Midi}) {
    in->addAction(U(Info(kind).caption), [commands, kind] { commands->import(kind); });
  }
  QMenu* out = submenu("エクスポート(&E)", "mnExport");
  // Export offers MusicXML where import offers MIDI.
  for (const Kind kind : {Kind::Rtttl, Kind::Mml, Kind::MusicXml}) {
    out->addAction(U(Info(kind).caption), [commands, kind] { commands->exportAs(kind); });
  }
}

}  // namespace vorivuv
