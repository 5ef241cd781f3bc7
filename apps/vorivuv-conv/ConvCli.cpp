#include "vorivuv-conv/ConvCli.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <utility>

#include "vorivuv-conv/ConvAudio.h"
#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvInput.h"
#include "vorivuv-conv/ConvImports.h"
#include "vorivuv-conv/ConvOptions.h"
#include "vorivuv-conv/ConvTexts.h"
#include "vorivuv-conv/ConvPicture.h"
#include "melody/Adjustments.h"
#include "notations/KeypadKeys.h"
#include "notations/KatakanaText.h"
#include "notations/XitText.h"
#include "melody/FileIO.h"
#include "melody/FileNames.h"
#include "melody/MelodyRecord.h"
#include "melody/Sjis.h"
#include "formats/HtmlPage.h"
#include "formats/OmdFields.h"
#include "formats/OmdReader.h"
#include "formats/OmdStream.h"
#include "formats/OmdWriter.h"
#include "formats/MidiFile.h"
#include "formats/PianoRollLayout.h"
#include "picture/PianoRollPicture.h"
#include "Version.h"

namespace vorivuv::cli {
namespace {

// A usage error: the message and the pointer to --help.
int Misuse(std::ostream& err, const std::string& message) {
  err << "vorivuv-conv: " << message << "\n" << Tr("Try 'vorivuv-conv --help'.") << "\n";
  return kExitUsage;
}

// The input as a stream, for the .OMD readers that go line by line: standard input for
// "-", else the file opened into `file`; nullptr, with the message given, when it fails.
std::istream* OpenInput(const std::string& path, std::istream& in, std::ifstream& file, std::ostream& err) {
  if (path == "-") return &in;
  file.open(path, std::ios::binary);
  if (!file) {
    err << "vorivuv-conv: " << path << ": " << FileErrorText(errno, false) << "\n";
    return nullptr;
  }
  return &file;
}

// Writes to standard output, or replaces the file (or adds to its end with `append`).
bool WriteOutput(const std::optional<std::string>& path, const std::string& bytes, bool append, std::ostream& out,
                 std::ostream& err) {
  if (ToStandardOutput(path)) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      err << "vorivuv-conv: " << Tr("standard output") << ": " << Tr("cannot be written") << "\n";
      return false;
    }
    return true;
  }
  if (const int error = append ? AppendToFile(*path, bytes) : WriteFileReplacing(*path, bytes); error != 0) {
    err << "vorivuv-conv: " << *path << ": " << FileErrorText(error, true) << "\n";
    return false;
  }
  return true;
}

// Text (CP932) in the output's text encoding.
std::string InOutputEncoding(std::string text, const ConvOptions& o) {
  return TextEncoding(o) == Encoding::Utf8 ? Cp932ToUtf8(text) : text;
}

// Options that only one output format uses are refused with any other, rather than
// silently doing nothing.
std::string CheckOptionsFit(const ConvOptions& o, OutputFormat to) {
  if (to != OutputFormat::Html && !o.htmlOnlyOption.empty()) {
    return Fmt(Tr("%s applies only to --to html"), {o.htmlOnlyOption});
  }
  if (!IsAudioFormat(to) && !o.audioOnlyOption.empty()) {
    return Fmt(Tr("%s applies only to audio output (--to wav|flac|ogg|opus|mp3)"), {o.audioOnlyOption});
  }
  if (o.title && to != OutputFormat::Omd && to != OutputFormat::Png && to != OutputFormat::Svg) {
    return Fmt(Tr("%s applies only to --to omd, png and svg"), {"--title"});
  }
  if (to != OutputFormat::Omd && !o.omdOnlyOption.empty()) return Fmt(Tr("%s applies only to --to omd"), {o.omdOnlyOption});
  if ((to == OutputFormat::Html || to == OutputFormat::Omd) && o.outputEncoding != Encoding::Auto) {
    return Tr("--encoding does not apply to HTML pages and .OMD files: they are always Shift-JIS");
  }
  if (o.append && ToStandardOutput(o.output)) return Tr("--append needs an output file (-o FILE)");
  return {};
}

