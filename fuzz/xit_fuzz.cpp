// libFuzzer target for the XIT reader (XitToMld) and, through it, every writer. An input
// is one byte choosing the record the text is read into (see StartRecord) and the XIT
// text. A failed conversion (a number too large for 32 bits) leaves the record byte for
// byte as it was; a finished one sets tempo 120 and instrument 1 and gives named pitches
// and length codes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "notations/XitText.h"
#include "fuzz/FuzzChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MelodyRecord r = StartRecord(data[0]);
  const std::string before = Image(r);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const XitResult result = XitToMld(r, text);
  if (!result.ok) {
    Require(Image(r) == before, "a failed conversion leaves the record as it was");
    Require(result.message == "数 '" + result.number + "' が大きすぎます", "the failure names the number");
    Require(result.number.size() <= kXitShownDigits + std::string_view("…").size(), "a few digits of it");
    r = StartRecord(data[0]);  // the writers still get a melody to write
  } else {
    Require(result.message.empty(), "no message on success");
    CheckConverted(r);
    CheckNamedNotes(r, true);
    Require(r.Tempo == 120 && r.Instrument == 1, "XIT sets tempo 120 and instrument 1");
    Require(std::memcmp(r.Magic, before.data(), 8) == 0, "the magic is kept");
  }
  CheckWriters(r);
  return 0;
}
