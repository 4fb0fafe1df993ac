// Fetching a file the device sends into the user's data folder: judged by the transfer's own end and
// the set's answer, in either order; the first failure of either ends it, and so does a device that
// never starts sending; an old copy never survives a new fetch, and a failed fetch leaves no file.
// The device is played by a plain UDP socket speaking TFTP to a real server.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include "VxSNMPRequest.h"
#include "VxTFTPServer.h"
#include "shared/DeviceFileFetch.h"

namespace {

const QString kName = "SNTPFile.RD";

QByteArray packet(char opcode, quint16 number, const QByteArray &rest = {}) {
  return QByteArray(1, '\0') + opcode + char(number >> 8) + char(number & 0xff) + rest;
}

// One write transfer of the device, block by block.
class FakeDevice {
public:
  explicit FakeDevice(quint16 serverPort) : ServerPort(serverPort) { socket.bind(QHostAddress::LocalHost, 0); }

  // Sends the write request; true once the server's session acknowledged it.
  bool Request(const QString &name) {
    socket.writeDatagram(QByteArray("\0\2", 2) + name.toLatin1() + QByteArray("\0octet\0", 7), QHostAddress::LocalHost,
                         ServerPort);
    return Next() == packet(4, 0);
  }
  bool Send(quint16 block, const QByteArray &data) {
    socket.writeDatagram(packet(3, block, data), QHostAddress::LocalHost, SessionPort);
    return Next() == packet(4, block);
  }
  // The device gives up with an access violation.
  void Refuse() { socket.writeDatagram(packet(5, 2, QByteArray("denied\0", 7)), QHostAddress::LocalHost, SessionPort); }
  QByteArray Next() {
    if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, 3000)) return {};
    QByteArray packet(600, 0);
    QHostAddress from;
    quint16 port = 0;
    packet.resize(socket.readDatagram(packet.data(), packet.size(), &from, &port));
    SessionPort = port;
    return packet;
  }

  quint16 ServerPort;
  quint16 SessionPort = 0;
  QUdpSocket socket;
};

QByteArray Lines(int n) {
  QByteArray out;
  for (int i = 1; i <= n; ++i) out += (i % 3 ? "0 " : "1 ") + QByteArray::number(i) + "\r\n";
  return out;
}

QByteArray Held(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

class FileFetch : public ::testing::Test {
protected:
  void SetUp() override {
    Saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Home.path().toLocal8Bit());
    Server.SetLimits(150, 1);  // a transfer that stalls is given up after 1.5 s
    Server.Start(QString());
    Server.SetOnStatus([this](const VxTFTPMsg &msg, bool &) { Fetch.TransferStatus(msg); }, &Fetch);
    Fetch.StartTimeoutMs = 500;
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", Saved); }

  QByteArray Saved;
  QTemporaryDir Home;
  VxTFTPServer Server{nullptr, 0, VxIpAddress::LocalHost()};
  VxDeviceFileFetch Fetch{kName};
};

}  // namespace

TEST_F(FileFetch, SucceedsOnlyWhenTheSetAndTheWholeTransferHaveBothSucceeded) {
  struct Row {
    // S+ S-: the set is answered, accepted or refused; r: the device's write request is accepted,
    // r!: refused; o: the device asks to write another file; b1 b2: the first and the last block
    // (942 bytes in all); e: the device gives up; x: the stored file is taken away; w: a wait past
    // the start time-out; ?: no outcome yet.
    const char *events;
    const char *error;  // empty: the fetch succeeds
  };
  const Row rows[] = {
      {"S+ ? r ? b1 ? b2", ""},
      {"r b1 b2 ? S+", ""},
      {"r b1 S+ w b2", ""},  // a transfer under way is left to the server's own time-outs
      {"S+ w", "(VxTFTP) Timeout!"},
      {"o S+ w", "(VxTFTP) Timeout!"},
      {"S+ r b1", "(VxTFTP) Timeout!"},  // stalled after its first block
      {"r b1 b2 S-", "(SNMP) General error"},
      {"S- r!", "(SNMP) General error"},  // and nothing more is accepted
      {"r e S+", "(VxTFTP) Access violation!"},
      {"r b1 b2 x S+", "(VxTFTP) File not found!"},
  };
  const QByteArray file = Lines(150);
  ASSERT_EQ(file.size(), 942);
  for (const Row &r : rows) {
    SCOPED_TRACE(r.events);
    QDir().mkpath(VxDeviceFileFetch::DataFolder());
    QFile old(Fetch.FilePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(Lines(75));
    old.close();

    QSignalSpy finished(&Fetch, &VxDeviceFileFetch::Finished);
    ASSERT_TRUE(Fetch.Begin(&Server)) << Fetch.Error().toStdString();
    EXPECT_TRUE(Fetch.FilePath().startsWith(Home.path()));
    EXPECT_FALSE(QFile::exists(Fetch.FilePath())) << "the old copy goes before the device is asked";
    FakeDevice device(Server.Port());
    for (const QString &ev : QString::fromLatin1(r.events).split(' ')) {
      SCOPED_TRACE(ev.toStdString());
      if (ev.startsWith('S')) {
        VxSNMPError result;
        if (ev == "S-") {
          result.Code = -1;
          result.Message = QStringLiteral("(SNMP) General error");
        }
        Fetch.SetDone(result);
      } else if (ev == "r" || ev == "r!") {
        EXPECT_EQ(device.Request(kName), ev == "r");
      } else if (ev == "o") {
        EXPECT_FALSE(device.Request("LogFile.RD"));
      } else if (ev == "b1" || ev == "b2") {
        EXPECT_TRUE(ev == "b1" ? device.Send(1, file.left(512)) : device.Send(2, file.mid(512)));
      } else if (ev == "e") {
        device.Refuse();
      } else if (ev == "x") {
        EXPECT_TRUE(QFile::remove(Fetch.FilePath()));
      } else if (ev == "w") {
        QTest::qWait(700);
      } else if (ev == "?") {
        QTest::qWait(20);
        EXPECT_TRUE(finished.isEmpty());
      }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 5000));
    QTest::qWait(150);
    ASSERT_EQ(finished.size(), 1) << "one outcome per fetch";
    EXPECT_EQ(finished[0][0].toBool(), *r.error == '\0');
    EXPECT_EQ(finished[0][1].toString(), r.error);
    EXPECT_EQ(Fetch.Error(), r.error);
    EXPECT_FALSE(Fetch.Running());
    EXPECT_EQ(Held(Fetch.FilePath()), *r.error ? QByteArray("(missing)") : file);
  }
}

TEST_F(FileFetch, WhereNothingCanBeKeptTheDeviceIsNotAsked) {
  // A file where the folder would be.
  QFile blocker(Home.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  Fetch.Folder = blocker.fileName();
  EXPECT_FALSE(Fetch.Begin(&Server));
  EXPECT_EQ(Fetch.Error(), "(VxTFTP) Access violation!");
  EXPECT_FALSE(Fetch.Running());
  EXPECT_FALSE(Fetch.Begin(nullptr)) << "no server";
  EXPECT_FALSE(Fetch.Running());
}
