#include "VxFtpCheck.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <curl/curl.h>
#include <mutex>

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The host goes into a URL: anything but an address or a plain host name could change
// what the URL means (user info, path, another port).
QString UrlHost(const QString &host) {
  QHostAddress addr;
  if (addr.setAddress(host)) {
    if (addr.protocol() == QAbstractSocket::IPv6Protocol) return '[' + addr.toString() + ']';
    return addr.toString();
  }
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

  InitCurlOnce();
  CURL *curl = curl_easy_init();
  if (!curl) {
    result.reason = QStringLiteral("FTP client could not be started");
    return result;
  }
  const QByteArray url = QStringLiteral("ftp://%1:%2/").arg(urlHost).arg(Port).toUtf8();
  const QByteArray user = UserName.toUtf8();
  const QByteArray pass = Password.toUtf8();
  char errbuf[CURL_ERROR_SIZE] = {0};
  const long timeout = TimeoutMs > 0 ? TimeoutMs : 1;
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
  // Connect-only still runs the FTP greeting, USER and PASS: exactly the login check.
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);

  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_cleanup(curl);  // closes the control connection (QUIT when it is still usable)

  if (rc == CURLE_OK) {
    result.outcome = VxFtpCheckResult::LoggedIn;
    return result;
  }
  result.outcome = rc == CURLE_LOGIN_DENIED ? VxFtpCheckResult::LoginRefused : VxFtpCheckResult::Failed;
  result.reason = QString::fromUtf8(errbuf[0] ? errbuf : curl_easy_strerror(rc)).trimmed();
  // The client's texts never quote the password, but a server reply could.
  if (!Password.isEmpty()) result.reason.replace(Password, QStringLiteral("***"));
  return result;
}
