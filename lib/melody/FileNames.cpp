/*
 * Splits names at their last '.' and '/' bytes alone; ".mld" yields an empty title.
 */
#include "melody/FileNames.h"

namespace vorivuv {

std::string WithoutExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string FileTitle(std::string_view path) {
  const size_t slash = path.rfind('/');
  return WithoutExtension(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace vorivuv
