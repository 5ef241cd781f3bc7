// Table runners for the readers that fit freely timed notes onto the record (RTTTL, MML,
// MIDI): the tempo chosen and the notices given, the errors with their code, arguments,
// place and the record kept, and the round trip of a writer through its reader.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "melody/Sjis.h"
#include "melody/TimedNotes.h"
#include "support/TestUtil.h"

namespace vorivuv {

// Readable failures: the code as its number, the piece as UTF-8.
inline void PrintTo(const ReadError& e, std::ostream* os) {
  *os << "{problem " << static_cast<int>(e.problem) << ", line " << e.line << ", column " << e.column;
  if (e.byte) *os << ", byte " << *e.byte;
  *os << ", piece \"" << Cp932ToUtf8(e.piece) << "\", numbers";
  for (const int64_t n : e.numbers) *os << " " << n;
  *os << "}";
}

inline void PrintTo(const FitNotice& n, std::ostream* os) {
  *os << "{change " << static_cast<int>(n.change) << ", numbers";
  for (const int64_t v : n.numbers) *os << " " << v;
  *os << "}";
}

}  // namespace vorivuv

namespace vorivuv::test {

struct NoticeCase {
  std::string text;  // UTF-8 here, Shift-JIS when read
  int32_t tempo;     // the tempo the melody gets
  std::vector<FitNotice> notices;
};

// `read(record, shiftJisText)` returns the ImportResult; it must succeed.
template <typename Reader>
void ExpectNotices(Reader read, const std::vector<NoticeCase>& cases) {
  for (const NoticeCase& c : cases) {
    MelodyRecord r = Melody(c.tempo == 120 ? 144 : 120, {});
    const ImportResult result = read(r, Sj(c.text));
    ASSERT_TRUE(result.ok) << c.text;
    EXPECT_EQ(r.Tempo, c.tempo) << c.text;
    EXPECT_EQ(FitNotices(result.report), c.notices) << c.text;
  }
}

struct ErrorCase {
  std::string text;  // UTF-8 here, Shift-JIS when read
  int line, column;
  ImportProblem problem;
  std::string piece = {};  // UTF-8 here
  std::vector<int64_t> numbers = {};
};

// `read(record)` into a melody of notes is refused with `expected`, and the record stays
// byte for byte; `label` names the case in a failure.
template <typename Read>
void ExpectReadError(Read read, const ReadError& expected, const std::string& label) {
  MelodyRecord r = Melody(144, {{28, 144}}, 9);
  const MelodyRecord before = r;
  const ImportResult result = read(r);
  ASSERT_FALSE(result.ok) << label;
  EXPECT_EQ(result.error, expected) << label;
  EXPECT_EQ(MelodyToBytes(r), MelodyToBytes(before)) << label;
}

// Each text is refused with its position, code and arguments, and the record stays byte
// for byte.
template <typename Reader>
void ExpectReadErrors(Reader read, const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    ReadError expected;
    expected.problem = c.problem;
    expected.line = c.line;
    expected.column = c.column;
    expected.piece = Sj(c.piece);
    expected.numbers = c.numbers;
    ExpectReadError([&](MelodyRecord& r) { return read(r, Sj(c.text)); }, expected, c.text);
  }
}

// `write(melody)` read back by `read` gives the same notes and tempo, without notices.
template <typename Writer, typename Reader>
void ExpectRoundTrips(Writer write, Reader read, const std::vector<MelodyRecord>& melodies) {
  for (const MelodyRecord& m : melodies) {
    MelodyRecord back = Melody(m.Tempo == 120 ? 144 : 120, {{30, 30}});
    const std::string text = write(m);
    const ImportResult result = read(back, text);
    ASSERT_TRUE(result.ok) << text;
    EXPECT_EQ(Notes(back), Notes(m)) << text;
    EXPECT_EQ(back.Tempo, m.Tempo) << text;
    EXPECT_TRUE(FitNotices(result.report).empty()) << text;
  }
}

}  // namespace vorivuv::test
