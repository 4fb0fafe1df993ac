#include "VxWireTypes.h"

#include "VxSNMPDefs.h"
#include "VxSNMPValue.h"

namespace {

// Syntax -> the types an agent may answer for it. Unsigned32 travels as Gauge32 (SMIv2) or with
// the older UInteger32 tag; an NsapAddress definition is read as an address.
struct Accepted {
  int32_t Syntax;
  uint8_t Types[2];
};

constexpr Accepted kAccepted[] = {
    {boolean, {WT_INTEGER}},
    {integer, {WT_INTEGER}},
    {counter, {WT_COUNTER32}},
    {guage, {WT_GAUGE32, WT_UINTEGER}},
    {uinteger, {WT_UINTEGER, WT_GAUGE32}},
    {timeticks, {WT_TIMETICKS}},
    {counter64, {WT_COUNTER64}},
    {bitstr, {WT_OCTETS}},
    {octetstr, {WT_OCTETS}},
    {macaddress, {WT_OCTETS}},
    {displaystr, {WT_OCTETS}},
    {double_, {WT_OCTETS}},
    {datetime, {WT_OCTETS}},
    {bcdatetime, {WT_OCTETS}},
    {opaque, {WT_OPAQUE}},
    {null, {WT_NULL}},
    {objectid, {WT_OID}},
    {ipaddress, {WT_IPADDRESS}},
    {nsapaddr, {WT_NSAP, WT_IPADDRESS}},
};

}  // namespace

bool WireTypeFits(int32_t syntax, uint8_t wireType) {
  if (wireType >= WT_NOSUCHOBJECT && wireType <= WT_ENDOFMIBVIEW) return true;
  for (const Accepted &a : kAccepted) {
    if (a.Syntax != syntax) continue;
    for (uint8_t t : a.Types)
      if (t != 0 && t == wireType) return true;
    return false;
  }
  return true;
}

QString WireTypeName(uint8_t wireType) {
  switch (wireType) {
    case WT_INTEGER:
      return QStringLiteral("INTEGER");
    case WT_OCTETS:
      return QStringLiteral("OCTET STRING");
    case WT_NULL:
      return QStringLiteral("NULL");
    case WT_OID:
      return QStringLiteral("OBJECT IDENTIFIER");
    case WT_IPADDRESS:
      return QStringLiteral("IpAddress");
    case WT_COUNTER32:
      return QStringLiteral("Counter32");
    case WT_GAUGE32:
      return QStringLiteral("Gauge32");
    case WT_TIMETICKS:
      return QStringLiteral("TimeTicks");
    case WT_OPAQUE:
      return QStringLiteral("Opaque");
    case WT_NSAP:
      return QStringLiteral("NsapAddress");
    case WT_COUNTER64:
      return QStringLiteral("Counter64");
    case WT_UINTEGER:
      return QStringLiteral("UInteger32");
    default:
      return QStringLiteral("type 0x%1").arg(wireType, 2, 16, QLatin1Char('0'));
  }
}
