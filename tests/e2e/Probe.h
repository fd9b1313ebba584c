#pragma once
// A loopback server that answers the internet check ("ok" at /), so the ad network starts
// in a run of the executable that is pointed at it.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class Probe {
 public:
  Probe() {
    server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Probe() {
    server_.stop();
    thread_.join();
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};
