// The static pool dialog's in-use probe, the real ICMP one: an address of this machine answers
// (over loopback) and is refused; a host whose link is down answers nothing and its entry is written.
// That host lives in network namespaces the test builds (root and iproute2 needed; skipped otherwise),
// and the whole test, simulator included, runs inside them.
#include <QComboBox>
#include <QNetworkInterface>
#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DhcpPageSupport.h"
#include "TestNetns.h"
#include "TransferPageSupport.h"
#include "Validation.h"
#include "VxSnmpTransport.h"

namespace {

bool IcmpAllowed() {
  for (int type : {SOCK_DGRAM, SOCK_RAW}) {
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
  }
  return false;
}

void fill(TFM_StaticIP &d, const QString &ip) {
  d.Ed_AsgIP->setText(ip);
  d.Ed_AsgMac->setText("02AABBCCDD07");
  d.Ed_SubMask->setText("255.255.255.0");
  d.Ed_Gatway->setText(ip.section('.', 0, 2) + ".1");
  d.Ed_DNS->setText("0.0.0.0");
  d.Ed_Wins->setText("0.0.0.0");
}

using DhcpProbe = DhcpPage;

}  // namespace

TEST_F(DhcpProbe, AnAddressThatAnswersIsRefused) {
  if (!IcmpAllowed()) GTEST_SKIP() << "neither ping sockets nor raw sockets are allowed here";
  QString own;
  for (const QHostAddress &a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && IsValidIPAddressText(a.toString()))
      own = a.toString();
  if (own.isEmpty()) GTEST_SKIP() << "this machine has no address an operator could assign";

  auto page = Open(true);
  page->StaticIP->Reachability.WaitMs = 300;
  page->CB_Fuction2->setCurrentIndex(1);
  EditEntry(*page, page->Bt_Add, [&](TFM_StaticIP &d) { fill(d, own); });
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Reject: The IP already has been used."});
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
}

namespace {

// Namespace A holds the test (and the simulator it starts) with 198.51.100.1 on a veth link whose
// other end, in B, carries 198.51.100.2 and is down.
class DhcpProbeNetns : public DhcpPage {
protected:
  void SetUp() override {
    if (const QString why = TestNetns::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    TestNetns::RemoveLeftovers("zavdhcp");
    const QString id = QString::number(::getpid());
    nsA = "zavdhcpA-" + id;
    nsB = "zavdhcpB-" + id;
    if (!TestNetns::Ip({"netns", "add", nsA})) GTEST_SKIP() << "ip netns add is not permitted here";
    created << nsA;
    ASSERT_TRUE(TestNetns::Ip({"netns", "add", nsB}));
    created << nsB;
    const QString vA = "zda" + id, vB = "zdb" + id;
    for (const QStringList &cmd : QList<QStringList>{
             {"-n", nsA, "link", "set", "lo", "up"},
             {"-n", nsA, "link", "add", vA, "type", "veth", "peer", "name", vB, "netns", nsB},
             {"-n", nsA, "addr", "add", "198.51.100.1/24", "dev", vA},
             {"-n", nsB, "addr", "add", "198.51.100.2/24", "dev", vB},
             {"-n", nsA, "link", "set", vA, "up"},
         })
      ASSERT_TRUE(TestNetns::Ip(cmd)) << cmd.join(' ').toStdString();
    inside.emplace(nsA);
    ASSERT_TRUE(inside->ok()) << "could not enter " << nsA.toStdString();
    DhcpPage::SetUp();
  }

  void TearDown() override {
    if (inside && inside->ok()) {
      DhcpPage::TearDown();
      Sim.Stop();
      VxSnmpTransport::CloseAll();  // its sockets belong to the namespace
    }
    inside.reset();
    for (const QString &ns : created) TestNetns::Ip({"netns", "del", ns});
  }

  QString nsA, nsB;
  QStringList created;
  std::optional<TestNetns::Inside> inside;
};

}  // namespace

TEST_F(DhcpProbeNetns, AnAddressThatDoesNotAnswerIsWritten) {
  if (!IcmpAllowed()) GTEST_SKIP() << "no ICMP socket allowed in the test namespace";
  auto page = Open(true);
  page->StaticIP->Reachability.WaitMs = 300;
  page->CB_Fuction2->setCurrentIndex(1);
  EditEntry(*page, page->Bt_Add, [](TFM_StaticIP &d) { fill(d, "198.51.100.2"); });
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(page->StaticIP->Reachability.AttemptResults(), QList<bool>({false, false, false}));
  const QStringList sets = Sim.TraceOf("SET");
  ASSERT_EQ(sets.size(), 1);
  EXPECT_TRUE(sets[0].startsWith(setLine({{"3.7.3.1.1.1.2", "198.51.100.2"}, {"3.7.3.1.1.2.2", "0x02AABBCCDD07"}})))
      << sets[0].toStdString();

  // The near end of the same link is this namespace's own address: it answers.
  EditEntry(*page, page->Bt_Add, [](TFM_StaticIP &d) { fill(d, "198.51.100.1"); });
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Reject: The IP already has been used."});
}
