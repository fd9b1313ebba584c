#pragma once
// The device service: what the game asks of the machine and the application around
// it. Library-free; the desktop implementation lives in engine/backends/system/.
//
// Contents
//   PlatformKind   which family of device the game runs on
//   AddressOpener  how a checked address reaches the browser or store
//   DeviceService  opening addresses, quitting, application and system facts

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

/// The device family. Desktop builds (Linux) are Other.
enum class PlatformKind { Android, IPhone, Other };

/// Hands an address that passed the safety check to the system. Fails with one line
/// naming the address and the reason when it could not; does not log. Runs on the
/// thread that called openAddress.
using AddressOpener = std::function<Result<void>(const std::string& address)>;

/// Device and application services. Main thread unless a call says otherwise.
class DeviceService {
 public:
  virtual ~DeviceService() = default;

  /// Opens `address` in the browser (http, https) or the store (the store scheme, when
  /// one is set), logging "device: opening ADDRESS". Anything else, or an address with
  /// control characters, spaces or a leading '-', is refused: fails with the line
  /// "device: refused to open 'ADDRESS': REASON" (or the opener's line), unlogged.
  virtual Result<void> openAddress(std::string_view address) = 0;
  /// Replaces the opener (tests install a recorder); an empty one restores the system's.
  virtual void setOpener(AddressOpener opener) = 0;
  /// Allows one extra scheme for store links ("market"); empty allows none. Schemes
  /// that could run or read local things (file, javascript, data...) are refused.
  virtual void setStoreScheme(std::string scheme) = 0;

  /// Asks the main loop to end after the current frame. Any thread.
  virtual void requestQuit() = 0;
  /// True once requestQuit was called. Any thread.
  virtual bool quitRequested() const = 0;

  /// The application's version ("1.4.2"), set by the application from build settings.
  virtual void setAppVersion(std::string version) = 0;
  virtual const std::string& appVersion() const = 0;
  /// The application's package identifier ("com.maker.game"), set likewise.
  virtual void setPackageId(std::string id) = 0;
  virtual const std::string& packageId() const = 0;

  /// The device family.
  virtual PlatformKind platform() const = 0;
  /// The operating system in one line: "Linux 6.1.0-18-amd64 #1 SMP ... x86_64".
  virtual std::string systemDescription() const = 0;
  /// Physical memory of the machine, MiB (0 when unknown).
  virtual int systemMemoryMB() const = 0;
  /// True when some network interface other than loopback is up. A cheap hint, not a
  /// promise that a server answers: probe with a web request for that.
  virtual bool networkReachable() const = 0;
};

}  // namespace engine
