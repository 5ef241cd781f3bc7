/*
 * Parses the vorivuv-conv command line into a ConvOptions and settles what it leaves open.
 * ParseConvOptions makes one pass over the arguments, splitting "--name=value", taking values
 * through small helper lambdas and stopping at the first error. Two tables, kInputFormats and
 * kOutputFormats, give each format its option names and file extensions. FormatNamed, FormatOfFile
 * and FormatList read --from and --to values, file extensions and the list in error messages from
 * those tables. After parsing, ResolvedInput, ResolvedOutput and TextEncoding turn the optional
 * choices into concrete ones, and ConvHelpText builds --help from translated paragraphs.
 */
#include "vorivuv-conv/ConvOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "vorivuv-conv/Catalogue.h"

namespace vorivuv::cli {
namespace {

// Lowers byte by byte; the cast to unsigned char keeps bytes above 0x7F (Shift-JIS or UTF-8) from
// reaching tolower as negative values.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The path must be longer than ".ext", so a file named just ".mld" has no extension. "Song.MLD"
// lowers to "song.mld", which ends with ".mld", so it matches; ".mld" is 4 characters, not more
// than 4, so it does not.
bool HasExtension(const std::string& path, const char* ext) {
  const std::string lower = Lower(path);
  const std::string dotted = std::string(".") + ext;
  return lower.size() > dotted.size() && lower.ends_with(dotted);
}

// from_chars accepts a leading '-' but not '+', which is why --transpose strips '+' before calling
// this. The whole string must be used: "12x" stops at 'x' and is refused. A value too big for int
// gives result_out_of_range and is refused too.
std::optional<int> ParseInt(const std::string& s) {
  int value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
  return value;
}

// A decimal number of seconds, 0 to 60 ("2", "0.5").
std::optional<double> ParseSeconds(const std::string& s) {
  // chars_format::fixed refuses exponent forms such as "1e1". The negated range test is also false
  // for NaN, so a parsed NaN or infinity is refused along with values outside 0..60.
  double value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end || s.empty() || !(value >= 0 && value <= 60)) return std::nullopt;
  return value;
}

// Compares in any case and returns only Cp932 or Utf8, so Encoding::Auto can never be asked for
// and stays only as the default.
std::optional<Encoding> ParseEncoding(const std::string& s) {
  const std::string v = Lower(s);
  if (v == "cp932" || v == "shift-jis" || v == "sjis" || v == "shift_jis") return Encoding::Cp932;
  if (v == "utf-8" || v == "utf8") return Encoding::Utf8;
  return std::nullopt;
}

// A format's names after --from or --to (the first is the one the error lists) and the
// file-name extensions that stand for it.
template <typename Format>
struct FormatNames {
  Format format;
  std::array<const char*, 2> names;       // unused places are nullptr
  // An empty list means the format is chosen only by --from or --to, never by a file name.
  std::array<const char*, 2> extensions;
};

// names[0] is the name InputFormatName returns and FormatList shows. Katakana has no extension
// because InputFormatFor falls back to it. No two rows share an extension, so the order of rows
// does not change which row matches.
constexpr FormatNames<InputFormat> kInputFormats[] = {
    {InputFormat::Katakana, {"katakana", "text"}, {}},
    {InputFormat::Keys, {"keys"}, {}},
    {InputFormat::Xit, {"xit"}, {}},
    {InputFormat::Mld, {"mld"}, {"mld"}},
    {InputFormat::Omd, {"omd"}, {"omd"}},
    {InputFormat::Rtttl, {"rtttl"}, {"rtttl", "rtx"}},
    {InputFormat::Mml, {"mml"}, {"mml"}},
    {InputFormat::Midi, {"midi", "mid"}, {"mid", "midi"}},
};

// Listing, Plain and Keys have no extension, and OutputFormatFor falls back to Listing. Midi lists
// "mid" first, so the error list shows "mid" for --to, while input lists "midi".
constexpr FormatNames<OutputFormat> kOutputFormats[] = {
    {OutputFormat::Mld, {"mld"}, {"mld"}},
    {OutputFormat::Listing, {"listing"}, {}},
    {OutputFormat::Plain, {"plain"}, {}},
    {OutputFormat::Keys, {"keys"}, {}},
    {OutputFormat::Html, {"html"}, {"html", "htm"}},
    {OutputFormat::Omd, {"omd"}, {"omd"}},
    {OutputFormat::Midi, {"mid", "midi"}, {"mid", "midi"}},
    {OutputFormat::Wav, {"wav"}, {"wav"}},
    {OutputFormat::Flac, {"flac"}, {"flac"}},
    {OutputFormat::Ogg, {"ogg"}, {"ogg"}},
    {OutputFormat::Opus, {"opus"}, {"opus"}},
    {OutputFormat::Mp3, {"mp3"}, {"mp3"}},
    {OutputFormat::Png, {"png"}, {"png"}},
    {OutputFormat::Svg, {"svg"}, {"svg"}},
    {OutputFormat::Rtttl, {"rtttl"}, {"rtttl", "rtx"}},
    {OutputFormat::Mml, {"mml"}, {"mml"}},
    {OutputFormat::MusicXml, {"musicxml"}, {"musicxml"}},
};

// The format an option's value names (in any case), if any.
template <typename Format, size_t N>
std::optional<Format> FormatNamed(const FormatNames<Format> (&table)[N], const std::string& value) {
  // Lowers once and then compares exactly against each non-null name: "MIDI" and "Mid" both find
  // Midi. Anything else, including an empty value, gives nullopt.
  const std::string name = Lower(value);
  for (const auto& row : table) {
    for (const char* n : row.names) {
      if (n != nullptr && name == n) return row.format;
    }
  }
  return std::nullopt;
}

// The format a file's extension (in any case) stands for, if any.
template <typename Format, size_t N>
std::optional<Format> FormatOfFile(const FormatNames<Format> (&table)[N], const std::string& path) {
  // Returns the first row in table order that has a matching extension, case ignored by
  // HasExtension. A path without a known extension, including "-", gives nullopt.
  for (const auto& row : table) {
    for (const char* ext : row.extensions) {
      if (ext != nullptr && HasExtension(path, ext)) return row.format;
    }
  }
  return std::nullopt;
}

// The formats' first names, for the error: "mld, listing, ...".
template <typename Format, size_t N>
std::string FormatList(const FormatNames<Format> (&table)[N]) {
  // Joins each row's names[0] with ", ". For input this gives "katakana, keys, xit, mld, omd,
  // rtttl, mml, midi".
  std::string list;
  for (const auto& row : table) list += (list.empty() ? "" : ", ") + std::string(row.names[0]);
  return list;
}

}  // namespace

