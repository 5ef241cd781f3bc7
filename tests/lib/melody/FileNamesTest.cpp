/*
 * Checks WithoutExtension, which drops what follows the last dot, and FileTitle, which also drops
 * the folders, on names passed through Sj.
 */
#include "melody/FileNames.h"

#include <gtest/gtest.h>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Sj;

// A name that is all extension, as ".mld", leaves nothing, and "dir/" keeps its folder whole but
// has an empty title.
TEST(FileNames, ExtensionAndFolderAreDropped) {
  const struct {
    const char* name;
    const char* withoutExtension;
    const char* title;
  } cases[] = {
      {"", "", ""},
      {"song", "song", "song"},
      {"song.mld", "song", "song"},
      {"a.b.MLD", "a.b", "a.b"},
      {".mld", "", ""},
      {"end.", "end", "end"},
      {"ソング.mld", "ソング", "ソング"},
      {"/home/u/曲.mld", "/home/u/曲", "曲"},
      {"/a.b/c", "/a", "c"},
      {"rel/y.mld", "rel/y", "y"},
      {"dir/", "dir/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutExtension(Sj(c.name)), Sj(c.withoutExtension)) << c.name;
    EXPECT_EQ(FileTitle(Sj(c.name)), Sj(c.title)) << c.name;
  }
}

}  // namespace
}  // namespace vorivuv