// A command-line argument as CP932 text (arguments arrive in the terminal's UTF-8).
std::string ArgumentText(const std::string& arg) { return IncomingTextToCp932(arg); }

// The title when --title is not given, as typed: INPUT's file name without its
// extension, as the window fills it from the current file's name.
std::string DefaultTitleArgument(const std::string& input) { return input == "-" ? std::string() : FileTitle(input); }

std::string DefaultOmdTitle(const std::string& input) { return ArgumentText(DefaultTitleArgument(input)); }

// One adjustment on the record; a transposition is that many single steps, all of which
// must be allowed.
AdjustRefusal Apply(MelodyRecord& r, const Adjustment& a) {
  switch (a.kind) {
    case Adjustment::Kind::Transpose:
      for (int i = 0; i < (a.semitones < 0 ? -a.semitones : a.semitones); ++i) {
        const AdjustRefusal refusal = a.semitones > 0 ? TonePlus(r) : ToneMinus(r);
        if (refusal != AdjustRefusal::None) return refusal;
      }
      return AdjustRefusal::None;
    case Adjustment::Kind::Faster: return PitchDown(r);
    case Adjustment::Kind::Slower: return PitchUp(r);
    case Adjustment::Kind::Reverse: ReverseNotes(r); return AdjustRefusal::None;
  }
  return AdjustRefusal::None;
}

// Why an argument cannot be a catalogue field, given as typed (`typed`, UTF-8 or CP932)
// and as it would be written (`cp932`): a character CP932 does not have, or one the .OMD
// reader would read back differently; nullopt when it can.
std::optional<std::string> ArgumentFieldFault(const std::string& typed, const std::string& cp932) {
  if (IsValidUtf8(typed)) {
    if (auto missing = FirstCharacterWithoutCp932(typed)) return missing;
  }
  return OmdFieldFault(cp932);
}

// One catalogue field of the song written, in CP932: the option's argument when `given`,
// else the source song's own field (`own`, already CP932) when there is a source song,
// else the argument `fallback` (for the title, INPUT's file name). nullopt, with the
// message, when it cannot be written; the message blames where the field came from.
std::optional<std::string> OmdCatalogueField(const char* option, const std::optional<std::string>& given,
                                             const std::optional<std::string>& own, const std::string& fallback,
                                             const std::string& input, std::ostream& err) {
  const std::optional<std::string> argument = given ? given : own ? std::nullopt : std::optional(fallback);
  const std::string cp932 = argument ? ArgumentText(*argument) : *own;
  const auto fault = argument ? ArgumentFieldFault(*argument, cp932) : OmdFieldFault(cp932);
  if (!fault) return cp932;
  err << "vorivuv-conv: ";
  if (given) {
    err << Fmt(Tr("%s: the character %s cannot go into an .OMD song line"), {option, *fault});
  } else if (own) {
    err << Fmt(Tr("%s: the character %s of the song's own field cannot go into an .OMD song line; give %s"),
               {InputName(input), *fault, option});
  } else {
    err << Fmt(Tr("%s: the character %s of the title taken from the file name cannot go into an .OMD song "
                  "line; give %s"),
               {InputName(input), *fault, option});
  }
  err << "\n";
  return std::nullopt;
}

// An option's value, none when it was not given or given empty.
std::optional<std::string> Given(const std::string& value) {
  return value.empty() ? std::nullopt : std::optional(value);
}

// How much of a file --append looks at to tell whether it is .OMD text.
constexpr size_t kOmdLookAhead = 65536;

// .OMD text has no NUL bytes and is not a ringtone file or a picture.
bool LooksLikeOmdText(std::string_view head) {
  return head.find('\0') == std::string_view::npos && !head.starts_with("MDL0") && !head.starts_with("\x89PNG");
}

// True when the file's last byte ends a line (CR LF, or LF or CR alone, as the .OMD
// reader takes them).
bool EndsItsLastLine(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(-1, std::ios::end);
  char last = 0;
  return file.get(last) && (last == '\n' || last == '\r');
}

