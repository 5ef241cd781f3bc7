/*
 * Picks the picture title: --title if given, else INPUT's file title, nothing for "-", always
 * passed through ShownAsUtf8.
 */
#include "vorivuv-conv/ConvPicture.h"

#include "melody/FileNames.h"
#include "melody/Sjis.h"

namespace vorivuv::cli {

std::string PictureTitle(const std::optional<std::string>& title, const std::string& input) {
  std::string text;
  if (title) {
    text = *title;
  } else if (input != "-") {
    text = FileTitle(input);
  }
  return ShownAsUtf8(text);
}

}  // namespace vorivuv::cli
