#include "services/FileErrors.h"

namespace vorivuv {

QString FileErrorText(int error) {
  if (error == kNotRegularFile) {
    return QStringLiteral("通常のファイルではありません（パイプや装置からは読み込みません）");
  }
  return QString::fromStdString(IoErrorText(error));
}

QString ReadUserFile(const QString& path, size_t limit, const QString& tooLarge, std::string& bytes) {
  // One byte past the limit tells a file of exactly `limit` bytes from a larger one.
  if (const int error = ReadRegularFile(LocalPath(path), bytes, limit + 1); error != 0) return FileErrorText(error);
  if (bytes.size() > limit) {
    bytes.clear();
    return tooLarge;
  }
  return {};
}

}  // namespace vorivuv
