#include "engine/backends/system/XdgOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/backends/system/AddressCheck.h"

extern char** environ;

namespace engine {

Result<void> openWithXdgOpen(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  std::vector<char*> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0)
    return fail("device: cannot open '" + printable(address) + "': xdg-open: " + std::strerror(rc));
  // The opener may take a while (a browser start); the game does not wait for it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {}
  }).detach();
  return {};
}

}  // namespace engine