// An unknown extension, and standard input "-", are read as katakana text.
InputFormat InputFormatFor(const std::string& path) {
  return FormatOfFile(kInputFormats, path).value_or(InputFormat::Katakana);
}

// Every InputFormat enumerator has a row, so the empty string is reached only by a value outside
// them.
std::string InputFormatName(InputFormat format) {
  for (const auto& row : kInputFormats) {
    if (row.format == format) return row.names[0];
  }
  return {};
}

// No -o (standard output), "-", or an unknown extension all give the numbered listing.
OutputFormat OutputFormatFor(const std::optional<std::string>& path) {
  return (path ? FormatOfFile(kOutputFormats, *path) : std::nullopt).value_or(OutputFormat::Listing);
}

// An explicit --from wins over INPUT's extension.
InputFormat ResolvedInput(const ConvOptions& o) { return o.from ? *o.from : InputFormatFor(o.input); }

// An explicit --to wins over OUTPUT's extension.
OutputFormat ResolvedOutput(const ConvOptions& o) { return o.to ? *o.to : OutputFormatFor(o.output); }

bool ToStandardOutput(const std::optional<std::string>& output) { return !output || *output == "-"; }

// An explicit --encoding wins. Otherwise "-o out.txt" gives Cp932, while no -o or "-o -" gives
// Utf8.
Encoding TextEncoding(const ConvOptions& o) {
  if (o.outputEncoding != Encoding::Auto) return o.outputEncoding;
  return ToStandardOutput(o.output) ? Encoding::Utf8 : Encoding::Cp932;
}

