// The converter's words for what the libraries report (errno values, load results,
// refused adjustments, synthesizer failures), in the user's language through the
// catalogue (see Catalogue.h). The libraries' own texts are the window's Japanese ones.
#pragma once

#include <string>

#include "melody/Adjustments.h"
#include "melody/MelodyRecord.h"
#include "sound/SoundFontSearch.h"

namespace vorivuv::cli {

// Why a file could not be read (`writing` false) or written: "no such file", "the folder
// does not exist", "is a folder", "permission denied", "the disk is full" ...
std::string FileErrorText(int error, bool writing);

// Why a .MLD file was not loaded; empty when it was.
std::string MldLoadText(const MldResult& result);

// Why an adjustment was refused.
std::string AdjustText(AdjustRefusal refusal);

// Why no sound could be made.
std::string SynthText(SynthStatus status);

}  // namespace vorivuv::cli
