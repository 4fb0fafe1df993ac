/*
 * Runs a small SNMP agent on the loopback interface for tests, speaking just enough BER to read
 * requests and write responses. Start binds a UDP socket to an ephemeral port and starts Serve on
 * its own thread. Serve decodes each datagram with DecodeRequest, asks the current handler for a
 * FakeReply, records the request under mutex_, and sends the EncodeResponse output unless the
 * reply is silent. Tests read what arrived through Requests, the counters and WaitForRequests,
 * which share that mutex and the arrived_ condition with Serve. ServeFakeMib is a ready-made
 * handler that answers from an ordered map of OIDs to FakeValue.
 */
#include "FakeAgent.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// ---------------------------------------------------------------------------------------------
// Values

FakeValue FakeValue::Integer(int32_t v) {
  FakeValue r;
  r.type = kInteger;
  r.integer = v;
  return r;
}
FakeValue FakeValue::OctetString(std::string v) {
  FakeValue r;
  r.type = kOctetString;
  r.bytes = std::move(v);
  return r;
}
FakeValue FakeValue::Null() { return FakeValue(); }
FakeValue FakeValue::ObjectId(FakeOid v) {
  FakeValue r;
  r.type = kObjectId;
  r.oid = std::move(v);
  return r;
}
FakeValue FakeValue::IpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  FakeValue r;
  r.type = kIpAddress;
  // The four octets are kept in bytes in the order given, which is how ReadValue stores an
  // IpAddress and how PutBytes sends it.
  r.bytes = std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
  return r;
}
namespace {
// The four unsigned types all use the unsigned_ field, and PutUnsigned and ReadUnsigned treat them
// alike.
FakeValue Unsigned(uint8_t type, uint64_t v) {
  FakeValue r;
  r.type = type;
  r.unsigned_ = v;
  return r;
}
// Exception values carry only their type: they are written with empty content, and ReadValue
// refuses them if any content is present.
FakeValue Exception(uint8_t type) {
  FakeValue r;
  r.type = type;
  return r;
}
}  // namespace
FakeValue FakeValue::Counter32(uint32_t v) { return Unsigned(kCounter32, v); }
FakeValue FakeValue::Gauge32(uint32_t v) { return Unsigned(kGauge32, v); }
FakeValue FakeValue::TimeTicks(uint32_t v) { return Unsigned(kTimeTicks, v); }
FakeValue FakeValue::Counter64(uint64_t v) { return Unsigned(kCounter64, v); }
FakeValue FakeValue::NoSuchObject() { return Exception(kNoSuchObject); }
FakeValue FakeValue::NoSuchInstance() { return Exception(kNoSuchInstance); }
FakeValue FakeValue::EndOfMibView() { return Exception(kEndOfMibView); }

// ---------------------------------------------------------------------------------------------
// BER, as little of it as SNMP needs. The reader checks every length against what is left.

namespace {

// A view over bytes it does not own. Next moves past one element and yields a reader limited to
// that element's content, so nested reads cannot go past the length of the element that encloses
// them.
class Reader {
 public:
  Reader(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}
  bool AtEnd() const { return p_ == end_; }

  // Reads one tag-length header and hands back a reader over the content.
  bool Next(uint8_t *tag, Reader *content) {
    // A header needs at least a tag octet and a length octet.
    if (end_ - p_ < 2) return false;
    *tag = *p_++;
    if ((*tag & 0x1F) == 0x1F) return false;  // multi-octet tags never occur in SNMP
    size_t len = *p_++;
    // In the long form, the low 7 bits count the length octets, which follow big-endian; for
    // example 82 01 00 gives 256. Up to four octets are accepted, and 80 alone (the indefinite
    // form) is refused.
    if (len & 0x80) {
      const size_t n = len & 0x7F;
      if (n == 0 || n > 4 || static_cast<size_t>(end_ - p_) < n) return false;  // no indefinite form
      len = 0;
      for (size_t i = 0; i < n; ++i) len = (len << 8) | *p_++;
    }
    // If the content does not fit in what remains, the read fails with p_ partly advanced, and
    // every caller then gives up on this reader.
    if (static_cast<size_t>(end_ - p_) < len) return false;
    *content = Reader(p_, len);
    p_ += len;
    return true;
  }
  // Expect consumes the element even when the tag does not match, so a mismatch cannot be followed
  // by another try at the same position.
  bool Expect(uint8_t tag, Reader *content) {
    uint8_t got = 0;
    return Next(&got, content) && got == tag;
  }

  const uint8_t *data() const { return p_; }
  size_t size() const { return static_cast<size_t>(end_ - p_); }

