/*
 * Adds the command that renders the current melody to an audio file. ExportAudio asks for a path,
 * takes the format from its suffix and checks that the file may be replaced. It then renders the
 * melody's MIDI bytes with the player's voice and the environment's SoundFont, and writes the
 * result. Each failure shows an error and stops before anything is written.
 */
#include "window/AudioExport.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "formats/MidiFile.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "services/MediaPlayer.h"
#include "sound/VoiceAudio.h"
#include "window/MainWindow.h"
#include "window/ProblemTexts.h"

namespace vorivuv {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void ExportAudio(TFormMain& form, MediaPlayer& player) {
  const QFileInfo current(form.CurrentFile());
  // Suggests the current file's folder and base name with .wav; an untitled melody gets no
  // suggestion.
  const QString start =
      form.CurrentFile().isEmpty() ? QString() : current.path() + QLatin1Char('/') + current.completeBaseName() + ".wav";
  const auto path = form.dialogs().saveFile(
      &form, {U("WAV(*.wav)|*.wav|FLAC(*.flac)|*.flac|Ogg Vorbis(*.ogg)|*.ogg|Ogg Opus(*.opus)|*.opus|MP3(*.mp3)|*.mp3"),
              QStringLiteral("wav"), start});
  if (!path) return;
  // The format follows the chosen name's suffix alone.
  const std::optional<AudioFormat> format = AudioFormatNamed(QFileInfo(*path).suffix().toStdString());
  if (!format) {
    form.dialogs().errorReport(&form, *path + QLatin1Char('\n') +
                                          U("書き出せる音声の形式は .wav .flac .ogg .opus .mp3 です。名前の拡張子で選んでください。"));
    return;
  }
  // Checked before rendering, so a refused overwrite costs no rendering.
  if (!form.MayReplace(*path)) return;
  std::string bytes;
  const VoiceAudioResult r =
      RenderMidiAudio(MidiFileBytes(form.Melody()), player.voice() == PlayVoice::Buzzer ? VoiceKind::Beep : VoiceKind::Gm,
                      SoundFontFromEnvironment(), {}, *format, bytes);
  if (r.status != SynthStatus::Ok) {
    form.dialogs().errorReport(&form, QString::fromStdString(SynthStatusText(r.status) + ": " + r.soundFont));
    return;
  }
  if (r.render.problem != RenderProblem::None) {
    form.dialogs().errorReport(&form, *path + QLatin1Char('\n') + RenderErrorText(r.render));
    return;
  }
  // The file is written only after the synthesiser and the rendering both succeeded, so a failure
  // leaves an existing file untouched.
  if (const int error = WriteFileReplacing(LocalPath(*path), bytes); error != 0) {
    form.dialogs().errorReport(&form, *path + QLatin1Char('\n') + FileErrorText(error));
    return;
  }
  // The fallback notice comes only after the file was written.
  if (r.fellBack) {
    form.dialogs().messageBox(&form, QString::fromStdString(BuzzerFallbackNotice()), ApplicationTitle(), MsgButtons::Ok,
                              MsgIcon::Information);
  }
}

}  // namespace

QAction* AddAudioExport(TFormMain& form, MediaPlayer& player) {
  auto* menu = form.findChild<QMenu*>(QStringLiteral("mnExport"));
  const QString caption = U("着信音オーディオ(&A)...");
  // Without an mnExport menu the command goes to the File menu; that menu is made by
  // AddImportExportMenus, so the order of the two calls decides where the item appears.
  if (!menu) return form.AddCommand(WindowMenu::File, caption, {}, [&form, &player] { ExportAudio(form, player); });
  // The lambdas hold form and player by reference, so both must outlive the action.
  return menu->addAction(caption, [&form, &player] { ExportAudio(form, player); });
}

}  // namespace vorivuv
