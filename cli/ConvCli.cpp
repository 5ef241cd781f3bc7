/*
 * Turns one melody file into another. The input comes from a file or standard input and is parsed
 * as MLD bytes or as text (katakana or keys) into a MelodyRecord. The command-line adjustments are
 * then applied in order, and the record is written as MLD, MIDI, WAV or text to a file or standard
 * output. Each failure prints one "vorivuv-conv:" line to `err` and returns kExitUsage, except a
 * refused adjustment, which returns kExitRefused.
 */
#include "cli/ConvCli.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/ConvOptions.h"
#include "core/AdjustSrc.h"
#include "core/ConvKeySrc.h"
#include "core/ConvP207Src.h"
#include "core/FileIO.h"
#include "core/MelodySrc.h"
#include "core/Sjis.h"
#include "playback/ConvMidiSrc.h"
#include "playback/RenderWavSrc.h"

namespace vorivuv::cli {
namespace {

// Used only in messages, so that "-" reads as a place rather than a file name.
std::string DisplayName(const std::string& path) { return path == "-" ? "standard input" : path; }

// "-" reads all of `in`; only bad() counts as failure, because reaching the end sets eof and fail
// on every successful read.
bool ReadInput(const std::string& path, std::istream& in, std::string& bytes, std::ostream& err) {
  if (path == "-") {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
      err << "vorivuv-conv: standard input: cannot be read\n";
      return false;
    }
    return true;
  }
  if (const int error = ReadFileBytes(path, bytes); error != 0) {
    err << "vorivuv-conv: " << path << ": " << IoErrorText(error) << "\n";
    return false;
  }
  return true;
}

// A missing path or "-" means `out`. The flush comes before the check so that a buffered write
// error is seen here.
bool WriteOutput(const std::optional<std::string>& path, const std::string& bytes, std::ostream& out,
                 std::ostream& err) {
  if (!path || *path == "-") {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      err << "vorivuv-conv: standard output: cannot be written\n";
      return false;
    }
    return true;
  }
  if (const int error = WriteFileReplacing(*path, bytes); error != 0) {
    err << "vorivuv-conv: " << *path << ": " << IoErrorText(error) << "\n";
    return false;
  }
  return true;
}

bool ToStdout(const std::optional<std::string>& path) { return !path || *path == "-"; }

// One adjustment on the record; a transposition is that many single steps, all of which
// must be allowed.
AdjustRefusal Apply(MelodyRecord& r, const Adjustment& a) {
  switch (a.kind) {
    case Adjustment::Kind::Transpose:
      // A transposition of -3 is three ToneMinus calls. The first refused step returns at once and
      // leaves the earlier steps applied to `r`.
      for (int i = 0; i < (a.semitones < 0 ? -a.semitones : a.semitones); ++i) {
        const AdjustRefusal refusal = a.semitones > 0 ? TonePlus(r) : ToneMinus(r);
        if (refusal != AdjustRefusal::None) return refusal;
      }
      return AdjustRefusal::None;
    case Adjustment::Kind::Faster: return PitchDown(r);
    case Adjustment::Kind::Slower: return PitchUp(r);
    case Adjustment::Kind::Reverse: ReverseNotes(r); return AdjustRefusal::None;
  }
  // Reached only for a kind outside the enumerators.
  return AdjustRefusal::None;
}

}  // namespace

// With forceCp932 the bytes come back untouched, BOM included. Otherwise a UTF-8 BOM is dropped,
// and pure ASCII is returned as is, since it is the same in both encodings. Text is converted when
// UTF-8 is forced, a BOM was present, or it is valid UTF-8; anything else is taken to be CP932
// already.
std::string TextToCp932(const std::string& bytes, bool forceCp932, bool forceUtf8) {
  std::string_view text = bytes;
  const bool bom = text.starts_with("\xEF\xBB\xBF");
  if (forceCp932) return std::string(text);
  if (bom) text.remove_prefix(3);
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(text);
  if (forceUtf8 || bom || IsValidUtf8(text)) return Utf8ToCp932(text);
  return std::string(text);
}

