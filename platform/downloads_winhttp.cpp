// Connection tests and downloads through the system's own HTTP service
// (WinHTTP), which keeps no cache of its own: redirects are followed between
// http and https (at most ten), caches on the way are asked for a fresh copy,
// and a transfer that moves nothing for a minute is given up.
#include <windows.h>

#include <winhttp.h>

#include <memory>
#include <string>

#include "platform/downloads.h"
#include "platform/errors.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

constexpr int kConnectMilliseconds = 30'000;
constexpr int kStallMilliseconds = 60'000;
constexpr DWORD kMaxRedirects = 10;
constexpr DWORD kFirstFailureStatus = 400;

struct HandleCloser {
  void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The reason of a failed call: the system's where there is one, else ours.
std::error_code Reason(DWORD error) {
  switch (error) {
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
    case ERROR_WINHTTP_INVALID_URL:
      return Error::kAddressUnusable;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return Error::kConnectionFailed;
    case ERROR_WINHTTP_REDIRECT_FAILED:
      return Error::kServerRefused;
    case ERROR_WINHTTP_TIMEOUT:
      return std::make_error_code(std::errc::timed_out);
    case ERROR_NOT_ENOUGH_MEMORY:
      return std::make_error_code(std::errc::not_enough_memory);
    default:
      return Error::kTransferFailed;
  }
}

// A request sent to the address's server: the handles that hold it open.
struct Request {
  Handle session;
  Handle connection;
  Handle request;
};

// Opens and sends a request of `verb`; an address without a scheme is taken
// as http. Only http and https are ever used.
std::error_code Send(const std::string& address, const wchar_t* verb, Request& out) {
  std::wstring url = WideFromUtf8(address);
  if (url.find(L"://") == std::wstring::npos) url.insert(0, L"http://");
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
      parts.dwHostNameLength == 0) {
    return Error::kAddressUnusable;
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  out.session.reset(WinHttpOpen(L"Velunar", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!out.session) return Reason(GetLastError());
  WinHttpSetTimeouts(out.session.get(), 0, kConnectMilliseconds, kStallMilliseconds,
                     kStallMilliseconds);
  // Redirects are followed between http and https, but never from https back
  // to plain http: such an answer comes back as the redirect itself, a refusal.
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  WinHttpSetOption(out.session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
  DWORD redirects = kMaxRedirects;
  WinHttpSetOption(out.session.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                   sizeof redirects);
  out.connection.reset(WinHttpConnect(out.session.get(), host.c_str(), parts.nPort, 0));
  if (!out.connection) return Reason(GetLastError());
  const DWORD flags =
      (parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_REFRESH;
  out.request.reset(WinHttpOpenRequest(out.connection.get(), verb, path.c_str(), nullptr,
                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
  if (!out.request) return Reason(GetLastError());
  const wchar_t* headers = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
  if (!WinHttpSendRequest(out.request.get(), headers, static_cast<DWORD>(-1),
                          WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
    return Reason(GetLastError());
  }
  return {};
}

class WinHttpDownloads final : public Downloads {
 public:
  bool CheckConnection(const std::string& address) override {
    // A sent request means that the connection (and for https the secure
    // handshake) was made.
    Request request;
    return !Send(address, L"HEAD", request);
  }

  std::error_code Download(const std::string& address, const DownloadSink& sink) override {
    Request request;
    if (const std::error_code ec = Send(address, L"GET", request)) return ec;
    HINTERNET handle = request.request.get();
    if (!WinHttpReceiveResponse(handle, nullptr)) return Reason(GetLastError());
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX)) {
      return Reason(GetLastError());
    }
    if (status >= kFirstFailureStatus) return Error::kServerRefused;
    std::string buffer(64 * 1024, '\0');
    while (true) {
      DWORD read = 0;
      if (!WinHttpReadData(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
        return Reason(GetLastError());
      }
      if (read == 0) return {};
      if (!sink(std::span<const char>(buffer.data(), read))) return Error::kTransferStopped;
    }
  }
};

}  // namespace

Downloads& NativeDownloads() {
  static WinHttpDownloads downloads;
  return downloads;
}

}  // namespace velunar::platform
