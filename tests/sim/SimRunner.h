#pragma once
// Starts build/zav-sim on a free loopback port for one test and stops it afterwards.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "SnmpTools.h"

int FreeLoopbackUdpPort();

class SimRunner {
public:
  explicit SimRunner(const QStringList &extraArgs = {}, int port = 0);
  ~SimRunner();
  bool Start();               // true once the agent listens
  void Stop();
  QString Target() const;     // "127.0.0.1:PORT"
  int Port() const { return Port_; }
  QString Log();              // what the simulator wrote to stderr so far
  bool WaitAnswering(int timeoutMs);
  bool WaitSilent(int timeoutMs);

  SnmpToolResult Get(const QString &oid, const QString &community = "salven", const QString &version = "2c");
  SnmpToolResult Set(const QStringList &oidTypeValue, const QString &community = "tormund", const QString &version = "2c");
  SnmpToolResult Walk(const QString &root, const QString &community = "salven", const QString &version = "2c");

private:
  QProcess Process_;
  QStringList Args_;
  int Port_;
  QTemporaryDir LogDir_;  // stderr goes to a file: a full pipe would stall the simulator
};

QString SimBinary();
QString RootR();  // numeric private root, no leading dot