// After reading an .OMD file's lines: false, with the message, when the reading stopped
// at a read error or at a line too long to be a song line.
bool OmdLinesReadWhole(const OmdLineReader& lines, const std::string& name, std::ostream& err) {
  if (lines.Failed()) {
    err << "vorivuv-conv: " << InputName(name) << ": " << Tr("cannot be read") << "\n";
    return false;
  }
  if (lines.TooLong()) {
    err << "vorivuv-conv: " << InputName(name) << ": "
        << Fmt(Tr("line %s is longer than %s MiB: not a 音ぷっと music data file"),
               {std::to_string(lines.LinesRead() + 1), std::to_string(kOmdMaxLine >> 20)})
        << "\n";
    return false;
  }
  return true;
}

// --list: one line per song of an .OMD file: number, "×" or nothing, title, artist,
// genre, country, tab-separated.
int ListSongs(const ConvOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  std::ifstream file;
  std::istream* source = OpenInput(*o.listFile, in, file, err);
  if (source == nullptr) return kExitUsage;
  OmdLineReader lines(*source);
  std::string line, listing;
  int number = 0;
  while (lines.Next(line)) {
    OmdSong song = ReadOmdSong(line);
    const bool marked = song.marked();
    listing += std::to_string(++number) + "\t" + (marked ? std::string(kUnconvertibleMark) : std::string()) + "\t" +
               Printable(song.title) + "\t" + Printable(song.artist) + "\t" + Printable(song.genre) + "\t" +
               Printable(song.country) + "\n";
  }
  if (!OmdLinesReadWhole(lines, *o.listFile, err)) return kExitUsage;
  return WriteOutput(o.output, InOutputEncoding(std::move(listing), o), false, out, err) ? kExitDone : kExitUsage;
}

}  // namespace

std::string TextToCp932(const std::string& bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::Cp932: return bytes;
    case Encoding::Utf8: return Utf8ToCp932(std::string_view(bytes).substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0));
    case Encoding::Auto: break;
  }
  return IncomingTextToCp932(bytes);
}

void ReadNotesText(const std::string& bytes, Encoding encoding, MelodyRecord& record,
                   const std::function<void(MelodyRecord&, const std::string&)>& read) {
  const std::string text = TextToCp932(bytes, encoding);
  if (encoding != Encoding::Auto || text == bytes || bytes.starts_with("\xEF\xBB\xBF")) {
    read(record, text);
    return;
  }
  MelodyRecord asUtf8 = record;
  read(asUtf8, text);
  read(record, bytes);
  if (asUtf8.NoteCount >= record.NoteCount) record = asUtf8;
}

