// A tiny scriptable SNMPv1/v2c agent for misbehaviour tests: every request goes to a handler
// that decides the answer (values, error status, wrong request-id, raw bytes, or silence).
// It serves from its own thread with a plain blocking socket, so a client may wait on it
// from the Qt event loop or block in the test's own thread alike.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using FakeOid = std::vector<uint32_t>;

struct FakeValue {
  // BER tags of the SNMP types.
  enum Type : uint8_t {
    kInteger = 0x02,
    kOctetString = 0x04,
    kNull = 0x05,
    kObjectId = 0x06,
    kIpAddress = 0x40,
    kCounter32 = 0x41,
    kGauge32 = 0x42,
    kTimeTicks = 0x43,
    kOpaque = 0x44,
    kCounter64 = 0x46,
    kNoSuchObject = 0x80,
    kNoSuchInstance = 0x81,
    kEndOfMibView = 0x82,
  };
  uint8_t type = kNull;
  int64_t integer = 0;   // INTEGER
  uint64_t unsigned_ = 0;  // Counter32, Gauge32, TimeTicks, Counter64
  std::string bytes;     // OCTET STRING, IpAddress (4 octets), Opaque, any unknown type's content
  FakeOid oid;           // OBJECT IDENTIFIER

  static FakeValue Integer(int32_t v);
  static FakeValue OctetString(std::string v);
  static FakeValue Null();
  static FakeValue ObjectId(FakeOid v);
  static FakeValue IpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
  static FakeValue Counter32(uint32_t v);
  static FakeValue Gauge32(uint32_t v);
  static FakeValue TimeTicks(uint32_t v);
  static FakeValue Counter64(uint64_t v);
  static FakeValue NoSuchObject();
  static FakeValue NoSuchInstance();
  static FakeValue EndOfMibView();
  bool operator==(const FakeValue &) const = default;
};

struct FakeVarBind {
  FakeOid oid;
  FakeValue value;
};

struct FakeRequest {
  enum PduType : uint8_t {
    kGet = 0xA0,
    kGetNext = 0xA1,
    kResponse = 0xA2,
    kSet = 0xA3,
    kGetBulk = 0xA5,
    kInform = 0xA6,
    kTrapV2 = 0xA7,
    kReport = 0xA8,
  };
  int version = 0;  // 0 = SNMPv1, 1 = SNMPv2c
  std::string community;
  uint8_t pduType = 0;
  int32_t requestId = 0;
  int32_t errorStatus = 0;  // non-repeaters in a GetBulk
  int32_t errorIndex = 0;   // max-repetitions in a GetBulk
  std::vector<FakeOid> oids;
  std::vector<FakeValue> values;  // one per OID: NULL in gets, the new values in a set
  uint16_t peerPort = 0;
};

struct FakeReply {
  bool silent = false;  // send nothing at all
  int32_t errorStatus = 0;
  int32_t errorIndex = 0;
  std::vector<FakeVarBind> varbinds;
  std::optional<int32_t> requestId;    // answer with another request-id than asked
  std::optional<int> version;          // answer with another version
  std::optional<std::string> community;  // answer with another community
  std::vector<uint8_t> raw;            // when not empty: send these bytes instead of a response
};

using FakeMib = std::map<FakeOid, FakeValue>;

// Answers get, get-next and GETBULK over a fixed MIB in lexicographic order, as real agents do:
// SNMPv1 ends a walk with noSuchName, later versions with endOfMibView.
FakeReply ServeFakeMib(const FakeMib &mib, const FakeRequest &request);

class FakeAgent {
 public:
  using Handler = std::function<FakeReply(const FakeRequest &)>;

  // The handler runs on the agent's thread. Without one, every request goes unanswered.
  explicit FakeAgent(Handler handler = {});
  ~FakeAgent();
  FakeAgent(const FakeAgent &) = delete;
  FakeAgent &operator=(const FakeAgent &) = delete;

  // Binds 127.0.0.1 on a port the kernel picks and starts serving.
  bool Start(std::string *error = nullptr);
  void Stop();
  uint16_t Port() const { return port_; }

  void SetHandler(Handler handler);
  std::vector<FakeRequest> Requests() const;
  size_t RequestCount() const;
  size_t MalformedCount() const;  // datagrams that were not a v1/v2c request
  void ClearRequests();
  // Waits until at least `count` requests have arrived; false on time-out.
  bool WaitForRequests(size_t count, int timeoutMs) const;

  // The codec, exposed for its own tests. Decode never reads past `size`.
  static bool DecodeRequest(const uint8_t *data, size_t size, FakeRequest *out);
  static std::vector<uint8_t> EncodeResponse(const FakeRequest &request, const FakeReply &reply);

 private:
  void Serve();

  Handler handler_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<FakeRequest> requests_;
  bool sending_ = false;  // the last recorded request's answer is still being sent
  size_t malformed_ = 0;
};
