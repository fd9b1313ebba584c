#pragma once
// A cpp-httplib server on 127.0.0.1 for the promo tests: feeds and pictures the test
// sets at run time, a thumbnail held back until the test lets it go, and the hostile
// answers (a 100 MB body, an endless slow body, an endless fast body, an answer that
// never starts, a slow finite body, redirect traps). Every request is
// counted by path, so a test can tell that nothing was fetched again.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fdtest {

class PromoServer {
 public:
  PromoServer() {
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      ++hits_[req.path];
      return httplib::Server::HandlerResponse::Unhandled;
    });
    addTraps();
    server_.Get("/held.png", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_ && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      reply("/held.png", res);
    });
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      reply(req.path, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the accept loop runs: wait for it.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromoServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  /// "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// Serves `body` at `path` from now on (status 200 unless given).
  void set(const std::string& path, std::string body, std::string type, int status = 200) {
    std::lock_guard lock(mutex_);
    replies_[path] = Reply{status, std::move(body), std::move(type)};
  }
  /// How many requests for `path` arrived.
  int hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  /// Lets the answer of /held.png go (it waits until then).
  void release() { released_ = true; }

 private:
  struct Reply {
    int status;
    std::string body;
    std::string type;
  };

  void reply(const std::string& path, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    auto it = replies_.find(path);
    if (it == replies_.end()) {
      res.status = 404;
      res.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, it->second.type.c_str());
  }

  void addTraps() {
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/xml", [](std::size_t offset, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'x');
        if (offset >= (100u << 20)) {
          sink.done();
          return true;
        }
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/xml", [this](std::size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !stopping_ && sink.write("<", 1);
      });
    });
    server_.Get("/endless-fast", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("image/png", [this](std::size_t, httplib::DataSink& sink) {
        static const std::string chunk(16 * 1024, 'z');
        return !stopping_ && sink.write(chunk.data(), chunk.size());
      });
    });
    const auto stall = [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.status = 503;
    };
    server_.Get(R"(/stall.*)", stall);
    server_.Post("/stall", stall);
    // A collector that takes every post.
    server_.Post("/collect", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "text/xml",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                 const char c = offset == 0 ? '<' : 'g';
                                 return !stopping_ && sink.write(&c, 1);
                               });
    });
    server_.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/redirect-loop");
    });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
  }

  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> released_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> hits_;
};

}  // namespace fdtest
