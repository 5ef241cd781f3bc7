// libFuzzer target for vorivuv-conv: its arguments, its encoding handling and every
// conversion it makes, run in-process through RunConv with in-memory standard streams.
//
// An input is the arguments, each ended by a zero byte, then one more zero byte, then the
// text of standard input (also the content of any input file the arguments name). Files
// are only ever read and written inside a scratch folder of this process: a file argument
// must be a plain name (no "/"), which is put into the scratch folder before the run, and
// an input whose arguments would name anything else is not run. WAV rendering is left out
// (it is slow and tested elsewhere).
//
// Checked: the exit status is 0, 1 or 2; a failure says why on standard error, writes
// nothing to standard output and leaves the output file as it was; no temporary file is
// left behind; a written .MLD file loads and its melody passes every writer's checks;
// listings for the terminal are valid UTF-8; an appended .OMD line goes after the old
// content. TextToCp932 keeps CP932 text and plain ASCII as they are.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvOptions.h"
#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "fuzz/FuzzChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxArgs = 16;

// The folder lives as long as the process, and is removed at exit (its name is kept on
// the heap so that it outlives the static objects the exit handler runs after).
const std::string& Scratch() {
  static const std::string* const dir = [] {
    auto* pattern = new std::string((fs::temp_directory_path() / "vorivuv-conv-fuzz-XXXXXX").string());
    Require(::mkdtemp(pattern->data()) != nullptr, "a scratch folder");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Scratch(), ec);
    });
    return pattern;
  }();
  return *dir;
}

void ClearScratch() {
  for (const auto& entry : fs::directory_iterator(Scratch())) fs::remove_all(entry.path());
}

std::set<std::string> ScratchFiles() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(Scratch())) names.insert(entry.path().filename().string());
  return names;
}

bool IsPlainName(const std::string& s) {
  return !s.empty() && s.size() <= 255 && s != "." && s != ".." && s.find('/') == std::string::npos;
}

// The file arguments of parsed options ("-" is a standard stream).
std::vector<std::string> FileArguments(const cli::ConvOptions& o) {
  std::vector<std::string> files;
  if (!o.input.empty() && o.input != "-") files.push_back(o.input);
  if (o.output && *o.output != "-") files.push_back(*o.output);
  if (o.listFile && *o.listFile != "-") files.push_back(*o.listFile);
  return files;
}

// The arguments with every file name moved into the scratch folder, or nothing when that
// cannot be done for certain.
std::optional<std::vector<std::string>> IntoScratch(const std::vector<std::string>& args,
                                                    const cli::ConvOptions& o) {
  const std::vector<std::string> files = FileArguments(o);
  for (const std::string& f : files) {
    if (!IsPlainName(f)) return std::nullopt;
  }
  const std::set<std::string> names(files.begin(), files.end());
  std::vector<std::string> moved;
  for (const std::string& a : args) {
    const size_t eq = a.find('=');
    if (names.count(a) != 0) {
      moved.push_back(Scratch() + "/" + a);
    } else if (a.starts_with("--") && eq != std::string::npos && names.count(a.substr(eq + 1)) != 0) {
      moved.push_back(a.substr(0, eq + 1) + Scratch() + "/" + a.substr(eq + 1));
    } else {
      moved.push_back(a);
    }
  }
  std::string error;
  const auto reparsed = cli::ParseConvOptions(moved, error);
  if (!reparsed) return std::nullopt;
  const std::vector<std::string> movedFiles = FileArguments(*reparsed);
  if (movedFiles.size() != files.size()) return std::nullopt;
  for (size_t k = 0; k < files.size(); ++k) {
    if (movedFiles[k] != Scratch() + "/" + files[k]) return std::nullopt;
  }
  return moved;
}

bool ReadScratch(const std::string& name, std::string& bytes) {
  return ReadFileBytes(Scratch() + "/" + name, bytes) == 0;
}