int RunConv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseConvOptions(args, error);
  if (!parsed) {
    return Misuse(err, error);
  }
  const ConvOptions& o = *parsed;
  if (o.help) {
    out << ConvHelpText();
    out.flush();
    return kExitDone;
  }
  if (o.version) {
    out << "vorivuv-conv " << kVersion << "\n";
    return kExitDone;
  }

  // Every reader and writer goes through CP932: without it nothing can be done right.
  if (!HasCp932Converter()) {
    err << "vorivuv-conv: " << Tr("the C library's iconv cannot convert Shift-JIS (CP932) text") << "\n";
    return kExitUsage;
  }

  if (o.listFile) return ListSongs(o, in, out, err);

  const InputFormat from = ResolvedInput(o);
  if (const std::string misuse = CheckImportOptions(o, from); !misuse.empty()) return Misuse(err, misuse);
  const OutputFormat to = ResolvedOutput(o);
  if (const std::string misuse = CheckOptionsFit(o, to); !misuse.empty()) return Misuse(err, misuse);

  std::string bytes;  // an .OMD file is read line by line below
  if (from != InputFormat::Omd && !(from == InputFormat::Mld ? ReadInput(o.input, in, kMldFileSize, bytes, err)
                                                              : ReadTextInput(o.input, in, bytes, err))) {
    return kExitUsage;
  }

  // 1. Read the melody.
  MelodyRecord record = ZeroMelody();
  ResetMelody(record);
  std::string title = DefaultOmdTitle(o.input);  // a ringtone's or a score's name
  std::optional<OmdSong> sourceSong;  // an .OMD song's own catalogue fields
  switch (from) {
    case InputFormat::Rtttl:
    case InputFormat::Mml:
    case InputFormat::Midi:
      if (const int status = ReadImport(o, from, bytes, record, title, err); status != kExitDone) return status;
      break;
    case InputFormat::Mld: {
      const MldResult loaded = LoadMelodyBytes(record, bytes);
      if (!loaded.ok()) {
        err << "vorivuv-conv: " << InputName(o.input) << ": " << MldLoadText(loaded) << "\n";
        return kExitUsage;
      }
      CheckMldTempo(record);
      break;
    }
    case InputFormat::Xit: {
      const XitResult read = XitToMld(record, TextToCp932(bytes, o.inputEncoding));
      if (!read.ok) {
        err << "vorivuv-conv: " << InputName(o.input) << ": "
            << Fmt(Tr("the number '%s' is too large"), {read.number}) << "\n";
        return kExitRefused;
      }
      break;
    }
    case InputFormat::Omd: {
      std::ifstream file;
      std::istream* source = OpenInput(o.input, in, file, err);
      if (source == nullptr) return kExitUsage;
      OmdLineReader lines(*source);
      const int wanted = o.song.value_or(1);
      std::string line;
      int count = 0;
      while (count < wanted && lines.Next(line)) ++count;
      if (!OmdLinesReadWhole(lines, o.input, err)) return kExitUsage;
      if (count < wanted) {
        err << "vorivuv-conv: " << InputName(o.input) << ": "
            << Fmt(Tr("there is no song %s (the file has %s)"), {std::to_string(wanted), std::to_string(count)})
            << "\n";
        return kExitUsage;
      }
      const OmdSong song = ReadOmdSong(line);
      sourceSong = song;
      if (song.marked()) {
        err << "vorivuv-conv: " << InputName(o.input) << ": " << Fmt(Tr("song %s"), {std::to_string(wanted)}) << ": "
            << Tr("this song cannot be converted; send it to a phone once and use the data read back from the "
                  "phone") << "\n";
        return kExitRefused;
      }
      record.Instrument = o.instrument;
      if (const OmdResult read = OmdToMld(record, song.notes); !read.ok) {
        err << "vorivuv-conv: " << InputName(o.input) << ": " << Fmt(Tr("song %s"), {std::to_string(wanted)}) << ": "
            << Fmt(Tr("'%s' is not a whole number"), {Cp932ToUtf8(Printable(read.notANumber))}) << "\n";
        return kExitRefused;
      }
      break;
    }
    case InputFormat::Katakana:
    case InputFormat::Keys: {
      record.Tempo = o.tempo;
      record.Instrument = o.instrument;
      ReadNotesText(bytes, o.inputEncoding, record, [&](MelodyRecord& r, const std::string& text) {
        if (from == InputFormat::Keys) KeyToMld(r, text);
        else TextToMelody(r, text);
      });
      break;
    }
  }

  // 2. Adjust it.
  for (const Adjustment& a : o.adjustments) {
    if (const AdjustRefusal refusal = Apply(record, a); refusal != AdjustRefusal::None) {
      err << "vorivuv-conv: " << InputName(o.input) << ": " << AdjustText(refusal) << "\n";
      return kExitRefused;
    }
  }

  // 3. Write it.
  std::string result;
  // Listings follow --encoding (UTF-8 onto the terminal); the ringtone file is bytes, the
  // HTML page declares Shift_JIS and .OMD files are Shift-JIS, so those go out as they are.
  bool reencode = true;
  switch (to) {
    case OutputFormat::Mld: {
      result = MelodyFileBytes(record);
      reencode = false;
      break;
    }
    case OutputFormat::Midi:
      result = MidiFileBytes(record);
      reencode = false;
      break;
    case OutputFormat::Wav:
    case OutputFormat::Flac:
    case OutputFormat::Ogg:
    case OutputFormat::Opus:
    case OutputFormat::Mp3:
      if (!RenderAudioOutput(o, to, record, result, err)) return kExitUsage;
      reencode = false;
      break;
    case OutputFormat::Png:
    case OutputFormat::Svg: {
      const auto picture = PianoRollPicture(LayOutPianoRoll(record, PictureTitle(o.title, o.input)),
                                            to == OutputFormat::Png ? PictureFormat::Png : PictureFormat::Svg);
      if (!picture) {
        err << "vorivuv-conv: " << Tr("the picture cannot be drawn") << "\n";
        return kExitUsage;
      }
      result = *picture;
      reencode = false;
      break;
    }
    case OutputFormat::Plain:
      result = MelodyToText(record, true);
      break;
    case OutputFormat::Rtttl:
    case OutputFormat::Mml:
      result = WriteExport(to, record, title);
      break;
    case OutputFormat::MusicXml:
      result = WriteExport(to, record, title);
      reencode = false;  // UTF-8, as the score declares
      break;
    case OutputFormat::Html: {
      // A name typed in UTF-8 must fit the page's Shift-JIS; one in Shift-JIS already does.
      const std::string name = o.fileName.value_or("");
      if (const auto missing = IsValidUtf8(name) ? FirstCharacterWithoutCp932(name) : std::nullopt) {
        err << "vorivuv-conv: "
            << Fmt(Tr("%s: the character %s cannot go into a Shift-JIS page"), {"--file-name", *missing}) << "\n";
        return kExitUsage;
      }
      THtmlSettings settings;
      settings.SixColumns = o.columns == 6;
      settings.FileName = o.fileName.has_value();
      settings.Tempo = !o.noTempo;
      settings.NoteNumbers = !o.noNumbers;
      result = HtmlDocument(record, ArgumentText(name), settings);
      reencode = false;
      break;
    }
    case OutputFormat::Omd: {
      // A song read from an .OMD file keeps its own fields unless they are given.
      const auto own = [&](std::string OmdSong::*field) {
        return sourceSong ? std::optional((*sourceSong).*field) : std::nullopt;
      };
      const auto genre = OmdCatalogueField("--genre", Given(o.genre), own(&OmdSong::genre), "", o.input, err);
      if (!genre) return kExitUsage;
      const auto artist = OmdCatalogueField("--artist", Given(o.artist), own(&OmdSong::artist), "", o.input, err);
      if (!artist) return kExitUsage;
      const auto songTitle =
          OmdCatalogueField("--title", o.title, own(&OmdSong::title), DefaultTitleArgument(o.input), o.input, err);
      if (!songTitle) return kExitUsage;
      const TOmdSong song{*genre, *artist, *songTitle};
      result = OmdLine(record, song);
      reencode = false;
      break;
    }
    case OutputFormat::Keys:
      // Ended like every other text file, one line per note.
      result = MldToKey(record);
      if (!result.empty()) result += "\r\n";
      break;
    case OutputFormat::Listing:
      result = MelodyToText(record, false);
      break;
  }
  if (reencode) result = InOutputEncoding(std::move(result), o);
  if (o.append && to == OutputFormat::Omd) {
    // The line goes onto .OMD text only (as its first bytes tell), on a line of its own.
    // A pipe, FIFO or device is not read first: that would wait for ever.
    std::string head;
    if (ReadRegularFile(*o.output, head, kOmdLookAhead) == 0) {
      if (!LooksLikeOmdText(head)) {
        err << "vorivuv-conv: " << *o.output << ": " << Tr("not an .OMD text file: nothing is added to it") << "\n";
        return kExitUsage;
      }
      if (!head.empty() && !EndsItsLastLine(*o.output)) result.insert(0, "\r\n");
    }
  }
  if (!WriteOutput(o.output, result, o.append, out, err)) return kExitUsage;
  return kExitDone;
}

}  // namespace vorivuv::cli
