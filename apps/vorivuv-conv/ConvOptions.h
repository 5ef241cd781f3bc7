// The command line of vorivuv-conv: what to read, what to write, and how.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorivuv::cli {

enum class InputFormat { Katakana, Keys, Xit, Mld, Omd, Rtttl, Mml, Midi };
enum class OutputFormat { Mld, Listing, Plain, Keys, Html, Omd, Midi, Wav, Flac, Ogg, Opus, Mp3, Png, Svg, Rtttl, Mml, MusicXml };
enum class Encoding { Auto, Cp932, Utf8 };  // Auto: not given

// One edit of the melody between reading and writing.
struct Adjustment {
  enum class Kind { Transpose, Faster, Slower, Reverse };
  Kind kind;
  int semitones = 0;  // Transpose: up when positive, down when negative
  bool operator==(const Adjustment&) const = default;
};

// The largest transposition asked for in one option.
inline constexpr int kMaxTranspose = 127;

struct ConvOptions {
  std::string input;             // a path, or "-" for standard input
  std::optional<std::string> output;  // a path, "-" for standard output; none: standard output
  std::optional<InputFormat> from;   // --from; none: INPUT's name tells
  std::optional<OutputFormat> to;    // --to; none: OUTPUT's name tells
  int tempo = 120;
  int instrument = 1;
  bool tempoGiven = false;  // --tempo or --instrument was given, not left at its default
  bool instrumentGiven = false;
  Encoding inputEncoding = Encoding::Auto;
  Encoding outputEncoding = Encoding::Auto;
  std::vector<Adjustment> adjustments;  // in the order given
  // --to html
  int columns = 6;
  bool noTempo = false;
  bool noNumbers = false;
  std::optional<std::string> fileName;  // the name shown in the page, as in the window's file-name box
  // --to omd (the title defaults to INPUT's file name without its extension; --title also
  // names a picture)
  std::string genre;
  std::string artist;
  std::optional<std::string> title;
  bool append = false;
  // The first option given that only --to html or only --to omd uses, for the message
  // when the output is something else.
  std::string htmlOnlyOption;
  std::string omdOnlyOption;
  // --from omd or rtttl: which song (line) of the file, counted from 1
  std::optional<int> song;
  // --from midi: the track (from 1) and channel (1..16) the melody is taken from
  std::optional<int> track;
  std::optional<int> channel;
  // --list FILE.omd: list the songs of a file instead of converting
  std::optional<std::string> listFile;
  // Audio output (--to wav|flac|ogg|opus|mp3)
  std::string soundFont;  // --soundfont: used instead of the SoundFont search
  bool beep = false;      // --voice beep: the phone buzzer instead of the SoundFont
  int loops = 1;          // --loop N
  double fadeSeconds = 0; // --fade SECONDS
  std::string audioOnlyOption;  // the first option given that only audio output uses
  bool help = false;
  bool version = false;
};

// Parses the arguments (without the program name). On bad usage returns nullopt and
// sets `error` to a one-line explanation.
std::optional<ConvOptions> ParseConvOptions(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string ConvHelpText();

// Formats that follow from a file name when no --from / --to is given.
InputFormat InputFormatFor(const std::string& path);
// The name --from takes for a format ("mld", "midi").
std::string InputFormatName(InputFormat format);
OutputFormat OutputFormatFor(const std::optional<std::string>& path);

// What the options leave open, decided: the input's format (--from, else INPUT's name),
// the output's (--to, else OUTPUT's name), and the encoding of the text written
// (--encoding, else UTF-8 onto standard output and CP932 into a file).
InputFormat ResolvedInput(const ConvOptions& o);
OutputFormat ResolvedOutput(const ConvOptions& o);
Encoding TextEncoding(const ConvOptions& o);

// True when OUTPUT is standard output: no -o, or "-".
bool ToStandardOutput(const std::optional<std::string>& output);

}  // namespace vorivuv::cli
