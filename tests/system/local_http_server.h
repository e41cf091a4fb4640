// A small HTTP server on 127.0.0.1 for the download tests: a thread that
// answers each request from a table of canned responses and records the
// requests it saw.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velunar::testing {

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string location;  // for redirects
};

// A socket: a descriptor on POSIX, a handle of Windows Sockets on Windows.
#ifdef _WIN32
using Socket = std::uintptr_t;
inline constexpr Socket kNoSocket = ~Socket{0};
#else
using Socket = int;
inline constexpr Socket kNoSocket = -1;
#endif

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::map<std::string, HttpResponse> routes);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  // The head (request line and header lines) of every request so far.
  std::vector<std::string> Requests();

 private:
  void Serve();
  void Answer(Socket connection);

  std::map<std::string, HttpResponse> routes_;
  int port_ = 0;  // set by the listener's creation, so declared before it
  Socket listener_ = kNoSocket;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 on which nothing listens.
int ClosedPort();

}  // namespace velunar::testing
