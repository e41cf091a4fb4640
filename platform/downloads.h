// Connection tests and downloads over http and https. No other scheme is
// used, not even when a server redirects to one. Abstract like the other
// services; the real one is NativeDownloads() (downloads_curl.cpp on POSIX,
// through libcurl; downloads_winhttp.cpp on Windows, through WinHTTP).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <system_error>

namespace velunar::platform {

// Receives the body piece by piece; false stops the transfer.
using DownloadSink = std::function<bool(std::span<const char>)>;

class Downloads {
 public:
  virtual ~Downloads() = default;
  // Whether a connection to the address's server can be made now (for https
  // with its secure handshake). An address without a scheme is taken as http.
  virtual bool CheckConnection(const std::string& address) = 0;
  // Fetches the address, following redirects between http and https,
  // bypassing caches on the way. No error when the whole body arrived with a
  // success status; else the reason: a system error where the system gave
  // one (std::errc::timed_out for a stalled transfer), or platform::Error
  // (errors.h): kAddressUnusable, kConnectionFailed, kServerRefused (a
  // failure status), kTransferStopped (the sink said stop), kTransferFailed.
  virtual std::error_code Download(const std::string& address, const DownloadSink& sink) = 0;
};

Downloads& NativeDownloads();

}  // namespace velunar::platform
