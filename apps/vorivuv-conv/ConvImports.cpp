/*
 * Checks that the options meant for one input format fit the format being read, reads RTTTL, MML
 * or MIDI input into a melody record, and writes the RTTTL, MML and MusicXML exports. RunConv
 * calls CheckImportOptions before reading anything. ReadImport puts the option's instrument into
 * the record before the reader runs. It reports fit notices only after a successful read.
 */
#include "vorivuv-conv/ConvImports.h"

#include <ostream>

#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvInput.h"
#include "vorivuv-conv/ConvProblems.h"
#include "formats/MidiReader.h"
#include "formats/MusicXmlWriter.h"
#include "melody/TimedNotes.h"
#include "notations/MmlReader.h"
#include "notations/MmlWriter.h"
#include "notations/RtttlReader.h"
#include "notations/RtttlWriter.h"

namespace vorivuv::cli {

std::string CheckImportOptions(const ConvOptions& o, InputFormat from) {
  if ((o.track || o.channel) && from != InputFormat::Midi) {
    // When both --track and --channel are given, only --track is named.
    return Fmt(Tr("%s applies only to MIDI input (--from midi)"), {o.track ? "--track" : "--channel"});
  }
  if (o.song && from != InputFormat::Omd && from != InputFormat::Rtttl) {
    return Tr("--song applies only to .OMD and RTTTL input (--from omd, --from rtttl)");
  }
  // Katakana and key text take both; .OMD, RTTTL and MML text the instrument only.
  const bool text = from == InputFormat::Katakana || from == InputFormat::Keys;
  const bool takesInstrument = text || from == InputFormat::Omd || from == InputFormat::Rtttl || from == InputFormat::Mml;
  if ((o.tempoGiven && !text) || (o.instrumentGiven && !takesInstrument)) {
    // Tempo is checked first: --tempo and --instrument together with --from midi name --tempo
    // only.
    return Fmt(Tr("%s does not apply to %s input: it brings its own"),
               {o.tempoGiven && !text ? "--tempo" : "--instrument", InputFormatName(from)});
  }
  return {};
}

int ReadImport(const ConvOptions& o, InputFormat from, const std::string& bytes, MelodyRecord& record,
               std::string& title, std::ostream& err) {
  const std::string name = InputName(o.input);
  record.Instrument = o.instrument;
  ImportResult result;
  if (from == InputFormat::Midi) {
    result = MidiToMld(record, bytes, MidiChoice{o.track, o.channel});
  } else {
    const std::string text = TextToCp932(bytes, o.inputEncoding);
    if (from == InputFormat::Mml) {
      result = MmlToMld(record, text);
    } else {
      std::string ringtone;
      // The ringtone number defaults to 1. The title keeps its file-name default unless the read
      // succeeds and finds a ringtone name.
      result = RtttlToMld(record, text, o.song.value_or(1), &ringtone);
      if (result.ok && !ringtone.empty()) title = ringtone;
    }
  }
  if (!result.ok) {
    err << "vorivuv-conv: " << name << ReadErrorText(result.error) << "\n";
    return kExitUsage;
  }
  // The notices are warnings only: the exit status stays kExitDone.
  for (const FitNotice& notice : FitNotices(result.report)) {
    err << "vorivuv-conv: " << name << ": " << Fmt(Tr("note: %s"), {FitNoticeText(notice)}) << "\n";
  }
  return kExitDone;
}

std::string WriteExport(OutputFormat to, const MelodyRecord& record, const std::string& title) {
  switch (to) {
    case OutputFormat::Rtttl: return MldToRtttl(record, title);
    case OutputFormat::Mml: return MldToMml(record);
    // Any format other than RTTTL and MML gets MusicXML; RunConv calls this only for RTTTL, MML
    // and MusicXML.
    default: return MldToMusicXml(record, title);
  }
}

}  // namespace vorivuv::cli
