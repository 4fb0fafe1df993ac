#pragma once
// File transfers the device starts: TFTP get and put, FTP get, through libcurl, to allowed peers only.
#include <string>
#include "SimOptions.h"

class SimTransfer {
public:
  explicit SimTransfer(const SimOptions &options);
  ~SimTransfer();
  SimTransfer(const SimTransfer &) = delete;
  SimTransfer &operator=(const SimTransfer &) = delete;

  // Loopback (127.0.0.0/8) or a peer named by --allow-peer; names are never resolved.
  bool Allowed(const std::string &host) const;
  bool TftpGet(const std::string &host, const std::string &file, std::string &data, std::string &error);
  bool TftpPut(const std::string &host, const std::string &file, const std::string &data, std::string &error);
  bool FtpGet(const std::string &host, const std::string &user, const std::string &password, const std::string &file,
              std::string &data, std::string &error);

private:
  // The URL of `file` on an allowed peer; false with the reason when the peer is not allowed.
  bool PeerUrl(const char *scheme, const std::string &host, int port, const std::string &file, std::string &url,
               std::string &error) const;
  bool Run(const std::string &url, const std::string *upload, std::string *download, const std::string &user,
           const std::string &password, std::string &error);
  const SimOptions &Options_;
};
