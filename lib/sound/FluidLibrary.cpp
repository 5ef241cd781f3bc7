#include "sound/FluidLibrary.h"

#include <dlfcn.h>

#include <initializer_list>

namespace vorivuv {

namespace {

// Every function found, or nothing: a table with a gap would fail later, mid-melody.
bool LoadFunctions(void* library, FluidApi& api) {
#define VORIVUV_FLUID_LOOK_UP(name)                                       \
  api.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)); \
  if (!api.name) return false;
  VORIVUV_FLUID_FUNCTIONS(VORIVUV_FLUID_LOOK_UP)
#undef VORIVUV_FLUID_LOOK_UP
  return true;
}

const FluidApi* Load() {
  // Kept loaded for the rest of the program: its audio threads may outlive any one user.
  void* library = ::dlopen(VORIVUV_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static FluidApi api;
  if (!LoadFunctions(library, api)) {
    ::dlclose(library);
    return nullptr;
  }
  // Its own messages stay off, so that a failure is reported once, in our words.
  for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    api.fluid_set_log_function(level, nullptr, nullptr);
  }
  return &api;
}

}  // namespace

const FluidApi* Fluid() {
  static const FluidApi* const api = Load();
  return api;
}

}  // namespace vorivuv
