#include "VxWireTypes.h"

#include "VxSNMPDefs.h"
#include "VxSNMPValue.h"

namespace {

// Syntax -> the types an agent may answer for it. Unsigned32 travels as Gauge32 (SMIv2) or with
// the older UInteger32 tag; an NsapAddress definition is read as an address. Many agents answer
// counts as Counter32 or Gauge32 where the object is an INTEGER: the device's counts are unsigned
// (the counter rates read them so, wrapping at 2^32), so such a value is shown as the unsigned
// number it carries, also above 2^31.
struct Accepted {
  int32_t Syntax;
  uint8_t Types[4];
};

constexpr Accepted kAccepted[] = {
    {boolean, {WT_INTEGER}},
    {integer, {WT_INTEGER, WT_COUNTER32, WT_GAUGE32, WT_UINTEGER}},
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
    {ipaddress, {WT_IPADDRESS, WT_OCTETS}},
    {nsapaddr, {WT_NSAP, WT_IPADDRESS}},
};

bool typeAccepted(int32_t syntax, uint8_t wireType) {
  for (const Accepted &a : kAccepted) {
    if (a.Syntax != syntax) continue;
    for (uint8_t t : a.Types)
      if (t != 0 && t == wireType) return true;
    return false;
  }
  return true;
}

// Within an accepted type, what the object can hold: an address object four octets.
bool valueFits(int32_t syntax, const VxWireValue &v) {
  if (syntax == ipaddress && v.Type == WT_OCTETS) return v.Octets.size() == 4;
  return true;
}

}  // namespace

bool WireTypeFits(int32_t syntax, const VxWireValue &value) {
  if (value.Type == WT_NULL || value.IsException()) return true;
  return typeAccepted(syntax, value.Type) && valueFits(syntax, value);
}

QString RefusedWireText(int32_t syntax, const VxWireValue &value) {
  const QString type = WireTypeName(value.Type);
  if (!typeAccepted(syntax, value.Type) || value.Type == WT_OCTETS) return type;
  return type + QLatin1Char(' ') + QString::number(value.Int);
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
