/*
 * Implements the loopback test server. Construction binds a listening socket on a port chosen by
 * the system and starts a thread that polls it, accepts one connection at a time, reads the
 * request head, records it under the mutex and replies from the route table. The destructor sets
 * stop_, which the polling loop sees within its 20 ms timeout, and joins the thread before it
 * closes the listener. On Windows, small shims map close and poll to their Windows Sockets calls
 * so that the rest of the code is shared.
 */
#include "tests/system/local_http_server.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <stdexcept>

namespace velunar::testing {
namespace {

#ifdef _WIN32
using socklen_t = int;
void close(Socket socket) {
  closesocket(socket);
}
int poll(pollfd* sockets, unsigned long count, int milliseconds) {
  return WSAPoll(sockets, count, milliseconds);
}
// Windows Sockets start once per program.
const bool kSocketsStarted = [] {
  WSADATA data{};
  return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}();
#endif

// Binding to port 0 lets the system pick a free port, and getsockname then reads back the port it
// chose. If any of the three steps fails, the socket is closed before the throw.
Socket Listen(int& port) {
  const Socket fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd == kNoSocket) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  // The port arrives in network byte order, so it is converted before being stored.
  port = ntohs(address.sin_port);
  return fd;
}

// Gives the text of the status line only; status codes without a case get a generic word.
std::string Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

// port_ is declared before listener_, so it exists when Listen writes to it. thread_ is declared
// last, so Serve starts only after the routes and the listener are ready.
LocalHttpServer::LocalHttpServer(std::map<std::string, HttpResponse> routes)
    : routes_(std::move(routes)), listener_(Listen(port_)), thread_([this] { Serve(); }) {}

LocalHttpServer::~LocalHttpServer() {
  // The listener is closed only after the thread that polls it has ended.
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::Requests() {
  // A copy is taken under the lock because the server thread appends to requests_ concurrently.
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd wait{listener_, POLLIN, 0};
    // The 20 ms timeout bounds how long the destructor waits for the loop to notice stop_.
    if (poll(&wait, 1, 20) <= 0) continue;
    const Socket connection = accept(listener_, nullptr, nullptr);
    if (connection == kNoSocket) continue;
    Answer(connection);
    close(connection);
  }
}

void LocalHttpServer::Answer(Socket connection) {
  std::string head;
  char buffer[1024];
  // Reads until the blank line that ends the head; any request body is not read. Each wait lasts
  // at most 2 s, and a silent or closed connection gets no reply.
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd wait{connection, POLLIN, 0};
    if (poll(&wait, 1, 2000) <= 0) return;
    const auto got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;  // a connection test closes without a request
    head.append(buffer, static_cast<std::size_t>(got));
  }
  // Drops the terminator and anything after it, so only the request line and header lines are
  // recorded.
  head.resize(head.find("\r\n\r\n"));
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(head);
  }
  // The path is the text between the first two spaces: "GET /file.txt HTTP/1.1" gives "/file.txt".
  // The lookup is exact, so upper and lower case are different paths.
  const std::size_t start = head.find(' ') + 1;
  const std::string path = head.substr(start, head.find(' ', start) - start);
  const auto found = routes_.find(path);
  const HttpResponse response =
      found == routes_.end() ? HttpResponse{404, "missing", ""} : found->second;
  std::string reply =
      "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
      "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
  if (!response.location.empty()) reply += "Location: " + response.location + "\r\n";
  reply += "\r\n" + response.body;
  // send may write only part of the reply, so the loop continues from where the last call stopped.
  for (std::size_t sent = 0; sent < reply.size();) {
#ifdef _WIN32
    const int put = send(connection, reply.data() + sent, static_cast<int>(reply.size() - sent), 0);
#else
    // MSG_NOSIGNAL keeps a peer that has closed the connection from raising SIGPIPE in the test
    // program.
    const ssize_t put = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
#endif
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

// The port was free when Listen bound it and is released right away, so connections to it are
// refused unless something else takes it.
int ClosedPort() {
  int port = 0;
  const Socket fd = Listen(port);
  close(fd);  // the port is free again, and nothing listens on it
  return port;
}

}  // namespace velunar::testing
