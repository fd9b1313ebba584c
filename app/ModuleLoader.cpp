/*
 * Turns a module name into a shared library in the modules folder and looks up entry functions in
 * it. Handles are kept in one map under a mutex, including null for a failed open, which is
 * therefore neither retried nor logged again.
 */
#include "app/ModuleLoader.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "app/InstallPaths.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

fs::path ModuleLoader::file(std::string_view name) {
  return resolveModulesDir() / ("familyday_" + std::string(name) + ".so");
}

bool ModuleLoader::present(std::string_view name) {
  std::error_code ec;
  return fs::is_regular_file(file(name), ec);
}

void* ModuleLoader::symbol(std::string_view name, const char* entry) {
  static std::mutex mutex;
  static std::map<std::string, void*, std::less<>> opened;  // never closed: code stays mapped
  std::lock_guard lock(mutex);
  auto it = opened.find(name);
  if (it == opened.end()) {
    const fs::path path = file(name);
    // RTLD_NOW makes an unresolved function fail here, where it is logged, and not at a later
    // call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) engine::log("modules: cannot open " + path.string() + ": " + dlerror());
    it = opened.emplace(std::string(name), handle).first;
  }
  if (!it->second) return nullptr;
  void* fn = dlsym(it->second, entry);
  if (!fn) engine::log("modules: " + file(name).string() + " has no " + entry);
  return fn;
}
