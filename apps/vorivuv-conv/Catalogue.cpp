#include "vorivuv-conv/Catalogue.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vorivuv::cli {
namespace {

namespace fs = std::filesystem;

// The first of the variables that name the messages' locale, as setlocale reads them.
std::string WantedLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(name); v && *v) return v;
  }
  return {};
}

// Where the compiled catalogues are: "locale" beside the program in the build tree, the
// installed share/locale relative to the installed program, or the configured folder.
std::string CatalogueFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = self.parent_path();
    for (const fs::path& candidate : {dir / "locale", dir / VORIVUV_LOCALEDIR_FROM_BINDIR}) {
      if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
    }
  }
  return VORIVUV_LOCALEDIR;
}

// The text with its placeholders filled from `values`.
std::string Fill(std::string_view text, const std::vector<std::string_view>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t index = next;
    size_t j = i + 1;
    if (j + 2 < text.size() && text[j] >= '1' && text[j] <= '9' && text[j + 1] == '$') {
      index = static_cast<size_t>(text[j] - '1');
      j += 2;
    }
    if (text[j] != 's') {
      out += text[i];
      continue;
    }
    if (index < values.size()) out += values[index];
    next = index + 1;
    i = j;
  }
  return out;
}

}  // namespace

void InitCatalogue() {
  // Only the messages follow the locale; everything else the converter does stays as in
  // the C locale.
  if (!std::setlocale(LC_MESSAGES, "")) {
    // The locale is not generated here. gettext still follows LANGUAGE under any locale
    // but "C", so the wanted one is passed on that way under C.UTF-8.
    if (const std::string wanted = WantedLocale(); !wanted.empty() && wanted != "C" && wanted != "POSIX") {
      const char* language = std::getenv("LANGUAGE");
      if (!language || !*language) ::setenv("LANGUAGE", wanted.c_str(), 1);
      std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
  }
  ::bindtextdomain(kTextDomain, CatalogueFolder().c_str());
  ::bind_textdomain_codeset(kTextDomain, "UTF-8");
}

const char* Tr(const char* english) { return ::dgettext(kTextDomain, english); }

std::string Fmt(std::string_view text, std::initializer_list<std::string_view> args) {
  return Fill(text, std::vector<std::string_view>(args));
}

std::string Fmt(std::string_view text, const std::vector<std::string>& args) {
  return Fill(text, std::vector<std::string_view>(args.begin(), args.end()));
}

}  // namespace vorivuv::cli