 private:
  const uint8_t *p_;
  const uint8_t *end_;
};

// Sign-extends from the first octet by starting at all ones when its top bit is set: FF 7F gives
// -129 and 00 80 gives 128. Empty content and content longer than eight octets fail.
bool ReadSigned(const Reader &r, int64_t *out) {
  if (r.size() == 0 || r.size() > 8) return false;
  int64_t v = (r.data()[0] & 0x80) ? -1 : 0;
  for (size_t i = 0; i < r.size(); ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | r.data()[i]);
  *out = v;
  return true;
}

// Reads big-endian content of one to eight octets, or nine when the first is a zero pad; 00
// followed by eight FF gives 2^64-1.
bool ReadUnsigned(const Reader &r, uint64_t *out) {
  size_t n = r.size();
  const uint8_t *d = r.data();
  if (n == 0) return false;
  if (n == 9 && d[0] == 0) {  // a leading zero keeps a 64-bit value with its top bit set positive
    ++d;
    --n;
  }
  if (n > 8) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | d[i];
  *out = v;
  return true;
}

bool ReadInt32(Reader &parent, int32_t *out) {
  Reader c(nullptr, 0);
  int64_t v = 0;
  if (!parent.Expect(FakeValue::kInteger, &c) || !ReadSigned(c, &v)) return false;
  // Version, request ID and the error fields are 32-bit, so a wider value makes the request
  // malformed.
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// Decodes base-128 sub-identifiers, where a set high bit means more octets follow. The first
// number holds two arcs: below 40 it is 0.n, below 80 it is 1.(n-40), and anything larger is
// 2.(n-80). For example, 2B is 43, which gives 1.3.
bool ReadOid(const Reader &r, FakeOid *out) {
  out->clear();
  if (r.size() == 0) return false;
  uint64_t sub = 0;
  bool first = true;
  for (size_t i = 0; i < r.size(); ++i) {
    const uint8_t b = r.data()[i];
    if (sub == 0 && b == 0x80) return false;  // no padding octets
    sub = (sub << 7) | (b & 0x7F);
    // The limit UINT32_MAX + 80 lets the first number carry arc 2 with a full 32-bit second arc;
    // later numbers are held to UINT32_MAX further down.
    if (sub > UINT32_MAX + 80ull) return false;
    if (b & 0x80) {
      if (i + 1 == r.size()) return false;  // the last sub-identifier is cut off
      continue;
    }
    if (first) {
      const uint32_t top = sub < 40 ? 0 : sub < 80 ? 1 : 2;
      out->push_back(top);
      out->push_back(static_cast<uint32_t>(sub - 40ull * top));
      first = false;
    } else {
      if (sub > UINT32_MAX) return false;
      out->push_back(static_cast<uint32_t>(sub));
    }
    sub = 0;
  }
  return true;
}

// Numeric and OID types return as soon as their field is parsed; every other type falls through,
// after the size checks, and keeps its raw content in bytes.
bool ReadValue(uint8_t tag, const Reader &c, FakeValue *out) {
  FakeValue v;
  v.type = tag;
  switch (tag) {
    case FakeValue::kInteger:
      // (*out = v, true) assigns only after a successful parse, so *out is left unchanged when the
      // read fails.
      return ReadSigned(c, &v.integer) && (*out = v, true);
    case FakeValue::kCounter32:
    case FakeValue::kGauge32:
    case FakeValue::kTimeTicks:
    case FakeValue::kCounter64:
      return ReadUnsigned(c, &v.unsigned_) && (*out = v, true);
    case FakeValue::kObjectId:
      return ReadOid(c, &v.oid) && (*out = v, true);
    case FakeValue::kIpAddress:
      if (c.size() != 4) return false;
      break;
    case FakeValue::kNull:
    case FakeValue::kNoSuchObject:
    case FakeValue::kNoSuchInstance:
    case FakeValue::kEndOfMibView:
      if (c.size() != 0) return false;
      break;
    default:
      break;  // octet strings, opaque and unknown types keep their content octets
  }
  v.bytes.assign(reinterpret_cast<const char *>(c.data()), c.size());
  *out = v;
  return true;
}

class Writer {
 public:
  // Content first, header after: each constructed type wraps what was written since Mark().
  size_t Mark() const { return buf_.size(); }
  // Copies out the bytes written since mark, truncates the buffer there and appends them again
  // under a header. Nested marks must therefore be wrapped innermost first, as EncodeResponse
  // does.
  void Wrap(uint8_t tag, size_t mark) {
    std::vector<uint8_t> content(buf_.begin() + static_cast<std::ptrdiff_t>(mark), buf_.end());
    buf_.resize(mark);
    Put(tag, content.data(), content.size());
  }
  void Put(uint8_t tag, const uint8_t *data, size_t size) {
    buf_.push_back(tag);
    // Lengths up to 127 take the short form. Longer lengths are collected low octet first in len
    // and pushed high octet first, so 300 becomes 82 01 2C.
    if (size < 0x80) {
      buf_.push_back(static_cast<uint8_t>(size));
    } else {
      uint8_t len[4];
      int n = 0;
      for (size_t s = size; s; s >>= 8) len[n++] = static_cast<uint8_t>(s);
      buf_.push_back(static_cast<uint8_t>(0x80 | n));
      while (n) buf_.push_back(len[--n]);
    }
    buf_.insert(buf_.end(), data, data + size);
  }
  void PutSigned(uint8_t tag, int64_t v) {
    uint8_t b[8];
    int n = 8;
    // b holds all eight octets big-endian, and the arithmetic shift keeps the sign: -129 is
    // trimmed to FF 7F, and 128 to 00 80.
    for (int i = 7; i >= 0; --i, v >>= 8) b[i] = static_cast<uint8_t>(v);
    int start = 0;
    // Shortest two's complement form: drop leading octets that only repeat the sign.
    while (start < 7 && ((b[start] == 0x00 && !(b[start + 1] & 0x80)) || (b[start] == 0xFF && (b[start + 1] & 0x80))))
      ++start;
    Put(tag, b + start, static_cast<size_t>(n - start));
  }
  // A ninth leading octet, always zero, lets a value with its top bit set go out as 00 followed by
  // eight octets, which ReadUnsigned accepts. Zeros are dropped while the next octet's top bit is
  // clear, so 0x80 becomes 00 80 and 0 becomes a single 00.
  void PutUnsigned(uint8_t tag, uint64_t v) {
    uint8_t b[9];
    b[0] = 0;
    for (int i = 8; i >= 1; --i, v >>= 8) b[i] = static_cast<uint8_t>(v);
    int start = 0;
    while (start < 8 && b[start] == 0 && !(b[start + 1] & 0x80)) ++start;
    Put(tag, b + start, static_cast<size_t>(9 - start));
  }
  // Each sub-identifier is written in base 128, high groups first, with the continuation bit on
  // every group but the last; 200 becomes 81 48. The first two arcs are packed as 40*x+y, so 1.3
  // becomes 43, which is 2B.
  void PutOid(const FakeOid &oid) {
    std::vector<uint8_t> c;
    auto sub = [&c](uint64_t v) {
      uint8_t tmp[10];
      int n = 0;
      do {
        tmp[n++] = static_cast<uint8_t>(v & 0x7F);
        v >>= 7;
      } while (v);
      while (n > 1) c.push_back(static_cast<uint8_t>(tmp[--n] | 0x80));
      c.push_back(tmp[0]);
    };
    // A one-arc OID is written as 40*x alone, and an empty OID is written with no content, which
    // ReadOid refuses.
    if (oid.size() >= 2) {
      sub(40ull * oid[0] + oid[1]);
      for (size_t i = 2; i < oid.size(); ++i) sub(oid[i]);
    } else if (oid.size() == 1) {
      sub(40ull * oid[0]);
    }
    Put(FakeValue::kObjectId, c.data(), c.size());
  }
  void PutBytes(uint8_t tag, const std::string &s) {
    Put(tag, reinterpret_cast<const uint8_t *>(s.data()), s.size());
  }
  // Every type outside the numeric and OID cases, including IpAddress, Null and the exceptions,
  // goes out as its raw bytes under its own tag.
  void PutValue(const FakeValue &v) {
    switch (v.type) {
      case FakeValue::kInteger: PutSigned(v.type, v.integer); break;
      case FakeValue::kCounter32:
      case FakeValue::kGauge32:
      case FakeValue::kTimeTicks:
      case FakeValue::kCounter64: PutUnsigned(v.type, v.unsigned_); break;
      case FakeValue::kObjectId: PutOid(v.oid); break;
      default: PutBytes(v.type, v.bytes); break;
    }
  }
  std::vector<uint8_t> Take() { return std::move(buf_); }

 private:
  std::vector<uint8_t> buf_;
};

}  // namespace

// Accepts only a single SEQUENCE holding version 0 or 1, a community and one PDU, with nothing
// trailing. The request is built in a local, so *out is written only on success.
bool FakeAgent::DecodeRequest(const uint8_t *data, size_t size, FakeRequest *out) {
  FakeRequest req;
  Reader top(data, size), msg(nullptr, 0), c(nullptr, 0);
  if (!top.Expect(0x30, &msg) || !top.AtEnd()) return false;
  int32_t version = 0;
  if (!ReadInt32(msg, &version) || (version != 0 && version != 1)) return false;
  req.version = version;
  if (!msg.Expect(FakeValue::kOctetString, &c)) return false;
  req.community.assign(reinterpret_cast<const char *>(c.data()), c.size());

  Reader pdu(nullptr, 0);
  // The PDU tag is read as it stands and then screened; GetBulk and Inform are refused when the
  // version is 0.
  if (!msg.Next(&req.pduType, &pdu) || !msg.AtEnd()) return false;
  switch (req.pduType) {
    case FakeRequest::kGet:
    case FakeRequest::kGetNext:
    case FakeRequest::kSet:
      break;
    case FakeRequest::kGetBulk:
    case FakeRequest::kInform:
      if (version == 0) return false;
      break;
    default:
      return false;  // responses, traps and reports are not requests to answer
  }
  // The three header integers are stored under their usual names even for GetBulk, where SNMP puts
  // non-repeaters and max-repetitions in them; ServeFakeMib reads errorIndex as the repetition
  // count.
  if (!ReadInt32(pdu, &req.requestId) || !ReadInt32(pdu, &req.errorStatus) || !ReadInt32(pdu, &req.errorIndex))
    return false;
  Reader list(nullptr, 0);
  if (!pdu.Expect(0x30, &list) || !pdu.AtEnd()) return false;
  // Each binding must be exactly an OID followed by one value, and oids and values are kept
  // index-aligned.
  while (!list.AtEnd()) {
    Reader vb(nullptr, 0), oid(nullptr, 0), val(nullptr, 0);
    uint8_t tag = 0;
    FakeOid o;
    FakeValue v;
    if (!list.Expect(0x30, &vb) || !vb.Expect(FakeValue::kObjectId, &oid) || !ReadOid(oid, &o)) return false;
    if (!vb.Next(&tag, &val) || !vb.AtEnd() || !ReadValue(tag, val, &v)) return false;
    req.oids.push_back(std::move(o));
    req.values.push_back(std::move(v));
  }
  *out = std::move(req);
  return true;
}

// A non-empty raw reply is returned byte for byte. Otherwise each unset optional field echoes the
// request, and the marks are wrapped in reverse order: each binding, then the list, the PDU and
// the message.
std::vector<uint8_t> FakeAgent::EncodeResponse(const FakeRequest &request, const FakeReply &reply) {
  if (!reply.raw.empty()) return reply.raw;
  Writer w;
  const size_t message = w.Mark();
  w.PutSigned(FakeValue::kInteger, reply.version.value_or(request.version));
  w.PutBytes(FakeValue::kOctetString, reply.community.value_or(request.community));
  const size_t pdu = w.Mark();
  w.PutSigned(FakeValue::kInteger, reply.requestId.value_or(request.requestId));
  w.PutSigned(FakeValue::kInteger, reply.errorStatus);
  w.PutSigned(FakeValue::kInteger, reply.errorIndex);
  const size_t list = w.Mark();
  for (const FakeVarBind &vb : reply.varbinds) {
    const size_t one = w.Mark();
    w.PutOid(vb.oid);
    w.PutValue(vb.value);
    w.Wrap(0x30, one);
  }
  w.Wrap(0x30, list);
  w.Wrap(FakeRequest::kResponse, pdu);
  w.Wrap(0x30, message);
  return w.Take();
}

// ---------------------------------------------------------------------------------------------
// The agent

FakeAgent::FakeAgent(Handler handler) : handler_(std::move(handler)) {}

FakeAgent::~FakeAgent() { Stop(); }

// Binding to port 0 lets the system choose a free port, which getsockname reads back into port_;
// calling Start again first stops any running thread and closes the old socket.
bool FakeAgent::Start(std::string *error) {
  Stop();
  // The errno text is taken before close can change errno, and fd_ is left at -1.
  auto fail = [&](const char *what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
  };
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return fail("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) return fail("bind 127.0.0.1");
  socklen_t len = sizeof addr;
  if (::getsockname(fd_, reinterpret_cast<sockaddr *>(&addr), &len) != 0) return fail("getsockname");
  port_ = ntohs(addr.sin_port);
  // stop_ must be cleared before the thread starts, or Serve would return at once after an earlier
  // Stop.
  stop_ = false;
  thread_ = std::thread(&FakeAgent::Serve, this);
  return true;
}

// Joins the thread before closing, so Serve never polls a descriptor that has already been closed;
// a second call only sets stop_ again.
void FakeAgent::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Serve copies the handler under the same mutex for each datagram, so a new handler applies from
// the next request on.
void FakeAgent::SetHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

// Returns a copy, so callers can go on reading it while Serve keeps appending.
std::vector<FakeRequest> FakeAgent::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t FakeAgent::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

size_t FakeAgent::MalformedCount() const {
  std::lock_guard lock(mutex_);
  return malformed_;
}

void FakeAgent::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  malformed_ = 0;
}

// Waits up to timeoutMs until at least count requests are recorded and no reply is in flight, and
// returns false on timeout; the predicate is checked again after each notify_all from Serve.
bool FakeAgent::WaitForRequests(size_t count, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count && !sending_; });
}

