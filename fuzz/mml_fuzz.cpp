// libFuzzer target for the MML reader (MmlToMld) and, through it, every writer. An input is
// one byte choosing the record read into (see StartRecord) and the text. Besides the checks
// of ImportChecks.h: the instrument is kept, and the same text gives the same melody.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ImportChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MelodyRecord r = StartRecord(data[0]);
  const MelodyRecord start = r;
  const std::string before = Image(r);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const ImportResult result = MmlToMld(r, text);
  CheckImportResult(result, r, before);
  if (result.ok) {
    Require(r.Instrument == start.Instrument, "the instrument is kept");
    MelodyRecord again = start;
    MmlToMld(again, text);
    Require(Image(again) == Image(r), "the same text gives the same melody");
  }
  CheckImportWriters(r);
  CheckWriters(r);
  return 0;
}