int RunConv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseConvOptions(args, error);
  if (!parsed) {
    err << "vorivuv-conv: " << error << "\n" << "Try 'vorivuv-conv --help'.\n";
    return kExitUsage;
  }
  const ConvOptions& o = *parsed;
  // Help and version are answered before any input is read.
  if (o.help) {
    out << ConvHelpText();
    return kExitDone;
  }
  if (o.version) {
    out << "vorivuv-conv " << VORIVUV_VERSION << "\n";
    return kExitDone;
  }

  // An explicit --from or --to wins; otherwise the format is chosen from the file names.
  const InputFormat from = o.from != InputFormat::Auto ? o.from : InputFormatFor(o.input);
  const OutputFormat to = o.to != OutputFormat::Auto ? o.to : OutputFormatFor(o.output);

  std::string bytes;
  if (!ReadInput(o.input, in, bytes, err)) return kExitUsage;

  // 1. Read the melody.
  MelodyRecord record = ZeroMelody();
  ResetMelody(record);
  switch (from) {
    case InputFormat::Mld: {
      // MLD bytes carry their own tempo and instrument, so the options' values are used only in
      // the text branch below.
      const MldResult loaded = LoadMelodyBytes(record, bytes);
      if (!loaded.ok()) {
        err << "vorivuv-conv: " << DisplayName(o.input) << ": " << DescribeMldResult(loaded) << "\n";
        return kExitUsage;
      }
      CheckMldTempo(record);
      break;
    }
    case InputFormat::Katakana:
    case InputFormat::Keys:
    // Auto falls through to text parsing as katakana, because only Keys is routed to KeyToMld.
    case InputFormat::Auto: {
      record.Tempo = o.tempo;
      record.Instrument = o.instrument;
      const std::string text =
          TextToCp932(bytes, o.inputEncoding == Encoding::Cp932, o.inputEncoding == Encoding::Utf8);
      if (from == InputFormat::Keys) KeyToMld(record, text);
      else TextToMelody(record, text);
      break;
    }
  }

  // 2. Adjust it.
  for (const Adjustment& a : o.adjustments) {
    // The first refusal stops the run before anything is written, so no partly adjusted output
    // appears.
    if (const AdjustRefusal refusal = Apply(record, a); refusal != AdjustRefusal::None) {
      err << "vorivuv-conv: " << AdjustRefusalText(refusal) << "\n";
      return kExitRefused;
    }
  }

  // 3. Write it.
  std::string result;
  bool isText = true;
  switch (to) {
    case OutputFormat::Mld: {
      result = MelodyFileBytes(record);
      isText = false;
      break;
    }
    case OutputFormat::Midi:
      result = MidiFileBytes(record);
      isText = false;
      break;
    case OutputFormat::Wav: {
      // Without --soundfont the candidates come from the environment. The error message names a
      // SoundFont only when one was given.
      const auto soundFonts =
          o.soundFont.empty() ? SoundFontCandidatesFromEnvironment() : std::vector<std::string>{o.soundFont};
      if (const SynthStatus s = RenderWav(MidiFileBytes(record), soundFonts, result); s != SynthStatus::Ok) {
        err << "vorivuv-conv: " << (o.soundFont.empty() ? "" : o.soundFont + ": ") << SynthStatusText(s) << "\n";
        return kExitUsage;
      }
      isText = false;
      break;
    }
    case OutputFormat::Plain:
      result = MelodyToText(record, true);
      break;
    case OutputFormat::Keys:
      // Ended like every other text file, one line per note.
      result = MldToKey(record);
      if (!result.empty()) result += "\r\n";
      break;
    case OutputFormat::Listing:
    case OutputFormat::Auto:
      result = MelodyToText(record, false);
      break;
  }
  if (isText) {
    // Text results are built in CP932. An explicit encoding wins; otherwise standard output gets
    // UTF-8 and files keep CP932.
    const Encoding enc = o.outputEncoding != Encoding::Auto ? o.outputEncoding
                         : ToStdout(o.output)                ? Encoding::Utf8
                                                             : Encoding::Cp932;
    if (enc == Encoding::Utf8) result = Cp932ToUtf8(result);
  }
  // A write failure also exits with kExitUsage, after WriteOutput has printed its message.
  if (!WriteOutput(o.output, result, out, err)) return kExitUsage;
  return kExitDone;
}

}  // namespace vorivuv::cli
