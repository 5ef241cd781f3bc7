// The services a main window is made with, all scripted or recording, for window tests:
// `TFormMain form(s.dialogs, s.sounds, s.clipboard, s.player)`.
#pragma once

#include "support/RecordingSoundEvents.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMediaPlayer.h"

namespace vorivuv::test {

struct ScriptedWindowServices {
  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  ScriptedMediaPlayer player;
};

}  // namespace vorivuv::test
