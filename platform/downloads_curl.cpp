/*
 * Implements the download service with libcurl easy handles. NewHandle builds a handle that may
 * use only http and https, treats a bare address as http and limits the connection phase.
 * CheckConnection then performs with that handle alone. Download adds no-cache headers, redirect
 * following, failure on error statuses and a stall limit. It passes each body piece through
 * Receive to the sink and lets BeforeRequest check every hop's scheme through a Hops value. Reason
 * maps libcurl's result to a platform::Error or std::errc code.
 */
#include <curl/curl.h>

#include <memory>
#include <string_view>

#include "platform/downloads.h"
#include "platform/errors.h"

namespace velunar::platform {
namespace {

// Used for CURLOPT_CONNECTTIMEOUT, so it bounds only the making of the connection; the body's
// transfer is bounded by kStallSeconds instead.
constexpr long kConnectSeconds = 30;
// A transfer that moves less than one byte a second for a minute is given up.
constexpr long kStallSeconds = 60;
// One more redirect than this makes libcurl fail with CURLE_TOO_MANY_REDIRECTS, which Reason
// reports as kServerRefused.
constexpr long kMaxRedirects = 10;

// Each hop of a redirected download, before its request is sent: once a hop
// was secure, a later plain http hop is refused, whatever the first address
// was (http -> https -> http ends at the second redirect).
struct Hops {
  // The handle whose current hop is asked for its scheme; Download sets it before the transfer
  // starts.
  CURL* curl = nullptr;
  // Once true it never goes back to false, so one secure hop anywhere in the chain forbids every
  // later plain one.
  bool secure_seen = false;
};

// Runs for each request libcurl is about to send; an abort ends the transfer with
// CURLE_ABORTED_BY_CALLBACK. For an http address the redirect list allows both schemes, so only
// this check stops http, then https, then http again.
int BeforeRequest(void* data, char* /*remote_ip*/, char* /*local_ip*/, int /*remote_port*/,
                  int /*local_port*/) {
  auto& hops = *static_cast<Hops*>(data);
  const char* scheme = nullptr;
  // A hop whose scheme cannot be read is refused rather than taken as plain or secure.
  if (curl_easy_getinfo(hops.curl, CURLINFO_SCHEME, &scheme) != CURLE_OK || scheme == nullptr) {
    return CURL_PREREQFUNC_ABORT;
  }
  const bool secure = std::string_view(scheme) == "https" || std::string_view(scheme) == "HTTPS";
  if (hops.secure_seen && !secure) return CURL_PREREQFUNC_ABORT;
  hops.secure_seen = hops.secure_seen || secure;
  return CURL_PREREQFUNC_OK;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

Curl NewHandle(const std::string& address) {
  // curl_global_init runs once, on the first handle; its result is kept, so a failed init makes
  // every later call return no handle.
  static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) return nullptr;
  Curl curl(curl_easy_init());
  if (!curl) return nullptr;
  CURL* c = curl.get();
  // A libcurl that rejects any of these scheme limits yields no handle, and Download reports that
  // as kAddressUnusable instead of downloading without the limits.
  if (curl_easy_setopt(c, CURLOPT_URL, address.c_str()) != CURLE_OK ||
      curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(address).c_str()) !=
          CURLE_OK ||
      curl_easy_setopt(c, CURLOPT_DEFAULT_PROTOCOL, "http") != CURLE_OK) {
    return nullptr;
  }
  // Keeps libcurl's timeouts from relying on signals, which would reach other threads of the
  // process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  return curl;
}

// Any count other than `bytes` makes libcurl end the transfer with CURLE_WRITE_ERROR, so a sink
// that returns false comes back as kTransferStopped.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  const auto& sink = *static_cast<const DownloadSink*>(user);
  const std::size_t bytes = size * count;
  return sink(std::span<const char>(data, bytes)) ? bytes : 0;
}

// The reason of a failed transfer: the system's where there is one, else
// ours.
std::error_code Reason(CURLcode result) {
  switch (result) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return Error::kAddressUnusable;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return Error::kConnectionFailed;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_ABORTED_BY_CALLBACK:  // a redirect from https to http
      return Error::kServerRefused;
    case CURLE_WRITE_ERROR:
      return Error::kTransferStopped;
    // Covers both the connect timeout and the stall limit set in Download.
    case CURLE_OPERATION_TIMEDOUT:
      return std::make_error_code(std::errc::timed_out);
    case CURLE_OUT_OF_MEMORY:
      return std::make_error_code(std::errc::not_enough_memory);
    default:
      return Error::kTransferFailed;
  }
}

class CurlDownloads final : public Downloads {
 public:
  bool CheckConnection(const std::string& address) override {
    Curl curl = NewHandle(address);
    if (!curl) return false;
    // Stops after the connection (and for https its handshake) is made; no request is sent, and
    // freeing the handle on return closes the connection.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    return curl_easy_perform(curl.get()) == CURLE_OK;
  }

  std::error_code Download(const std::string& address, const DownloadSink& sink) override {
    Curl curl = NewHandle(address);
    if (!curl) return Error::kAddressUnusable;
    CURL* c = curl.get();
    // The list must outlive curl_easy_perform, which it does because it is freed only on return;
    // if the first append fails, the download goes on without the no-cache headers.
    std::unique_ptr<curl_slist, ListDeleter> headers(
        curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (headers) curl_slist_append(headers.get(), "Pragma: no-cache");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A status of 400 or above makes the transfer fail with CURLE_HTTP_RETURNED_ERROR, which
    // becomes kServerRefused.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Averaging under one byte a second over kStallSeconds ends the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receive);
    // Receive only reads the sink through a const pointer, so casting away const here changes
    // nothing.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, const_cast<DownloadSink*>(&sink));
    Hops hops{c};
    // Without this hook a redirect could fall back from https to http, so failing to install it
    // ends the download before any request.
    if (curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &BeforeRequest) != CURLE_OK ||
        curl_easy_setopt(c, CURLOPT_PREREQDATA, &hops) != CURLE_OK) {
      return Error::kTransferFailed;
    }
    const CURLcode result = curl_easy_perform(c);
    return result == CURLE_OK ? std::error_code() : Reason(result);
  }
};

}  // namespace

// A single instance made on the first call; it keeps no state between calls.
Downloads& NativeDownloads() {
  static CurlDownloads downloads;
  return downloads;
}

}  // namespace velunar::platform
