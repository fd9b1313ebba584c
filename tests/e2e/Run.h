#pragma once
// Runs the familyday executable and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct RunResult {
  int code = -1;
  std::string out;  // stdout and stderr together
  bool has(const std::string& s) const { return out.find(s) != std::string::npos; }
};

/// Runs `familyday ARGS` (ARGS already shell-quoted by the caller).
inline RunResult runFamilyday(const std::string& args, const std::string& env = "") {
  RunResult r;
  std::string cmd = env + (env.empty() ? "" : " ") + "'" + FAMILYDAY_EXE + "' " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

/// A fresh folder under the temp directory, removed at the end of the scope.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tag) {
    path = std::filesystem::temp_directory_path() /
           ("fd-e2e-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name, const std::string& text) const {
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
  std::string str() const { return path.string(); }
};
