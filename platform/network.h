// Connection tests and downloads over http and https (libcurl). No other
// scheme is used, not even when a server redirects to one.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace velunar::platform {

// Whether a connection to the address's server can be made now (for https
// with its secure handshake). An address without a scheme is taken as http.
bool CheckConnection(const std::string& address);

// Receives the body piece by piece; false stops the transfer.
using DownloadSink = std::function<bool(std::span<const char>)>;

// Fetches the address, following redirects between http and https, bypassing
// caches on the way; true when the whole body arrived with a success status.
// `error` receives the reason of a failure.
bool Download(const std::string& address, const DownloadSink& sink, std::string& error);

}  // namespace velunar::platform
