// The page as a real browser sees it: headless Chromium loads the Shift-JIS file and
// dumps its DOM (as UTF-8); the table cells must hold the notes. Needs Debian's chromium
// (scripts/test.sh installs it); skipped without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "formats/HtmlPage.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

constexpr const char* kChromium = "/usr/bin/chromium";

// Runs a shell command and returns what it wrote to standard output.
std::string Capture(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = ::pclose(pipe);
  return out;
}

std::string Trimmed(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

std::vector<std::string> Matches(const std::string& dom, const std::regex& pattern) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(dom.begin(), dom.end(), pattern); it != std::sregex_iterator(); ++it) {
    out.push_back(Trimmed((*it)[1].str()));
  }
  return out;
}

using HtmlInBrowser = test::TempDir;

TEST_F(HtmlInBrowser, ChromiumShowsTheNotesInTheTableCells) {
  if (!std::filesystem::exists(kChromium)) {
    GTEST_SKIP() << kChromium << " is not installed (scripts/test.sh installs Debian's chromium)";
  }
  const MelodyRecord r = test::Melody(120, {{28, 120}, {-1, 30}, {41, 240}, {51, 480}, {16, 60}, {29, 120}, {33, 120}});
  const std::string page = Path("page.html");
  ASSERT_EQ(WriteHtmlFile(page, r, test::Sj("ソング.mld"), THtmlSettings{true, true, true, true}), 0);

  const std::string command = std::string("timeout 120 ") + kChromium +
                              " --headless --no-sandbox --disable-gpu --disable-background-networking"
                              " --disable-component-update --disable-sync --no-first-run --user-data-dir='" +
                              Path("profile") + "' --dump-dom 'file://" + page + "' 2>/dev/null";
  int status = 0;
  const std::string dom = Capture(command, status);
  ASSERT_EQ(status, 0) << "chromium failed; it wrote:\n" << dom;

  // Chromium writes the DOM as UTF-8: the Shift-JIS page must have been decoded as such.
  const std::regex cell("<td>([^<]*)</td>", std::regex::icase);
  const std::vector<std::string> expected = {
      "1音目", "ド４", "●全", "ド＃▲８", "シ▲１６", "ド▼２", "ド＃４",
      "7音目", "ファ４", "　", "　", "　", "　", "　"};
  EXPECT_EQ(Matches(dom, cell), expected);
  EXPECT_EQ(Matches(dom, std::regex("<title>([^<]*)</title>", std::regex::icase)),
            std::vector<std::string>{"ソング"});
  EXPECT_EQ(Matches(dom, std::regex("<p>([^<]*)</p>", std::regex::icase)),
            (std::vector<std::string>{"ソング", "Tempo=120"}));
  EXPECT_EQ(Matches(dom, std::regex("<tr>", std::regex::icase)).size(), 2u);
}

}  // namespace
}  // namespace vorivuv
