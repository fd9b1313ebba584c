/*
 * Runs an HTTP server on its own thread for the lifetime of one object. The constructor registers
 * the routes, binds a port picked by the system and returns once the accept loop is running, so
 * `url()` can be used straight away. Handlers run on the library's threads and share only two
 * atomics with the test: `stopping_`, which ends the waits early, and `hugeSent_`, which records
 * the progress of one large body. The destructor raises the flag, stops the server and joins the
 * thread, in that order.
 */
#pragma once
// A cpp-httplib server on 127.0.0.1 with the answers the web tests need: plain text,
// error statuses, slow and endless replies, redirect traps and a huge chunked body.
// Handlers that wait check `stopping_` so that shutting the server down is quick.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace fdtest {

class LoopbackServer {
 public:
  // 100 * 2^20 = 104857600 bytes, which is exactly 1600 chunks of 64 KiB.
  static constexpr std::size_t kHugeBytes = 100u << 20;

  /// A fixed file the server also serves.
  struct Asset {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::string type;
  };

  /// Starts serving at once; `assets` are added before the first request can arrive.
  explicit LoopbackServer(std::vector<Asset> assets = {}) {
    addRoutes();
    for (auto& a : assets) serve(std::move(a));
    // Binding is separate from listening so that the port is known here, before the thread starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs: wait for it, or a quick test's
    // destructor would join a server that never stops.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // Set before the join: the listening thread finishes only after its running handlers do, and
    // `/slow` could otherwise hold it for five seconds.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  /// "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  /// How far the server got with the 100 MB body of /huge, bytes.
  std::size_t hugeSent() const { return hugeSent_; }

 private:
  void serve(Asset a) {
    // The lambda keeps its own copy of the asset, so the bytes live as long as the route. Passing
    // pointer and size lets the content hold zero bytes.
    server_.Get(a.path, [a](const httplib::Request&, httplib::Response& res) {
      res.set_content(reinterpret_cast<const char*>(a.bytes.data()), a.bytes.size(),
                      a.type.c_str());
    });
  }

  // Sleeps in 5 ms slices instead of once for `total`, so a raised `stopping_` is noticed within
  // about one slice. The steady clock keeps the wait immune to changes of the system time.
  void pause(std::chrono::milliseconds total) const {
    const auto end = std::chrono::steady_clock::now() + total;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void addRoutes() {
    using httplib::Request;
    using httplib::Response;
    server_.Get("/text", [](const Request& req, Response& res) {
      // The `n` parameter is appended, so `/text?n=7` answers "hello from loopback7" and parallel
      // requests can be told apart.
      res.set_content("hello from loopback" + req.get_param_value("n"), "text/plain");
    });
    server_.Get("/missing", [](const Request&, Response& res) {
      res.status = 404;
      res.set_content("<html><body>not here</body></html>", "text/html");
    });
    server_.Get("/fail", [](const Request&, Response& res) { res.status = 500; });
    server_.Get("/slow", [this](const Request&, Response& res) {
      pause(std::chrono::seconds(5));
      res.set_content("late", "text/plain");
    });
    server_.Get("/redirect-once", [](const Request&, Response& res) { res.set_redirect("/text"); });
    // Redirects to itself, so only the client's own redirect limit ends the chain.
    server_.Get("/redirect-loop",
                [](const Request&, Response& res) { res.set_redirect("/redirect-loop"); });
    server_.Get("/redirect-file",
                [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
    server_.Get("/huge", [this](const Request&, Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](std::size_t offset, httplib::DataSink& sink) {
                                         static const std::string chunk(64 * 1024, 'x');
                                         // `offset` counts the body bytes already sent; at the
                                         // limit `done()` writes the closing chunk.
                                         if (offset >= kHugeBytes) {
                                           sink.done();
                                           return true;
                                         }
                                         // Stored before the write, so the count includes the
                                         // chunk being offered even if the client has gone: the
                                         // first call stores 65536.
                                         hugeSent_ = offset + chunk.size();
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    server_.Get("/announced-huge", [](const Request&, Response& res) {
      // Unlike `/huge`, the size is given up front and goes out as Content-Length, so a client can
      // refuse before reading the body.
      res.set_content_provider(kHugeBytes, "application/octet-stream",
                               [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                 static const std::string chunk(64 * 1024, 'y');
                                 // `length` is what remains of the announced size; the minimum
                                 // keeps a write from passing it.
                                 return sink.write(chunk.data(), std::min(length, chunk.size()));
                               });
    });
    server_.Get("/endless", [this](const Request&, Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        pause(std::chrono::milliseconds(20));
        // Returning false makes the library drop the connection, which is how this body ends at
        // shutdown.
        return !stopping_ && sink.write("z", 1);
      });
    });
    server_.Get("/chunked", [](const Request&, Response& res) {
      res.set_chunked_content_provider("text/plain",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         static const std::string chunk(16 * 1024, 'c');
                                         // Eight chunks of 16 KiB make 131072 bytes, the same size
                                         // as `/sized` but without a Content-Length.
                                         if (offset >= 8 * chunk.size()) {
                                           sink.done();
                                           return true;
                                         }
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    server_.Get("/sized", [](const Request&, Response& res) {
      res.set_content(std::string(128 * 1024, 's'), "text/plain");
    });
    server_.Get("/header", [](const Request& req, Response& res) {
      res.set_content(req.get_header_value("X-Probe"), "text/plain");
    });
    server_.Post("/echo", [](const Request& req, Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
  }

  std::atomic<std::size_t> hugeSent_{0};
  httplib::Server server_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace fdtest
