/*
 * Implements the device service with Linux system calls and a replaceable function that opens
 * addresses. An address goes through addressRefusal with the current store scheme before the
 * opener sees it, so replacing the opener does not bypass the check. The system queries read fresh
 * values on each call and fall back to a plain answer when the call fails.
 */
#include "engine/backends/system/SystemDeviceService.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <atomic>

#include "engine/backends/system/AddressCheck.h"
#include "engine/backends/system/XdgOpen.h"
#include "engine/core/Log.h"

namespace engine {

class SystemDeviceService final : public DeviceService {
 public:
  Result<void> openAddress(std::string_view address) override {
    const std::string why = addressRefusal(address, storeScheme_);
    if (!why.empty()) return fail("device: refused to open '" + printable(address) + "': " + why);
    // The raw address can go into the log here because addressRefusal has already turned away
    // control characters; the failure message above needs printable() since its address may hold
    // them.
    log("device: opening " + std::string(address));
    return opener_(std::string(address));
  }

  void setOpener(AddressOpener opener) override {
    // An empty function restores xdg-open, so opener_ can be called without a test.
    opener_ = opener ? std::move(opener) : AddressOpener(&openWithXdgOpen);
  }

  void setStoreScheme(std::string scheme) override {
    // An empty scheme is accepted and switches store addresses off. A refused one leaves the
    // earlier scheme in force.
    if (!scheme.empty() && !isAcceptableStoreScheme(scheme)) {
      log("device: store scheme '" + printable(scheme) + "' refused");
      return;
    }
    storeScheme_ = std::move(scheme);
  }

  void requestQuit() override { quit_.store(true); }
  bool quitRequested() const override { return quit_.load(); }

  void setAppVersion(std::string version) override { version_ = std::move(version); }
  const std::string& appVersion() const override { return version_; }
  void setPackageId(std::string id) override { packageId_ = std::move(id); }
  const std::string& packageId() const override { return packageId_; }

  PlatformKind platform() const override { return PlatformKind::Other; }

  std::string systemDescription() const override {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
  }

  int systemMemoryMB() const override {
    // The struct keyword is needed because a function of the same name hides the type.
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // Widening before the multiplication keeps the product from overflowing where totalram is 32
    // bits. The shift by 20 then divides by 1048576: 8589934592 bytes give 8192.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int>(bytes >> 20);
  }

  bool networkReachable() const override {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
      // getifaddrs may list an interface without an address, so the pointer is tested before the
      // family is read.
      if (!i->ifa_addr) continue;
      const int family = i->ifa_addr->sa_family;
      const unsigned flags = i->ifa_flags;
      // One running IPv4 or IPv6 interface other than loopback is enough, and the loop ends there.
      // This tells of a local link, not of a host that answers.
      up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
           !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
  }

 private:
  AddressOpener opener_ = &openWithXdgOpen;
  std::string storeScheme_;
  // Atomic, so that the request and the poll may come from different threads.
  std::atomic<bool> quit_{false};
  std::string version_;
  std::string packageId_;
};

std::unique_ptr<DeviceService> makeSystemDeviceService() {
  return std::make_unique<SystemDeviceService>();
}

}  // namespace engine