// A repeated option overwrites the earlier value, except that adjustments pile up in order. The
// first bad argument returns nullopt with `error` set, and the checks after the loop only look at
// what was collected.
std::optional<ConvOptions> ParseConvOptions(const std::vector<std::string>& args, std::string& error) {
  ConvOptions o;
  bool haveInput = false;
  bool noMoreOptions = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Options take their value as the next argument or after "=".
    std::string name = a;
    std::optional<std::string> inlineValue;
    if (!noMoreOptions && a.starts_with("--")) {
      if (const size_t eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        inlineValue = a.substr(eq + 1);
      }
    }
    // Keeps the name of the first html-, omd- or audio-only option; later ones leave it unchanged,
    // so the message names the first.
    auto only = [&](std::string& first) {
      if (first.empty()) first = name;
    };
    // The inline value wins; otherwise the next argument is taken whatever it looks like, so
    // "--transpose -2" works. Advancing i keeps that argument from also being read as INPUT.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      error = Fmt(Tr("%s needs a value"), {name});
      return std::nullopt;
    };
    // A whole-number option: its value, or nullopt with the error naming what `fits` takes.
    auto number = [&](const std::string& what, auto fits, bool plusSign = false) -> std::optional<int> {
      // `what` is already in the user's language.
      auto v = value();
      if (!v) return std::nullopt;
      // A leading '+' is stripped only when plusSign is set, so "+3" is 3 for --transpose but
      // refused for --tempo.
      const auto n = ParseInt(plusSign && v->starts_with("+") ? v->substr(1) : *v);
      if (!n || !fits(*n)) {
        // The message quotes the value as typed. For example "--tempo 130" fits neither allowed
        // value and gives "--tempo is 120 or 144, not '130'".
        error = Fmt(Tr("%s is %s, not '%s'"), {name, what, *v});
        return std::nullopt;
      }
      return n;
    };

    // A positional argument is anything after "--", "-" itself, or anything not starting with '-'.
    // A second one is refused, naming both.
    if (noMoreOptions || a == "-" || !a.starts_with("-")) {
      if (haveInput) {
        error = Fmt(Tr("more than one input: '%s' and '%s'"), {o.input, a});
        return std::nullopt;
      }
      o.input = a;
      haveInput = true;
    } else if (a == "--") {
      // From here on every argument, even another "--", takes the first branch.
      noMoreOptions = true;
    } else if (name == "--help" || name == "-h") {
      // Help and version only set flags; parsing goes on, so a later bad option still fails.
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "-o" || name == "--output") {
      auto v = value();
      if (!v) return std::nullopt;
      o.output = *v;
    } else if (name == "--from") {
      auto v = value();
      if (!v) return std::nullopt;
      // The value is looked up among --from names, not file extensions.
      o.from = FormatNamed(kInputFormats, *v);
      if (!o.from) {
        error = Fmt(Tr("unknown input format '%s' (%s)"), {*v, FormatList(kInputFormats)});
        return std::nullopt;
      }
    } else if (name == "--to") {
      auto v = value();
      if (!v) return std::nullopt;
      o.to = FormatNamed(kOutputFormats, *v);
      if (!o.to) {
        error = Fmt(Tr("unknown output format '%s' (%s)"), {*v, FormatList(kOutputFormats)});
        return std::nullopt;
      }
    } else if (name == "--tempo") {
      const auto t = number(Tr("120 or 144"), [](int n) { return n == 120 || n == 144; });
      if (!t) return std::nullopt;
      o.tempo = *t;
      // Recorded apart from the value, because the default 120 cannot tell whether --tempo was
      // given.
      o.tempoGiven = true;
    } else if (name == "--instrument") {
      const auto n = number(Tr("a number from 1 to 128"), [](int k) { return k >= 1 && k <= 128; });
      if (!n) return std::nullopt;
      o.instrument = *n;
      o.instrumentGiven = true;
    } else if (name == "--transpose") {
      const auto n = number(Fmt(Tr("a number of semitones from %s to %s"),
                                {std::to_string(-kMaxTranspose), std::to_string(kMaxTranspose)}),
                            [](int k) { return k >= -kMaxTranspose && k <= kMaxTranspose; }, true);
      if (!n) return std::nullopt;
      // Each --transpose becomes its own entry, so "--transpose 2 --transpose -1" keeps two steps
      // in that order.
      o.adjustments.push_back({Adjustment::Kind::Transpose, *n});
    } else if (name == "--faster" || name == "--slower" || name == "--reverse") {
      // These flags never take the next argument, so an inline value is the only way one can be
      // attached, and it is refused.
      if (inlineValue) {
        error = Fmt(Tr("%s takes no value"), {name});
        return std::nullopt;
      }
      const auto kind = name == "--faster"   ? Adjustment::Kind::Faster
                        : name == "--slower" ? Adjustment::Kind::Slower
                                             : Adjustment::Kind::Reverse;
      // The semitone count is meaningful only for Transpose; the other kinds store 0.
      o.adjustments.push_back({kind, 0});
    } else if (name == "--columns") {
      // The option is recorded as HTML-only before its value is checked; a bad value returns
      // anyway.
      only(o.htmlOnlyOption);
      const auto n = number(Tr("1 or 6"), [](int k) { return k == 1 || k == 6; });
      if (!n) return std::nullopt;
      o.columns = *n;
    } else if (name == "--no-tempo" || name == "--no-numbers" || name == "--append") {
      if (inlineValue) {
        error = Fmt(Tr("%s takes no value"), {name});
        return std::nullopt;
      }
      if (name == "--append") {
        only(o.omdOnlyOption);
        o.append = true;
      } else {
        only(o.htmlOnlyOption);
        (name == "--no-tempo" ? o.noTempo : o.noNumbers) = true;
      }
    } else if (name == "--file-name") {
      only(o.htmlOnlyOption);
      auto v = value();
      if (!v) return std::nullopt;
      o.fileName = *v;
    } else if (name == "--genre" || name == "--artist" || name == "--title") {
      // --title is not marked as OMD-only because it also names a picture.
      if (name != "--title") only(o.omdOnlyOption);
      auto v = value();
      if (!v) return std::nullopt;
      if (name == "--genre") o.genre = *v;
      else if (name == "--artist") o.artist = *v;
      else o.title = *v;
    } else if (name == "--soundfont") {
      auto v = value();
      if (!v) return std::nullopt;
      // An empty name, from "--soundfont=" or an empty argument, is refused here instead of
      // falling back to the search.
      if (v->empty()) {
        error = Fmt(Tr("%s needs a file name"), {name});
        return std::nullopt;
      }
      o.soundFont = *v;
      only(o.audioOnlyOption);
    } else if (name == "--voice") {
      only(o.audioOnlyOption);
      auto v = value();
      if (!v) return std::nullopt;
      // Compared in any case, so "BEEP" and "Gm" are accepted.
      if (Lower(*v) != "gm" && Lower(*v) != "beep") {
        error = Fmt(Tr("%s is %s, not '%s'"), {name, Tr("gm or beep"), *v});
        return std::nullopt;
      }
      // "gm" sets beep back to false, so the last --voice given wins.
      o.beep = Lower(*v) == "beep";
    } else if (name == "--loop") {
      only(o.audioOnlyOption);
      const auto n = number(Tr("a number of times from 1 to 100"), [](int k) { return k >= 1 && k <= 100; });
      if (!n) return std::nullopt;
      o.loops = *n;
    } else if (name == "--fade") {
      only(o.audioOnlyOption);
      auto v = value();
      if (!v) return std::nullopt;
      // For example "0.5" passes, while "61", "-1" and "1e1" are refused.
      const auto seconds = ParseSeconds(*v);
      if (!seconds) {
        error = Fmt(Tr("%s is %s, not '%s'"), {name, Tr("a number of seconds from 0 to 60"), *v});
        return std::nullopt;
      }
      o.fadeSeconds = *seconds;
    } else if (name == "--song") {
      // Only the lower bound is checked; no upper limit is applied while parsing.
      const auto n = number(Tr("a song's number in the file, from 1"), [](int k) { return k >= 1; });
      if (!n) return std::nullopt;
      o.song = *n;
    } else if (name == "--track") {
      const auto n = number(Tr("a track's number in the file, from 1"), [](int k) { return k >= 1; });
      if (!n) return std::nullopt;
      o.track = *n;
    } else if (name == "--channel") {
      // Channels are counted from 1 here, 1 to 16.
      const auto n = number(Tr("a MIDI channel from 1 to 16"), [](int k) { return k >= 1 && k <= 16; });
      if (!n) return std::nullopt;
      o.channel = *n;
    } else if (name == "--list") {
      auto v = value();
      if (!v) return std::nullopt;
      o.listFile = *v;
    } else if (name == "--input-encoding" || name == "--encoding") {
      auto v = value();
      if (!v) return std::nullopt;
      const auto e = ParseEncoding(*v);
      if (!e) {
        error = Fmt(Tr("%s is %s, not '%s'"), {name, Tr("cp932 or utf-8"), *v});
        return std::nullopt;
      }
      (name == "--encoding" ? o.outputEncoding : o.inputEncoding) = *e;
    } else {
      // The message quotes the whole argument, "=value" included. Any single-dash argument other
      // than -h, -o and "-" also lands here.
      error = Fmt(Tr("unknown option '%s'"), {a});
      return std::nullopt;
    }
  }
  // --list names its own file, so it and INPUT are refused together.
  if (o.listFile && haveInput) {
    error = Tr("--list takes its .OMD file instead of an INPUT");
    return std::nullopt;
  }
  // --help, --version and --list each stand in for INPUT; without one of them an INPUT is
  // required.
  if (!haveInput && !o.help && !o.version && !o.listFile) {
    error = Tr("no input given (a file, or - for standard input)");
    return std::nullopt;
  }
  return o;
}