void CheckEncoding(const std::string& bytes) {
  Require(cli::TextToCp932(bytes, cli::Encoding::Cp932) == bytes, "forced CP932 text is kept as it is");
  const bool bom = bytes.starts_with("\xEF\xBB\xBF");
  const std::string text = bom ? bytes.substr(3) : bytes;
  const std::string cp932 = cli::TextToCp932(bytes, cli::Encoding::Auto);
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) Require(cp932 == text, "ASCII text is kept as it is");
  if (!bom && !IsValidUtf8(bytes)) Require(cp932 == bytes, "text that is not UTF-8 is taken as CP932");
  if (!ascii && IsValidUtf8(text)) {
    if (const auto strict = Utf8ToCp932(text, true)) Require(cp932 == *strict, "UTF-8 text is converted");
  }
  Require(IsValidUtf8(Cp932ToUtf8(cp932)), "CP932 shown as UTF-8 is valid UTF-8");
  Require(IsValidUtf8(Cp932ToUtf8(bytes)), "any bytes shown as UTF-8 are valid UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t split = all.find(std::string("\0\0", 2));
  const std::string argText = split == std::string::npos ? all : all.substr(0, split + 1);
  const std::string stdinText = split == std::string::npos ? std::string() : all.substr(split + 2);
  std::vector<std::string> args;
  for (size_t start = 0; start < argText.size();) {
    size_t end = argText.find('\0', start);
    if (end == std::string::npos) end = argText.size();
    args.push_back(argText.substr(start, end - start));
    start = end + 1;
  }
  if (args.size() > kMaxArgs) return -1;

  CheckEncoding(stdinText);

  std::string error;
  const auto parsed = cli::ParseConvOptions(args, error);
  std::vector<std::string> runArgs = args;
  std::string outputName;
  bool appendOmd = false;
  cli::OutputFormat to = cli::OutputFormat::Listing;  // both as the parsed options decide
  cli::Encoding textEncoding = cli::Encoding::Utf8;
  std::string before;
  bool outputExisted = false;
  if (parsed) {
    auto moved = IntoScratch(args, *parsed);
    if (!moved) return -1;
    runArgs = *moved;
    to = cli::ResolvedOutput(*parsed);
    if (!parsed->listFile && !parsed->help && !parsed->version && to == cli::OutputFormat::Wav) return -1;
    // Input files hold the standard input's text; an output file of an odd-length name
    // exists already, so that replacing and appending meet an old file too.
    for (const auto& f : {std::optional<std::string>(parsed->input), parsed->listFile}) {
      if (f && !f->empty() && *f != "-") {
        Require(WriteFileReplacing(Scratch() + "/" + *f, stdinText) == 0, "an input file");
      }
    }
    if (parsed->output && *parsed->output != "-") {
      outputName = *parsed->output;
      if (!ReadScratch(outputName, before) && outputName.size() % 2 == 1) {
        Require(WriteFileReplacing(Scratch() + "/" + outputName, "old content\r\n") == 0, "an old output file");
      }
      outputExisted = ReadScratch(outputName, before);
    }
    appendOmd = parsed->append;
    textEncoding = cli::TextEncoding(*parsed);
  } else {
    Require(!error.empty(), "bad usage is explained");
  }
  const std::set<std::string> filesBefore = ScratchFiles();

  std::istringstream in(stdinText);
  std::ostringstream out, err;
  const int status = cli::RunConv(runArgs, in, out, err);
  const std::string outText = out.str(), errText = err.str();

  Require(status == cli::kExitDone || status == cli::kExitRefused || status == cli::kExitUsage, "exit 0, 1 or 2");
  std::set<std::string> expectedFiles = filesBefore;
  const bool converts = parsed && !parsed->help && !parsed->version;  // --help, --version only print
  if (status == cli::kExitDone && converts && !outputName.empty()) expectedFiles.insert(outputName);
  Require(ScratchFiles() == expectedFiles, "no other file is made, no temporary file is left");
  if (status != cli::kExitDone) {
    Require(errText.starts_with("vorivuv-conv: ") && errText.ends_with("\n"), "a failure says why");
    Require(outText.empty(), "a failure writes nothing to standard output");
    if (!outputName.empty()) {
      std::string after;
      Require(ReadScratch(outputName, after) == outputExisted && after == before, "a failure keeps the output file");
    }
  } else if (converts) {
    Require(errText.empty(), "success is silent on standard error");
    std::string result = outText;
    if (!outputName.empty()) {
      Require(ReadScratch(outputName, result), "the output file is written");
      Require(outText.empty(), "a file output writes nothing to standard output");
    }
    const bool textOutput = parsed->listFile || to == cli::OutputFormat::Listing || to == cli::OutputFormat::Plain ||
                            to == cli::OutputFormat::Keys;
    if (textOutput && textEncoding == cli::Encoding::Utf8) Require(IsValidUtf8(result), "UTF-8 listings are UTF-8");
    if (!parsed->listFile && to == cli::OutputFormat::Mld) {
      MelodyRecord r = StartRecord(0x20);
      Require(result.size() == kMldFileSize && result.starts_with("MDL0001b"), "a whole .MLD file");
      Require(LoadMelodyBytes(r, result).ok(), "the .MLD file loads");
      CheckWriters(r);
    }
    if (!parsed->listFile && to == cli::OutputFormat::Omd) {
      const std::string old = appendOmd ? before : std::string();
      Require(result.starts_with(old) && result.ends_with("\r\n") &&
                  result.substr(old.size()).starts_with("AFMML1.00,81,"),
              "the .OMD line replaces the file or follows its old content");
    }
    if (!parsed->listFile && to == cli::OutputFormat::Midi) Require(result.starts_with("MThd"), "a MIDI file");
    if (!parsed->listFile && to == cli::OutputFormat::Html) {
      CheckPageName(result, IncomingTextToCp932(parsed->fileName.value_or("")),
                    parsed->fileName.has_value());
    }
  }
  ClearScratch();
  return 0;
}