void FakeAgent::Serve() {
  // 65536 octets is more than any UDP payload, so a datagram is never cut short.
  std::vector<uint8_t> buf(65536);
  while (!stop_) {
    pollfd pfd{fd_, POLLIN, 0};
    // A short poll keeps Stop() prompt without a wake-up pipe.
    if (::poll(&pfd, 1, 50) <= 0 || !(pfd.revents & POLLIN)) continue;
    sockaddr_in peer{};
    socklen_t peerLen = sizeof peer;
    const ssize_t n = ::recvfrom(fd_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr *>(&peer), &peerLen);
    // Receive errors are skipped without being counted; only datagrams that fail to decode
    // increase malformed_.
    if (n < 0) continue;

    FakeRequest req;
    if (!DecodeRequest(buf.data(), static_cast<size_t>(n), &req)) {
      std::lock_guard lock(mutex_);
      ++malformed_;
      continue;
    }
    req.peerPort = ntohs(peer.sin_port);
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      handler = handler_;
    }
    FakeReply reply;
    // Without a handler, the reply stays silent, so the request is recorded but never answered.
    reply.silent = true;
    if (handler) reply = handler(req);
    // Recorded before the answer goes out, so a client that has its answer always finds the request
    // here; WaitForRequests waits until the answer is sent as well.
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(req);
      sending_ = true;
    }
    if (!reply.silent) {
      const std::vector<uint8_t> out = EncodeResponse(req, reply);
      ::sendto(fd_, out.data(), out.size(), 0, reinterpret_cast<sockaddr *>(&peer), peerLen);
    }
    {
      std::lock_guard lock(mutex_);
      sending_ = false;
    }
    // notify_all comes after sending_ is cleared, which matches the condition WaitForRequests
    // checks.
    arrived_.notify_all();
  }
}

