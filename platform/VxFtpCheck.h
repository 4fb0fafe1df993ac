#pragma once
// FTP login check: connect, log in with the given user name and password, disconnect.
// Nothing is transferred. Blocks the calling thread for at most TimeoutMs.
#include <QString>

struct VxFtpCheckResult {
  enum Outcome {
    LoggedIn,      // the server accepted the user name and password
    LoginRefused,  // the server answered but refused them (or they cannot be sent as given)
    Failed,        // no usable FTP session: not reachable, refused, silent, broken replies
  };
  Outcome outcome = Failed;
  QString reason;  // empty when logged in; never holds the password

  bool LoggedInOk() const { return outcome == LoggedIn; }
};

class VxFtpCheck {
public:
  QString Host;           // name or address
  quint16 Port = 21;
  QString UserName;
  QString Password;
  int TimeoutMs = 10000;  // the whole exchange, connection included

  VxFtpCheckResult Check() const;
};
