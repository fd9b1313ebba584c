#pragma once
// The service locator: one pointer per service, nothing more. The application
// (or a test) creates the backends and installs them here before running a scene;
// game code and runtime components reach a service only through this table.
// A pointer may be null where a build or a test has no such service; callers of an
// optional service test it, callers of a required one assert with a message.

namespace engine {

class SettingsStore;
class PhysicsService;
class NavigationService;
class RenderService;
class AudioService;
class InputService;
class WebService;
class XmlService;
class DeviceService;
class AnalyticsService;
class AdsService;
class WindowService;

struct Services {
  SettingsStore* settings = nullptr;
  PhysicsService* physics = nullptr;
  NavigationService* navigation = nullptr;
  RenderService* render = nullptr;
  AudioService* audio = nullptr;
  InputService* input = nullptr;
  WebService* web = nullptr;
  XmlService* xml = nullptr;
  DeviceService* device = nullptr;
  AnalyticsService* analytics = nullptr;
  AdsService* ads = nullptr;
  /// The game window; null in headless runs.
  WindowService* window = nullptr;
};

/// The process-wide table. Main thread only.
Services& services();

}  // namespace engine
