#include "formats/FileKind.h"

#include <gtest/gtest.h>

namespace vorivuv {
namespace {

TEST(FileKind, ContentFirstThenNameInAnyCase) {
  const struct {
    const char* name;
    std::string_view head;
    FileKind kind;
  } cases[] = {
      {"song.mld", std::string_view("MDL0001b", 8), FileKind::Melody},
      {"song.MLD", "", FileKind::Melody},          // an empty or short file: the name decides
      {"song.Mld", "ab", FileKind::Melody},
      {"no-extension", "MDL0", FileKind::Melody},  // the magic without the name
      {"songs.omd", "AFMML1.00,81", FileKind::OmdSongs},
      {"songs.OMD", "x", FileKind::OmdSongs},
      {"songs.txt", "AFMML1.00,81", FileKind::OmdSongs},
      {"melody.txt", "ドレミ", FileKind::Text},
      {"song.mld.txt", "ドレミ", FileKind::Text},
      {"mld", "", FileKind::Text},
      {"song.mld", "AFMML", FileKind::OmdSongs},  // the content wins over the name
      {"songs.omd", "MDL0", FileKind::Melody},
      {"song.txt", "MDL", FileKind::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOfFile(c.name, c.head), c.kind);
  }
}

}  // namespace
}  // namespace vorivuv
