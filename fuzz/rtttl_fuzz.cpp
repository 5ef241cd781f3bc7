// libFuzzer target for the RTTTL reader (RtttlToMld) and, through it, every writer. An
// input is one byte choosing the record read into (see StartRecord; its top bit also asks
// for the second ringtone instead of the first) and the file's text. Besides the checks of
// ImportChecks.h: the instrument is kept, the ringtone's name (or the whole text) is the
// name and title the writers are given, the song count matches what can be picked, and
// the same text gives the same melody.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/ImportChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int song = (data[0] & 0x80) != 0 ? 2 : 1;
  MelodyRecord r = StartRecord(data[0]);
  const MelodyRecord start = r;
  const std::string before = Image(r);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string name;
  const ImportResult result = RtttlToMld(r, text, song, &name);
  CheckImportResult(result, r, before);
  if (song > RtttlSongCount(text)) Require(!result.ok && result.error.line == 0, "a song beyond the count is refused");
  if (result.ok) {
    Require(r.Instrument == start.Instrument, "the instrument is kept");
    MelodyRecord again = start;
    RtttlToMld(again, text, song);
    Require(Image(again) == Image(r), "the same text gives the same melody");
  }
  CheckImportWriters(r, result.ok ? std::string_view(name) : text);
  CheckWriters(r);
  return 0;
}
