// Connection tests and downloads over http and https. No other scheme is
// used, not even when a server redirects to one. Abstract like the other
// services; the real one is NativeDownloads() (downloads_curl.cpp on POSIX,
// through libcurl; downloads_winhttp.cpp on Windows, through WinHTTP).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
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
  // Fetches the address, following redirects from http to http or https and
  // from https to https (never from https back to plain http, which would
  // hand a secure download to anyone on the way), bypassing caches on the
  // way. The body's size has no limit here: the sink decides (false stops). No error when the whole
  // body arrived with a success status; else the reason: a system error where the system gave one
  // (std::errc::timed_out for a stalled transfer), or platform::Error (errors.h): kAddressUnusable,
  // kConnectionFailed, kServerRefused (a failure status), kTransferStopped (the sink said stop),
  // kTransferFailed.
  virtual std::error_code Download(const std::string& address, const DownloadSink& sink) = 0;
};

// The schemes that a redirect may lead to in a download of `address`, as
// libcurl's comma-separated list: "https" for an https address (its answer
// stays secure), "http,https" for any other.
inline std::string RedirectSchemes(std::string_view address) {
  constexpr std::string_view kSecure = "https://";
  if (address.size() < kSecure.size()) return "http,https";
  for (std::size_t i = 0; i < kSecure.size(); ++i) {
    const char c = address[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kSecure[i]) {
      return "http,https";
    }
  }
  return "https";
}

Downloads& NativeDownloads();

}  // namespace velunar::platform
