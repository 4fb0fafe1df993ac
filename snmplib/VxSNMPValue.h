#pragma once
// Text forms of SNMP values by syntax: received value -> display text, display text -> value sent,
// and the coding of key values into row instances.
#include <QByteArray>
#include <QString>
#include "VxOid.h"
#include "VxSNMPVarDef.h"

// ASN.1 tags of the values on the wire.
enum VxWireType : uint8_t {
  WT_INTEGER = 0x02,
  WT_OCTETS = 0x04,
  WT_NULL = 0x05,
  WT_OID = 0x06,
  WT_IPADDRESS = 0x40,
  WT_COUNTER32 = 0x41,
  WT_GAUGE32 = 0x42,
  WT_TIMETICKS = 0x43,
  WT_OPAQUE = 0x44,
  WT_NSAP = 0x45,
  WT_COUNTER64 = 0x46,
  WT_UINTEGER = 0x47,
  WT_NOSUCHOBJECT = 0x80,
  WT_NOSUCHINSTANCE = 0x81,
  WT_ENDOFMIBVIEW = 0x82,
};

// One value as it travels: library-neutral, so conversions are testable without a network.
struct VxWireValue {
  uint8_t Type = WT_NULL;
  int64_t Int = 0;        // INTEGER, Counter32, Gauge32, TimeTicks, UInteger32
  uint64_t U64 = 0;       // Counter64
  QByteArray Octets;      // OCTET STRING, Opaque, IpAddress (4 octets)
  VxSubIds Oid;           // OBJECT IDENTIFIER

  bool IsException() const { return Type >= WT_NOSUCHOBJECT && Type <= WT_ENDOFMIBVIEW; }
  static VxWireValue Integer(uint8_t type, int64_t v) { VxWireValue w; w.Type = type; w.Int = v; return w; }
  static VxWireValue Bytes(uint8_t type, const QByteArray &b) { VxWireValue w; w.Type = type; w.Octets = b; return w; }
};

// Received value -> `Value` text, without option mapping. Raises -511 for a syntax without rule,
// -518 for a double/datetime/bcdatetime value shorter than its octet count.
QString WireToText(const VxWireValue &v, int32_t syntax);
// Received value -> `Value` text, with the definition's option list applied.
QString WireToValueText(const VxWireValue &v, const VxSNMPVarDef &def);

// `Value` text (option list already applied) -> the value to send. Raises -511 for a syntax
// without rule and -518 for a number or address that does not fit the syntax, or a display string
// with a character no octet can carry.
VxWireValue TextToWire(const QString &text, int32_t syntax);
// Whether a display string's text fits the octets sent, one per character; any other character
// would reach the device as '?'.
bool FitsDisplayString(const QString &text);
// The definition's `Value` -> value to send, option list applied first.
VxWireValue ValueTextToWire(const VxSNMPVarDef &def);

// Key coding. DecodeIndex takes the key's sub-identifiers from `sub` at `pos` and advances it;
// raises -514 when the instance runs out and -518 for a sub-identifier above 255 taken as an octet.
QString DecodeIndex(const VxSNMPVarDef &def, bool impliedLast, const VxSubIds &sub, size_t &pos);
// Appends the key's sub-identifiers; a macaddress of fewer than 6 octets contributes nothing.
void EncodeIndex(const VxSNMPVarDef &def, bool impliedLast, VxSubIds &out);

// Text forms shared with the binding layer.
QString HexText(const QByteArray &octets);
QByteArray HexToOctets(const QString &text);
QString TimeTicksText(uint32_t ticks);
uint32_t TimeTicksFromText(const QString &text);
QString DoubleText(double v);
QString BcDateTimeText(double v);
bool BcDateTimeFromText(const QString &text, double &out);
// The leading decimal number of a text (sign and digits); false when it has none or it overflows 64 bits.
bool LeadingNumber(const QString &text, int64_t &out, bool *hadDigits = nullptr);
