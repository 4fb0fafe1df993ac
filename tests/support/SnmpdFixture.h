// A real net-snmp agent (/usr/sbin/snmpd) on a free loopback UDP port, with its own
// configuration, persistent folder and log, for tests that need an honest SNMP peer.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

class SnmpdFixture {
 public:
  static constexpr const char *kReadCommunity = "salven";
  static constexpr const char *kWriteCommunity = "tormund";
  static constexpr const char *kAuthPass = "authpass123";
  static constexpr const char *kPrivPass = "privpass123";
  // SNMPv3 users, all with read-write access at their own security level.
  static constexpr const char *kUserMd5Des = "md5des";              // authPriv, MD5 / DES
  static constexpr const char *kUserShaAes = "shaaes";              // authPriv, SHA / AES-128
  static constexpr const char *kUserSha256Aes256 = "sha256aes256";  // authPriv, SHA-256 / AES-256
  static constexpr const char *kUserNoAuth = "noauth";              // noAuthNoPriv
  static constexpr const char *kUserAuthOnly = "authonly";          // authNoPriv, SHA
  static constexpr const char *kUserSha224Aes192 = "sha224aes192";  // authPriv, SHA-224 / AES-192
  static constexpr const char *kUserSha384Aes = "sha384aes";        // authPriv, SHA-384 / AES-128
  static constexpr const char *kUserSha512Aes256 = "sha512aes256";  // authPriv, SHA-512 / AES-256
  // Writable scalars: left out of the configuration so that the agent accepts sets of them.
  static constexpr const char *kSysContactOid = "1.3.6.1.2.1.1.4.0";
  static constexpr const char *kSysLocationOid = "1.3.6.1.2.1.1.6.0";
  static constexpr const char *kSysDescrOid = "1.3.6.1.2.1.1.1.0";

  SnmpdFixture();
  ~SnmpdFixture();
  SnmpdFixture(const SnmpdFixture &) = delete;
  SnmpdFixture &operator=(const SnmpdFixture &) = delete;

  // Starts the agent and waits until it answers a v2c get; on failure says why (with the
  // agent's log) in *error.
  bool Start(QString *error);
  // SIGTERM, then SIGKILL if the agent has not gone after 3 s.
  void Stop();
  // Lines added to the agent's configuration from the next start on (engineID, override, ...).
  void SetExtraConfig(const QByteArray &lines) { extra_ = lines; }
  // Stops the agent and starts it again on the same port, as a unit restarted at its address. With
  // `forgetState` its persistent state goes first (engine identifier, boots, users): a unit reset
  // or swapped.
  bool Restart(QString *error, bool forgetState = false);
  bool IsRunning() const;

  uint16_t Port() const { return port_; }
  QString Address() const { return "127.0.0.1"; }
  QString Target() const;  // "127.0.0.1:PORT", as the command-line tools take it
  QString LogText() const;

  // Runs a net-snmp tool (args[0], e.g. "snmpget") and returns its output, stdout then stderr.
  QString RunSnmpCommand(const QStringList &args, int *exitCode = nullptr) const;

 private:
   bool StartOnce(QString *error, bool *portTaken, uint16_t port = 0);
   bool WriteConfig(QString *error) const;
   bool WaitUntilAnswering(QString *error);

   QTemporaryDir dir_;
   std::unique_ptr<QProcess> proc_;
   uint16_t port_ = 0;
   QByteArray extra_;
};
