#pragma once
// Reachability probe: does an IPv4 host answer ICMP echo?
//
// Sends Attempts echo requests, one after the other, each waiting up to WaitMs for its
// own reply (same source address, identifier and sequence number); the answer is the
// outcome of the last attempt. Uses an ICMP datagram socket where the system allows it
// (net.ipv4.ping_group_range), a raw socket otherwise.
#include <QList>
#include <QString>
#include <functional>

class VxReachability {
public:
  enum class SocketKind { Auto, PingSocket, RawSocket };

  int Attempts = 3;
  int WaitMs = 1000;
  SocketKind Kind = SocketKind::Auto;
  // Called before each attempt with its index (0-based), before its request is built.
  std::function<void(int attempt)> BeforeAttempt;

  // True when the host answered the last attempt. A host that neither resolves nor
  // parses as a dotted-decimal address gives false and *error = "Unable to resolve ";
  // *error is emptied otherwise.
  bool Probe(const QString &host, QString *error);

  // What the last Probe did: each attempt's outcome, the socket it used, and why no
  // socket could be opened (then every attempt failed).
  QList<bool> AttemptResults() const { return attempts_; }
  SocketKind UsedKind() const { return usedKind_; }
  QString SocketError() const { return socketError_; }

  // Sequence number the next echo request will carry (one counter for the process).
  static quint16 NextSequence();

private:
  QList<bool> attempts_;
  SocketKind usedKind_ = SocketKind::Auto;
  QString socketError_;
};
