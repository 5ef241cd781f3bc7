// vorivuv-conv's message catalogue. Every text the converter shows a user is written in
// English in the code as Tr("...") and looked up in the catalogue of the user's language
// (po/LANG.po, compiled to LANG/LC_MESSAGES/vorivuv-conv.mo): Japanese under a ja_*
// locale, the English text itself otherwise. Until InitCatalogue has run (as in the
// tests that call RunConv directly) every text stays English.
//
// A placeholder in a text is %s, filled in order by Fmt, or %1$s, %2$s ... where a
// translation needs another order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv::cli {

// The text domain, also the name of the compiled catalogue files.
inline constexpr const char* kTextDomain = "vorivuv-conv";

// Chooses the language from LC_ALL, LC_MESSAGES and LANG (and LANGUAGE, as gettext does)
// and finds the catalogues: beside the program when it runs from the build tree, in the
// installed share/locale otherwise. A language whose locale is not generated on the
// machine is still used. Texts come out as UTF-8 whatever the locale's character set.
void InitCatalogue();

// The text in the user's language (UTF-8).
const char* Tr(const char* english);

// Marks a text for the catalogue without looking it up (for tables); pass it through Tr
// where it is shown.
constexpr const char* N_(const char* english) { return english; }

// The text with its placeholders filled; "%%" is a percent sign.
std::string Fmt(std::string_view text, std::initializer_list<std::string_view> args);
std::string Fmt(std::string_view text, const std::vector<std::string>& args);

}  // namespace vorivuv::cli
