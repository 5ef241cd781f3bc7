// Sound events for tests: remembers every event asked for, in order, and plays nothing.
#pragma once

#include <QStringList>

#include "services/SoundEvents.h"

namespace vorivuv {

class RecordingSoundEvents final : public SoundEvents {
 public:
  QStringList played;
  void play(const QString& name) override { played << name; }
};

}  // namespace vorivuv
