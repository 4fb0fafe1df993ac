#include "VxFtpCheck.h"

#include <QLibrary>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <curl/curl.h>

namespace {

// libcurl and the dozen libraries it pulls in are loaded on the first check, not at start-up:
// only the firmware page's FTP branch needs them, and linking them costs every start ~5 ms.
struct CurlApi {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  bool loaded = false;
};

const CurlApi &Curl() {
  static const CurlApi api = [] {
    CurlApi a;
    QLibrary lib(QStringLiteral("curl"), 4);
    lib.setLoadHints(QLibrary::PreventUnloadHint);
    if (!lib.load()) return a;
    a.global_init = reinterpret_cast<decltype(a.global_init)>(lib.resolve("curl_global_init"));
    a.easy_init = reinterpret_cast<decltype(a.easy_init)>(lib.resolve("curl_easy_init"));
    a.easy_setopt = reinterpret_cast<decltype(a.easy_setopt)>(lib.resolve("curl_easy_setopt"));
    a.easy_perform = reinterpret_cast<decltype(a.easy_perform)>(lib.resolve("curl_easy_perform"));
    a.easy_cleanup = reinterpret_cast<decltype(a.easy_cleanup)>(lib.resolve("curl_easy_cleanup"));
    a.easy_strerror = reinterpret_cast<decltype(a.easy_strerror)>(lib.resolve("curl_easy_strerror"));
    a.loaded = a.global_init && a.easy_init && a.easy_setopt && a.easy_perform && a.easy_cleanup && a.easy_strerror &&
               a.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return a;
  }();
  return api;
}

// The host goes into a URL: anything but an address or a plain host name could change
// what the URL means (user info, path, another port).
QString UrlHost(const QString &host) {
  const QByteArray text = host.toLatin1();
  unsigned char address[16];
  char shown[INET6_ADDRSTRLEN] = {};
  if (text.size() < 64 && inet_pton(AF_INET, text.constData(), address) == 1)
    return QString::fromLatin1(inet_ntop(AF_INET, address, shown, sizeof shown));
  if (text.size() < 64 && inet_pton(AF_INET6, text.constData(), address) == 1)
    return '[' + QString::fromLatin1(inet_ntop(AF_INET6, address, shown, sizeof shown)) + ']';
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                                                      "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\.?$"));
  if (host.size() <= 253 && name.match(host).hasMatch()) return host;
  return {};
}

bool HasLineBreakOrNul(const QString &s) {
  return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

}  // namespace

VxFtpCheckResult VxFtpCheck::Check() const {
  VxFtpCheckResult result;
  const QString urlHost = UrlHost(Host.trimmed());
  if (urlHost.isEmpty()) {
    result.reason = QStringLiteral("Invalid FTP server address");
    return result;
  }
  // A line break would end the USER or PASS command early and start another one.
  if (HasLineBreakOrNul(UserName) || HasLineBreakOrNul(Password)) {
    result.outcome = VxFtpCheckResult::LoginRefused;
    result.reason = QStringLiteral("User name or password holds a line break");
    return result;
  }

  const CurlApi &api = Curl();
  if (!api.loaded) {
    result.reason = QStringLiteral("FTP client library (libcurl 4) could not be loaded");
    return result;
  }
  CURL *curl = api.easy_init();
  if (!curl) {
    result.reason = QStringLiteral("FTP client could not be started");
    return result;
  }
  const QByteArray url = QStringLiteral("ftp://%1:%2/").arg(urlHost).arg(Port).toUtf8();
  const QByteArray user = UserName.toUtf8();
  const QByteArray pass = Password.toUtf8();
  char errbuf[CURL_ERROR_SIZE] = {0};
  const long timeout = TimeoutMs > 0 ? TimeoutMs : 1;
  api.easy_setopt(curl, CURLOPT_URL, url.constData());
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  api.easy_setopt(curl, CURLOPT_USERNAME, user.constData());
  api.easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
  // Connect-only still runs the FTP greeting, USER and PASS: exactly the login check.
  api.easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(curl, CURLOPT_NOPROXY, "*");
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

  const CURLcode rc = api.easy_perform(curl);
  api.easy_cleanup(curl);  // closes the control connection (QUIT when it is still usable)

  if (rc == CURLE_OK) {
    result.outcome = VxFtpCheckResult::LoggedIn;
    return result;
  }
  result.outcome = rc == CURLE_LOGIN_DENIED ? VxFtpCheckResult::LoginRefused : VxFtpCheckResult::Failed;
  result.reason = QString::fromUtf8(errbuf[0] ? errbuf : api.easy_strerror(rc)).trimmed();
  // The client's texts never quote the password, but a server reply could.
  if (!Password.isEmpty()) result.reason.replace(Password, QStringLiteral("***"));
  return result;
}