// Answers from an ordered map. GetNext and GetBulk take the first key strictly greater than the
// requested OID, found with upper_bound. Every other PDU type, Set included, looks up each OID
// exactly, answers NoSuchObject when it is absent, and stores nothing.
FakeReply ServeFakeMib(const FakeMib &mib, const FakeRequest &req) {
  FakeReply reply;
  if (req.pduType == FakeRequest::kGetBulk) {
    // Non-repeaters are not used by the module: every binding repeats.
    std::vector<FakeOid> at = req.oids;
    // Repetitions form the outer loop, so bindings come out row by row: two OIDs with errorIndex 3
    // give six bindings, and each OID moves to the key it has just returned. An OID past the end
    // answers EndOfMibView in every later repetition.
    for (int32_t r = 0; r < req.errorIndex; ++r)
      for (FakeOid &o : at) {
        auto it = mib.upper_bound(o);
        if (it == mib.end()) {
          reply.varbinds.push_back({o, FakeValue::EndOfMibView()});
        } else {
          reply.varbinds.push_back({it->first, it->second});
          o = it->first;
        }
      }
    return reply;
  }
  for (size_t n = 0; n < req.oids.size(); ++n) {
    const FakeOid &o = req.oids[n];
    if (req.pduType == FakeRequest::kGetNext) {
      auto it = mib.upper_bound(o);
      if (it == mib.end()) {
        // Version 0 has no exception values, so the whole request fails with error status 2 at the
        // 1-based index of the failing binding and echoes every OID with Null. Otherwise that one
        // binding gets EndOfMibView and the loop goes on.
        if (req.version == 0) {
          reply.errorStatus = 2;
          reply.errorIndex = int32_t(n + 1);
          reply.varbinds.clear();
          for (const FakeOid &e : req.oids) reply.varbinds.push_back({e, FakeValue::Null()});
          return reply;
        }
        reply.varbinds.push_back({o, FakeValue::EndOfMibView()});
      } else {
        reply.varbinds.push_back({it->first, it->second});
      }
    } else {
      auto it = mib.find(o);
      reply.varbinds.push_back({o, it == mib.end() ? FakeValue::NoSuchObject() : it->second});
    }
  }
  return reply;
}
