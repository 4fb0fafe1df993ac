/*
 * Runs the device's file transfers through libcurl, one easy handle per transfer. TftpGet, TftpPut
 * and FtpGet each get a URL from PeerUrl, which refuses hosts that Allowed rejects and escapes the
 * file path, and then hand it to Run. Run sets up the handle and either fills a download string
 * through Write or feeds an upload string through Read. The constructor and destructor pair
 * curl_global_init with curl_global_cleanup, so transfers belong inside a SimTransfer's lifetime.
 */
#include "SimTransfer.h"
#include <arpa/inet.h>
#include <curl/curl.h>
#include <cstring>

namespace {

constexpr size_t kMaxFile = 64 * 1024 * 1024;  // larger than any image the unit could hold

// Read cursor over the upload string: pos counts the octets already handed to libcurl. The string
// is not owned and must outlive the transfer.
struct Upload {
  const std::string *data;
  size_t pos = 0;
};

size_t Write(char *p, size_t size, size_t n, void *user) {
  auto *out = static_cast<std::string *>(user);
  // The check comes before the append, so a download never grows past kMaxFile. Returning fewer
  // octets than offered makes libcurl stop with a write error, which Run reports.
  if (out->size() + size * n > kMaxFile) return 0;  // aborts the transfer
  out->append(p, size * n);
  return size * n;
}

size_t Read(char *p, size_t size, size_t n, void *user) {
  auto *u = static_cast<Upload *>(user);
  // Hands out at most what is left, and 0 once pos reaches the end, which ends the upload. For
  // example, 10 octets read into a 4-octet buffer go out as 4, 4, 2 and then 0.
  size_t len = std::min(size * n, u->data->size() - u->pos);
  std::memcpy(p, u->data->data() + u->pos, len);
  u->pos += len;
  return len;
}

// Escapes each '/'-separated segment on its own and rejoins the segments with '/', so separators
// stay separators while spaces and other characters are percent-encoded. For example, "img dir/a
// b.bin" becomes "img%20dir/a%20b.bin".
std::string EscapePath(CURL *curl, const std::string &file) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t slash = file.find('/', start);
    std::string part = file.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    char *e = curl_easy_escape(curl, part.c_str(), int(part.size()));
    out += e ? e : "";
    curl_free(e);
    if (slash == std::string::npos) break;
    out += "/";
    start = slash + 1;
  }
  return out;
}

}  // namespace

SimTransfer::SimTransfer(const SimOptions &options) : Options_(options) { curl_global_init(CURL_GLOBAL_DEFAULT); }

SimTransfer::~SimTransfer() { curl_global_cleanup(); }

// Only exact text matches pass: a listed peer, the literal "localhost", or a dotted IPv4 text
// whose first octet is 127. inet_pton takes only four decimal parts, so any other host name is
// refused.
bool SimTransfer::Allowed(const std::string &host) const {
  for (const auto &p : Options_.AllowedPeers)
    if (p == host) return true;
  if (host == "localhost") return true;
  in_addr a{};
  if (inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

// Uses upload when it is non-null and download otherwise. On failure, error holds libcurl's
// detailed message if the error buffer was filled, and the generic text for the code if not.
bool SimTransfer::Run(const std::string &url, const std::string *upload, std::string *download, const std::string &user,
                      const std::string &password, std::string &error) {
  CURL *curl = curl_easy_init();
  if (!curl) {
    error = "cannot start a transfer";
    return false;
  }
  // Starts empty so that an empty buffer after a failure can be told apart from a filled one. It
  // must stay alive until curl_easy_perform returns.
  char message[CURL_ERROR_SIZE] = "";
  Upload up{upload};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  // Stops libcurl from using signals for its time-outs in a process that installs its own signal
  // handlers.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "tftp,ftp");
  // Ignores any proxy named in the environment, so every transfer goes straight to the peer.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // Plain RFC 1350 requests, as the unit sends them: no block-size or transfer-size options.
  curl_easy_setopt(curl, CURLOPT_TFTP_NO_OPTIONS, 1L);
  // The TFTP calls pass an empty user, so they set no login.
  if (!user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  }
  if (upload) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, Read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload->size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, download);
  }
  CURLcode rc = curl_easy_perform(curl);
  // The error buffer is a local array and not part of the handle, so it stays readable after
  // cleanup.
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) error = *message ? message : curl_easy_strerror(rc);
  return rc == CURLE_OK;
}

bool SimTransfer::PeerUrl(const char *scheme, const std::string &host, int port, const std::string &file,
                          std::string &url, std::string &error) const {
  if (!Allowed(host)) {
    error = "peer " + host + " is not allowed (loopback or --allow-peer only)";
    return false;
  }
  CURL *c = curl_easy_init();
  url = std::string(scheme) + "://" + host + ":" + std::to_string(port) + "/" + EscapePath(c, file);
  curl_easy_cleanup(c);
  return true;
}

bool SimTransfer::TftpGet(const std::string &host, const std::string &file, std::string &data, std::string &error) {
  std::string url;
  if (!PeerUrl("tftp", host, Options_.TftpPort, file, url, error)) return false;
  // Cleared first, so Write's size cap counts only this download.
  data.clear();
  return Run(url, nullptr, &data, "", "", error);
}

bool SimTransfer::TftpPut(const std::string &host, const std::string &file, const std::string &data, std::string &error) {
  std::string url;
  if (!PeerUrl("tftp", host, Options_.TftpPort, file, url, error)) return false;
  return Run(url, &data, nullptr, "", "", error);
}

bool SimTransfer::FtpGet(const std::string &host, const std::string &user, const std::string &password,
                         const std::string &file, std::string &data, std::string &error) {
  std::string url;
  if (!PeerUrl("ftp", host, Options_.FtpPort, file, url, error)) return false;
  data.clear();
  // FTP needs a login, so an empty user becomes "anonymous" with the given password.
  return Run(url, nullptr, &data, user.empty() ? "anonymous" : user, password, error);
}
