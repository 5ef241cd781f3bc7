/*
 * Maps errno values and the status codes of an MLD load, a melody adjustment and the synthesizer's
 * setup to translated phrases. Each function is one switch over its code. Success gives an empty
 * string, and so does a value outside the listed ones.
 */
#include "vorivuv-conv/ConvTexts.h"

#include <cerrno>
#include <cstring>

#include "vorivuv-conv/Catalogue.h"

namespace vorivuv::cli {

std::string FileErrorText(int error, bool writing) {
  switch (error) {
    // When writing, ENOENT means a folder on the path is missing, since opening a file for writing
    // creates the file itself.
    case ENOENT:
      return writing ? Tr("the folder does not exist") : Tr("no such file");
    case ENOTDIR:
      return Tr("a part of the path is not a folder");
    case EISDIR:
      return Tr("is a folder, not a file");
    case EACCES:
    case EPERM:
      return Tr("permission denied");
    case EROFS:
      return Tr("the file system is read-only");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Tr("the disk is full");
    case ENAMETOOLONG:
      return Tr("the name is too long");
    case ELOOP:
      return Tr("too many symbolic links");
    default:
      // The C library's own words, in the same language where it has them.
      return std::strerror(error);
  }
}

// CannotOpen and CannotWrite reuse FileErrorText with the saved errno, as a read or a write. The
// other failures concern the file's content and use no errno.
std::string MldLoadText(const MldResult& result) {
  switch (result.Status) {
    case MldStatus::Ok:
      return {};
    case MldStatus::CannotOpen:
      return FileErrorText(result.Error, false);
    case MldStatus::CannotWrite:
      return FileErrorText(result.Error, true);
    case MldStatus::TooShort:
      return Tr("not a ringtone file (shorter than 1044 bytes)");
    case MldStatus::BadNoteCount:
      return Tr("not a ringtone file (the note count is outside 0 to 128)");
  }
  // Reached only for a status outside the listed values; the text is then empty, as for Ok.
  return {};
}

std::string AdjustText(AdjustRefusal refusal) {
  switch (refusal) {
    case AdjustRefusal::None: return {};
    case AdjustRefusal::TooHigh: return Tr("cannot go any higher");
    case AdjustRefusal::TooLow: return Tr("cannot go any lower");
    case AdjustRefusal::TooFast: return Tr("cannot go any faster");
    case AdjustRefusal::TooSlow: return Tr("cannot go any slower");
  }
  return {};
}

std::string SynthText(SynthStatus status) {
  switch (status) {
    case SynthStatus::Ok: return {};
    case SynthStatus::NotMidi: return Tr("not a MIDI file");
    case SynthStatus::NoSoundFont: return Tr("no SoundFont found");
    case SynthStatus::BadSoundFont: return Tr("the SoundFont cannot be loaded");
    case SynthStatus::NoSynth: return Tr("the synthesizer cannot be set up");
  }
  return {};
}

}  // namespace vorivuv::cli
