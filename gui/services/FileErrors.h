// I/O error texts for messages: errno to "ファイルが見つかりません",
// "ファイルへのアクセスが拒否されました", "ディスクがいっぱいです", or a plain
// description. The mapping itself lives in the Qt-free library, which vorivuv-conv shares.
#pragma once

#include <QString>

#include "melody/FileIO.h"

namespace vorivuv {

inline QString FileErrorText(int error) { return QString::fromStdString(IoErrorText(error)); }

}  // namespace vorivuv