// Each paragraph is one separately translated string, and the paragraphs are joined in order at
// each call.
std::string ConvHelpText() {
  // One catalogue entry a paragraph: a new option changes only its own paragraph's
  // translation.
  static constexpr const char* kParagraphs[] = {
      N_(R"(Usage: vorivuv-conv [options] INPUT [-o OUTPUT]
       vorivuv-conv --list FILE.omd

)"),
      N_(R"(Converts ringtone melodies between katakana do-re-mi text, phone-keypad key presses
and .MLD ringtone files, can transpose, speed up, slow down or reverse them on the
way, writes them also as HTML pages and 音ぷっと (.OMD) song lines, and turns them
into MIDI files and ringtone audio (WAV, FLAC, Ogg, Opus, MP3). INPUT and OUTPUT are
file names, or - for standard input and output. Without -o the result goes to
standard output. A file OUTPUT is replaced whole or not at all, keeping its owner,
group and permissions (but not set-user-ID or set-group-ID); a symbolic link is
followed; a device or FIFO (such as /dev/stdout) is written to as it is.

)"),
      N_(R"(Formats (without --from / --to they follow the file names: .mld is a ringtone file,
.html and .htm an HTML page, .omd a 音ぷっと music data file (read or written), .mid or .midi a MIDI
file (read or written), .wav, .flac, .ogg, .opus and .mp3 audio files, .png and .svg a
picture, .rtttl or .rtx an RTTTL ringtone, .mml MML text (read or written), .musicxml a
MusicXML score, anything else is katakana text; text output is the numbered listing):
  --from katakana|keys|xit|mld|omd|rtttl|mml|midi
                        what INPUT holds: katakana text ("ド８レミ"), key presses
                        ("1* 2 3": a run of one key 1-7 per note, 0 a rest, * / **
                        an eighth / sixteenth, # / ## a half / whole note), XIT
                        step text ("c4d-e": a letter is one sixteenth step, - or
                        a number adds steps; upper case one octave up, _ a rest),
                        a ringtone file, a 音ぷっと music data file, RTTTL
                        ("name:d=4,o=5,b=120:c,8d,e6"), MML ("t120 o4 l8 cdefg": t l
                        o < > a-g + # - r & and dots; v is ignored) or a Standard
                        MIDI File (format 0 or 1)
  --to mld|listing|plain|keys|html|omd|mid|wav|flac|ogg|opus|mp3|png|svg|
     rtttl|mml|musicxml
                        what to write: a ringtone file, the numbered listing
                        ("  1 : ド４"), the plain listing ("ド４"), the numbered
                        key listing ("  1 : 1*"; ">" ends a line whose key is
                        pressed again by the next one, "?" is a note no key plays),
                        an HTML page with a table of the notes, one .OMD song
                        line, the Standard MIDI File the program plays, that
                        MIDI file rendered as audio (16-bit stereo WAV or FLAC,
                        Ogg Vorbis or MP3 at 44100 Hz, Ogg Opus at 48000 Hz),
                        the piano roll as a PNG or SVG picture, an RTTTL
                        ringtone, MML text, or a MusicXML score for notation
                        programs

RTTTL, MML and MIDI input: the tempo becomes the nearer of 120 and 144 and note
values keep their proportions; what the melody cannot hold is changed and each kind
of change is reported on standard error as a note: times go to the nearest sixteenth
(shorter notes become sixteenths), a dotted or longer-than-whole note is split into a
note and rests, a note outside ド▼..シ▲ moves by octaves, notes past the 128th are left
out. Malformed input is reported with its line and column (exit 2). An RTTTL or MML
text takes --instrument; a MIDI file gives its own.
  --song N              RTTTL: the N-th ringtone (non-blank line) of the file (default 1)
  --track N             MIDI: the track to take the melody from, counted from 1
                        (default: the first with notes)
  --channel N           MIDI: the channel, 1 to 16 (default: that of the track's
                        first note); where notes overlap the highest one is taken

)"),
      N_(R"(音ぷっと music data files (--from omd):
  --song N              convert the N-th song (line) of the file, counted from 1
                        (default 1); a song marked × cannot be converted (exit 1)
  --list FILE.omd       list the file's songs, one line each, tab-separated:
                        number, × for a song that cannot be converted, title,
                        artist, genre, country

)"),
      N_(R"(Audio (--to wav|flac|ogg|opus|mp3). The audio is the MIDI file as it plays: a
short silent lead-in, the melody, then its last note ringing out.
  --voice gm|beep       gm (default): a General MIDI SoundFont; beep: the built-in
                        phone buzzer, a square wave that needs no SoundFont. When
                        no SoundFont is installed, gm falls back to beep with a
                        notice
  --soundfont PATH      the General MIDI SoundFont to render with; by default
                        $VORIVUV_SOUNDFONT, else the first of default-GM.sf2,
                        FluidR3_GM.sf2 and TimGM6mb.sf2 in /usr/share/sounds/sf2/
                        (a SoundFont named here or in $VORIVUV_SOUNDFONT must exist)
  --loop N              play the MIDI file N times in a row, 1 to 100 (default 1);
                        its lead-in is the pause between them; at most ten minutes
  --fade SECONDS        fade out over the last SECONDS (0 to 60) up to the end of
                        the last note

)"),
      N_(R"(Pictures (--to png, --to svg): the piano roll, time left to right, pitch ド▼..シ▲ bottom
to top, notes outside that range in the bands above and below, with the title and the
tempo above.
  --title TEXT          the title (default: INPUT's file name without its extension)

)"),
      N_(R"(Melody settings, applied before the text is read (not with --from mld or xit; an
.OMD song keeps its own tempo):
  --tempo 120|144       the melody's tempo (default 120)
  --instrument N        the instrument number, 1 to 128 (default 1)

)"),
      N_(R"(Adjustments, applied after reading, in the order given; each may be repeated. One
that a note cannot follow (out of the range ド▼..シ▲, faster than a sixteenth,
slower than a whole note) is refused: nothing is written and the exit status is 1.
  --transpose N         N semitones up, or down for negative N
  --faster              every note half as long
  --slower              every note twice as long
  --reverse             the notes in reverse order

)"),
      N_(R"(HTML pages (--to html):
  --columns 1|6         notes per table row (default 6)
  --no-tempo            leave out the "Tempo=120" line above the table
  --no-numbers          leave out the first cell of each row ("1音目")
  --file-name NAME      put NAME, without its extension, into the title and above
                        the table, as the window does with the melody's file name

)"),
      N_(R"(音ぷっと song lines (--to omd):
  --genre TEXT, --artist TEXT, --title TEXT
                        the song's catalogue fields; one holding a comma, a tab,
                        a line break or another control character, or a character
                        Shift-JIS does not have, is refused; an .OMD song keeps
                        its own unless they are given, otherwise the title is
                        INPUT's file name without its extension
  --append              add the line to the end of OUTPUT (created if missing)
                        instead of replacing the file; a file that is not .OMD
                        text is refused

)"),
      N_(R"(Text encodings:
  --input-encoding cp932|utf-8
                        how INPUT's text is encoded (default: detected)
  --encoding cp932|utf-8
                        how listings are encoded (default: CP932 into files,
                        UTF-8 onto standard output); HTML pages and .OMD lines
                        are always CP932

)"),
      N_(R"(  -h, --help            this text
  --version             the version number

)"),
      N_(R"(Notations in short (the whole guide: man vorivuv, or ヘルプ → 使い方 in the window):
  katakana  ド レ ミ ファ ソ ラ シ, rests ● ・ ○ △; behind a note its length
            １６ ８ ４ ２ １ (16 8 4 2 1, 全; none is a quarter) and marks ＃ a
            sharp, ▲ ▼ an octave up or down: "ド４ レ８ ミ＃８ ソ▲２ ●４"
  keys      1-7 ド-シ, 0 a rest; 1 2 4 5 6 pressed 2-6 times: sharp, octave
            down, down sharp, up, up sharp (3 and 7: down, up); * ** # ## an
            eighth, sixteenth, half, whole note: "1 11* 333# 0"
  XIT       c-b, C-B an octave up, _ a rest, # a sharp; a letter is one
            sixteenth step, - or a number adds steps: "c4d4e8"
  .OMD      one song a line: "AFMML1.00,81,genre,artist,title,T120O4C4O4C+8R16"
            (O3-O5 the octave, C-B, + a sharp, R a rest, lengths 1 2 4 8 16)

)"),
      N_(R"(Exit status: 0 done, 1 refused by the melody's rules, 2 bad usage or a file that
cannot be read or written. A refusal or an error writes nothing and leaves OUTPUT as
it was; it prints one line on standard error, the program, INPUT and the reason:
  vorivuv-conv: a.mld: not a ringtone file (shorter than 1044 bytes)

Input limits: a .MLD file is read to its first 1044 bytes (a shorter one is not a
ringtone file); any other input (text, MIDI) may hold at most 16 MiB; an .OMD file is
read line by line, each line at most 1 MiB.

)"),
      N_(R"(Examples:
  vorivuv-conv song.txt -o song.mld
  vorivuv-conv --tempo 144 --instrument 5 song.txt -o song.mld
  vorivuv-conv song.mld
  echo ドレミ | vorivuv-conv - --to plain
  echo ドレミ | vorivuv-conv - --transpose -2 --faster --to keys
  vorivuv-conv --from keys keys.txt -o song.mld
  vorivuv-conv song.mld --columns 1 --file-name song.mld -o song.html
  vorivuv-conv song.mld --genre ポップス --artist 誰か -o songs.omd --append
  vorivuv-conv song.mld -o song.wav
  vorivuv-conv song.mld --voice beep --loop 3 --fade 2 -o ringtone.mp3
  vorivuv-conv song.mld -o song.png
  vorivuv-conv --from xit song.xit -o song.mld
  vorivuv-conv --list songs.omd
  vorivuv-conv songs.omd --song 3 -o song.mld
  vorivuv-conv tones.rtttl --song 2 -o song.mld
  echo "t120 o4 l8 cdefg" | vorivuv-conv --from mml - --to plain
  vorivuv-conv song.mid --track 2 --channel 1 -o song.mld
  vorivuv-conv song.mld -o song.rtttl
  vorivuv-conv song.mld --to mml
  vorivuv-conv song.mld -o song.musicxml
)"),
  };
  std::string text;
  // Tr runs at each call, so the text follows the language in effect then rather than when the
  // array was built.
  for (const char* paragraph : kParagraphs) text += Tr(paragraph);
  return text;
}

}  // namespace vorivuv::cli
