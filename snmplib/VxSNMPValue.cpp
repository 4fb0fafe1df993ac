/*
 * Converts SNMP values between their wire form (VxWireValue) and the text the pages show and edit,
 * always by the syntax a definition declares. WireToText picks a format per syntax and falls back
 * to genericText when the agent's wire type does not match. TextToWire goes the other way and
 * checks ranges, raising -518 through badValue for text it cannot take. WireToValueText and
 * ValueTextToWire add the definition's Options mapping on top. DecodeIndex and EncodeIndex do the
 * same for table instances: each component is read from or appended to a list of sub-identifiers,
 * with a shared cursor `pos` advanced past what was read.
 */
#include "VxSNMPValue.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <cstring>

#include "VxAddressText.h"
#include "VxDateTime.h"
#include "VxMessages.h"
#include "VxOptionList.h"

namespace {

// Syntaxes for which an empty octet string is a real value, so WireToText shows it as empty text
// instead of kNullValue.
bool isOctetSyntax(int32_t s) { return s == bitstr || s == octetstr || s == opaque || s == macaddress; }

// Wire types whose number sits in Int; WT_COUNTER64 is left out because its value is in U64.
bool isNumericWire(uint8_t t) {
  return t == WT_INTEGER || t == WT_COUNTER32 || t == WT_GAUGE32 || t == WT_TIMETICKS || t == WT_UINTEGER;
}

// Every syntax the conversion switches handle; each public converter checks this first and raises
// -511 for any other.
bool knownSyntax(int32_t s) {
  switch (s) {
    case boolean: case integer: case bitstr: case octetstr: case null: case objectid:
    case ipaddress: case counter: case guage: case timeticks: case opaque: case nsapaddr:
    case counter64: case uinteger: case double_: case macaddress: case datetime:
    case bcdatetime: case displaystr:
      return true;
    default:
      return false;
  }
}

// Printable form of whatever arrived, used when the agent sent another type than the
// definition declares: the operator then sees the device's value, not a guess.
QString genericText(const VxWireValue &v) {
  // Types that carry no printable value, such as null or exception markers, fall to the default
  // and give an empty string.
  switch (v.Type) {
    case WT_INTEGER: return QString::number(v.Int);
    case WT_COUNTER32: case WT_GAUGE32: case WT_UINTEGER: return QString::number(uint32_t(v.Int));
    case WT_TIMETICKS: return TimeTicksText(uint32_t(v.Int));
    case WT_COUNTER64: return QString::number(v.U64);
    case WT_OID: return QString::fromLatin1(OidToText(v.Oid));
    case WT_IPADDRESS: case WT_NSAP:
      if (v.Octets.size() == 4)
        return QStringLiteral("%1.%2.%3.%4").arg(uint8_t(v.Octets[0])).arg(uint8_t(v.Octets[1]))
            .arg(uint8_t(v.Octets[2])).arg(uint8_t(v.Octets[3]));
      return HexText(v.Octets);
    case WT_OCTETS: case WT_OPAQUE: return HexText(v.Octets);
    default: return QString();
  }
}

// Reads the first eight octets as the little-endian bits of an IEEE double; o[7] is the most
// significant byte. Callers check the size is at least eight.
double doubleFromLE(const QByteArray &o) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | uint8_t(o[i]);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Inverse of doubleFromLE: o[0] receives the lowest byte.
QByteArray doubleToLE(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  QByteArray o(8, '\0');
  for (int i = 0; i < 8; ++i) o[i] = char((bits >> (8 * i)) & 0xFF);
  return o;
}

// An index carries a double as two sub-identifiers; this rebuilds it from the low and the high 32
// bits.
double doubleFromWords(uint32_t low, uint32_t high) {
  const uint64_t bits = (uint64_t(high) << 32) | low;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

[[noreturn]] void badValue() { RaiseLibraryError(-518); }

// An index octet must be one sub-identifier of at most 255 (else -518); running past the end
// raises -514.
uint32_t takeOctet(const VxSubIds &sub, size_t &pos) {
  if (pos >= sub.size()) RaiseLibraryError(-514);
  const uint32_t v = sub[pos++];
  if (v > 255) badValue();
  return v;
}

uint32_t takeOne(const VxSubIds &sub, size_t &pos) {
  if (pos >= sub.size()) RaiseLibraryError(-514);
  return sub[pos++];
}

QString dottedFromOctets(const QByteArray &o) {
  QStringList parts;
  for (char c : o) parts << QString::number(uint8_t(c));
  return parts.join('.');
}

// Four numbers 0..255 joined by full stops, each read as the address checks read it.
bool parseIp(const QString &text, QByteArray &out) {
  const QStringList parts = text.trimmed().split('.');
  if (parts.size() != 4) return false;
  out.clear();
  for (const QString &p : parts) {
    qint64 v = 0;
    if (!ParseAddressPart(p, v) || v < 0 || v > 255) return false;
    out.append(char(v));
  }
  return true;
}

}  // namespace

// Skips leading spaces, takes one sign and then digits, stopping at the first non-digit: " -42 dB"
// gives -42 and true. Text with no digits gives 0 and still returns true, with *hadDigits false.
// Returns false only when the value grows past 2^62.
bool LeadingNumber(const QString &text, int64_t &out, bool *hadDigits) {
  out = 0;
  int i = 0;
  const int n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  bool neg = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  uint64_t v = 0;
  int digits = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + uint64_t(text[i].unicode() - '0');
    // The 2^62 bound keeps v*10 inside uint64_t and the negation inside int64_t.
    if (v > (uint64_t(1) << 62)) return false;
    ++i;
    ++digits;
  }
  if (hadDigits) *hadDigits = digits > 0;
  out = neg ? -int64_t(v) : int64_t(v);
  return true;
}

QString HexText(const QByteArray &octets) { return QString::fromLatin1(octets.toHex().toUpper()); }

// Spaces and tabs are skipped; any other non-hex character counts as digit 0. With an odd count,
// the first digit alone forms the first octet: "ABC" gives 0x0A 0xBC.
QByteArray HexToOctets(const QString &text) {
  QByteArray digits;
  for (QChar c : text)
    if (c != ' ' && c != '\t') digits.append(char(c.unicode() < 128 ? c.unicode() : '?'));
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  QByteArray out;
  int i = 0;
  if (digits.size() % 2) out.append(char(nibble(digits[i++])));
  for (; i + 1 < digits.size(); i += 2)
    out.append(char(nibble(digits[i]) * 16 + nibble(digits[i + 1])));
  return out;
}

// Ticks are hundredths of a second: 8646150 gives "1 day 0:01:01.50". One day takes no comma, more
// days do ("2 days, ...").
QString TimeTicksText(uint32_t ticks) {
  const uint32_t hundredths = ticks % 100, secs = (ticks / 100) % 60, mins = (ticks / 6000) % 60,
                 hours = (ticks / 360000) % 24, days = ticks / 8640000;
  const QString hms = QStringLiteral("%1:%2:%3.%4").arg(hours).arg(mins, 2, 10, QChar('0'))
                          .arg(secs, 2, 10, QChar('0')).arg(hundredths, 2, 10, QChar('0'));
  if (days == 0) return hms;
  if (days == 1) return QStringLiteral("1 day ") + hms;
  return QStringLiteral("%1 days, ").arg(days) + hms;
}

// Reads what TimeTicksText writes: an optional "N day" or "N days," prefix, then [[h:]m:]s[.hh].
// Missing fields count as 0, and so do fields that are not numbers. "1 day 0:01:01.50" gives back
// 8646150.
uint32_t TimeTicksFromText(const QString &text) {
  QString rest = text.trimmed();
  uint64_t days = 0;
  const int dayAt = rest.indexOf(QLatin1String("day"), 0, Qt::CaseInsensitive);
  if (dayAt >= 0) {
    days = rest.left(dayAt).trimmed().toULongLong();
    rest = rest.mid(dayAt + 3);
    if (rest.startsWith('s', Qt::CaseInsensitive)) rest = rest.mid(1);
    rest = rest.trimmed();
    if (rest.startsWith(',')) rest = rest.mid(1).trimmed();
  }
  QStringList parts = rest.split(':');
  const QStringList secParts = parts.takeLast().split('.');
  const uint64_t secs = secParts.value(0).trimmed().toULongLong();
  const uint64_t hund = secParts.value(1).trimmed().toULongLong();
  const uint64_t mins = parts.isEmpty() ? 0 : parts.takeLast().trimmed().toULongLong();
  const uint64_t hours = parts.isEmpty() ? 0 : parts.takeLast().trimmed().toULongLong();
  // The per-field caps keep the sum below uint64 overflow; the check after it then rejects any
  // total above 32 bits.
  if (days > 50000 || hours > 1200000 || mins > 72000000 || secs > 4300000000ull || hund > 430000000000ull) badValue();
  const uint64_t ticks = (((days * 24 + hours) * 60 + mins) * 60 + secs) * 100 + hund;
  if (ticks > 0xFFFFFFFFull) badValue();
  return uint32_t(ticks);
}

QString DoubleText(double v) { return QString::number(v, 'g', 15); }

// Days since 30 December 1899 with the time of day as fraction.
QString BcDateTimeText(double v) {
  // Non-finite values, or values beyond 3e6 days, raise -518 before any date arithmetic. floor
  // splits off the day, so -0.25 becomes day -1 plus 0.75, that is 29 Dec 1899 18:00. A fraction
  // that rounds to a full day moves to midnight of the next day. 1.5 gives "1899/12/31 12:00:00
  // pm".
  if (!std::isfinite(v) || std::fabs(v) > 3e6) badValue();
  const QDate base(1899, 12, 30);
  double days = std::floor(v);
  double frac = v - days;
  qint64 ms = qint64(std::llround(frac * 86400000.0));
  if (ms >= 86400000) { ms -= 86400000; days += 1; }
  const QDateTime dt(base.addDays(qint64(days)), QTime(0, 0).addMSecs(int(ms)));
  const int h = dt.time().hour();
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  return QStringLiteral("%1/%2/%3 %4:%5:%6 %7")
      .arg(dt.date().year(), 4, 10, QChar('0')).arg(dt.date().month(), 2, 10, QChar('0'))
      .arg(dt.date().day(), 2, 10, QChar('0')).arg(h12, 2, 10, QChar('0'))
      .arg(dt.time().minute(), 2, 10, QChar('0')).arg(dt.time().second(), 2, 10, QChar('0'))
      .arg(h < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// Accepts "yyyy/mm/dd h:m[:s] [am|pm]" with the seconds optional. With a third word the hour must
// be 1..12, and only "am" or "pm" change it. Without one the hour is read as 0..23. "1899/12/31
// 12:00:00 pm" gives 1.5. The time is always added as a positive fraction, matching
// BcDateTimeText's floor.
bool BcDateTimeFromText(const QString &text, double &out) {
  const QStringList parts = text.simplified().split(' ');
  if (parts.size() < 2) return false;
  const QStringList d = parts[0].split('/');
  const QStringList t = parts[1].split(':');
  if (d.size() != 3 || t.size() < 2) return false;
  const QDate date(d[0].toInt(), d[1].toInt(), d[2].toInt());
  if (!date.isValid()) return false;
  int h = t[0].toInt();
  const int m = t[1].toInt(), s = t.value(2).toInt();
  if (parts.size() > 2) {
    const QString ap = parts[2].toLower();
    if (h < 1 || h > 12) return false;
    if (ap == QLatin1String("pm") && h != 12) h += 12;
    if (ap == QLatin1String("am") && h == 12) h = 0;
  }
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) return false;
  const qint64 days = QDate(1899, 12, 30).daysTo(date);
  out = double(days) + (h * 3600 + m * 60 + s) / 86400.0;
  return true;
}

QString WireToText(const VxWireValue &v, int32_t syntax) {
  if (!knownSyntax(syntax)) RaiseLibraryError(-511);
  const bool empty = v.Type == WT_NULL || v.IsException() ||
                     ((v.Type == WT_OCTETS || v.Type == WT_OPAQUE) && v.Octets.isEmpty());
  // A null, an exception or an empty octet string reads as kNullValue, except for display strings
  // (empty text) and the octet syntaxes, which handle emptiness in their own case.
  if (!isOctetSyntax(syntax) && empty) return syntax == displaystr ? QString() : kNullValue;

  switch (syntax) {
    case boolean:
      return isNumericWire(v.Type) ? (v.Int ? QStringLiteral("true") : QStringLiteral("false")) : genericText(v);
    case integer:
      return v.Type == WT_INTEGER ? QString::number(int32_t(v.Int)) : genericText(v);
    case counter: case guage: case uinteger:
      return isNumericWire(v.Type) ? QString::number(uint32_t(v.Int)) : genericText(v);
    case timeticks:
      return isNumericWire(v.Type) ? TimeTicksText(uint32_t(v.Int)) : genericText(v);
    case counter64:
      return v.Type == WT_COUNTER64 ? QString::number(v.U64) : genericText(v);
    case bitstr: case octetstr: case opaque: case macaddress:
      // An IpAddress arriving for an octet syntax is still shown as hex. Other non-empty types go
      // through genericText.
      if (v.Type == WT_OCTETS || v.Type == WT_OPAQUE || v.Type == WT_IPADDRESS) return HexText(v.Octets);
      return empty ? QString() : genericText(v);
    case null:
      return kNullValue;
    case objectid:
      return v.Type == WT_OID ? QString::fromLatin1(OidToText(v.Oid)) : genericText(v);
    case ipaddress: case nsapaddr:
      if ((v.Type == WT_IPADDRESS || v.Type == WT_NSAP) && v.Octets.size() == 4) return dottedFromOctets(v.Octets);
      if (v.Type == WT_OCTETS && v.Octets.size() == 4) return dottedFromOctets(v.Octets);
      return genericText(v);
    case displaystr:
      return v.Type == WT_OCTETS || v.Type == WT_OPAQUE ? QString::fromLatin1(v.Octets) : genericText(v);
    case double_:
      if (v.Type != WT_OCTETS && v.Type != WT_OPAQUE) return genericText(v);
      // Fewer than eight octets raise -518; octets past the eighth are ignored.
      if (v.Octets.size() < 8) badValue();
      return DoubleText(doubleFromLE(v.Octets));
    case bcdatetime:
      if (v.Type != WT_OCTETS && v.Type != WT_OPAQUE) return genericText(v);
      if (v.Octets.size() < 8) badValue();
      return BcDateTimeText(doubleFromLE(v.Octets));
    case datetime: {
      if (v.Type != WT_OCTETS && v.Type != WT_OPAQUE) return genericText(v);
      VxDateTime dt;
      // Only the first eleven octets go to VxDateTime; a failed parse raises -518.
      if (!dt.FromOctets(v.Octets.left(11))) badValue();
      return dt.ToText();
    }
  }
  RaiseLibraryError(-511);
}

// Options, when present, turns the raw value text into the text the control shows.
QString WireToValueText(const VxWireValue &v, const VxSNMPVarDef &def) {
  const QString text = WireToText(v, def.Syntax);
  return def.Options ? def.Options->ValueToText(text) : text;
}

VxWireValue TextToWire(const QString &text, int32_t syntax) {
  if (!knownSyntax(syntax)) RaiseLibraryError(-511);
  // kNullValue text, or the null syntax, gives a default-constructed value whatever the syntax.
  if (text == kNullValue || syntax == null) return VxWireValue();
  int64_t n = 0;
  switch (syntax) {
    case boolean:
      // Only the exact text "true" gives 1; anything else, including "TRUE", gives 0.
      return VxWireValue::Integer(WT_INTEGER, text == QLatin1String("true") ? 1 : 0);
    case integer:
      // Through LeadingNumber, trailing text is ignored and empty text gives 0. Only values
      // outside the 32-bit range, or past 2^62, raise -518.
      if (!LeadingNumber(text, n) || n < INT32_MIN || n > INT32_MAX) badValue();
      return VxWireValue::Integer(WT_INTEGER, n);
    case counter: case guage: case uinteger:
      if (!LeadingNumber(text, n) || n < 0 || n > int64_t(UINT32_MAX)) badValue();
      // The wire type follows the syntax, so a Gauge32 definition sends WT_GAUGE32 and not a
      // counter.
      return VxWireValue::Integer(syntax == counter ? WT_COUNTER32 : syntax == guage ? WT_GAUGE32 : WT_UINTEGER, n);
    case timeticks:
      return VxWireValue::Integer(WT_TIMETICKS, TimeTicksFromText(text));
    case bitstr: case octetstr: case macaddress:
      return VxWireValue::Bytes(WT_OCTETS, HexToOctets(text));
    case opaque:
      return VxWireValue::Bytes(WT_OPAQUE, HexToOctets(text));
    case objectid: {
      VxWireValue w;
      w.Type = WT_OID;
      // An OID longer than 128 sub-identifiers is refused like unparsable text.
      if (!ParseOid(text.trimmed().toLatin1(), w.Oid) || w.Oid.size() > 128) badValue();
      return w;
    }
    case ipaddress: case nsapaddr: {
      QByteArray ip;
      if (!parseIp(text, ip)) badValue();
      return VxWireValue::Bytes(syntax == ipaddress ? WT_IPADDRESS : WT_NSAP, ip);
    }
    case counter64: {
      bool ok = false;
      VxWireValue w;
      w.Type = WT_COUNTER64;
      // Unlike the 32-bit numbers, the whole trimmed text must be an unsigned number, or -518 is
      // raised.
      w.U64 = text.trimmed().toULongLong(&ok);
      if (!ok) badValue();
      return w;
    }
    case double_: {
      bool ok = false;
      const double d = text.trimmed().toDouble(&ok);
      if (!ok) badValue();
      // Sent as eight little-endian octets in an octet string, the form doubleFromLE reads back.
      return VxWireValue::Bytes(WT_OCTETS, doubleToLE(d));
    }
    case bcdatetime: {
      double d = 0;
      if (!BcDateTimeFromText(text, d)) badValue();
      return VxWireValue::Bytes(WT_OCTETS, doubleToLE(d));
    }
    case datetime: {
      VxDateTime dt;
      if (!dt.FromText(text)) badValue();
      return VxWireValue::Bytes(WT_OCTETS, dt.ToOctets());
    }
    case displaystr:
      // toLatin1 would replace a character above U+00FF, so the octets sent would differ from the
      // text shown.
      if (!FitsDisplayString(text)) badValue();  // never sent as a value other than the one shown
      return VxWireValue::Bytes(WT_OCTETS, text.toLatin1());
  }
  RaiseLibraryError(-511);
}

bool FitsDisplayString(const QString &text) {
  // Every character must fit one octet; a single one above 0xFF makes the whole text unfit.
  for (const QChar c : text)
    if (c.unicode() > 0xFF) return false;  // one octet per character, as the device's strings read back
  return true;
}

// Options maps the shown text back to value text before the syntax conversion.
VxWireValue ValueTextToWire(const VxSNMPVarDef &def) {
  return TextToWire(def.Options ? def.Options->TextToValue(def.Value) : def.Value, def.Syntax);
}

// Reads one index component from `sub` at `pos` and leaves `pos` after it. Numbers take one
// sub-identifier. Strings and OIDs take a length first unless impliedLast, and then run to the
// end. For octetstr, {2, 1, 255} gives "01FF". Addresses, MAC addresses and date-times take a
// fixed count of octets.
QString DecodeIndex(const VxSNMPVarDef &def, bool impliedLast, const VxSubIds &sub, size_t &pos) {
  QString text;
  switch (def.Syntax) {
    case boolean: text = takeOne(sub, pos) ? QStringLiteral("true") : QStringLiteral("false"); break;
    case integer: text = QString::number(int32_t(takeOne(sub, pos))); break;
    case counter: case guage: case uinteger: text = QString::number(takeOne(sub, pos)); break;
    case timeticks: text = TimeTicksText(takeOne(sub, pos)); break;
    case bitstr: case octetstr: case opaque: case displaystr: case objectid: {
      size_t n;
      if (impliedLast) {
        n = sub.size() - pos;
      } else {
        n = takeOne(sub, pos);
        // A length larger than what remains raises -514 before any octet is read.
        if (n > sub.size() - pos) RaiseLibraryError(-514);
      }
      if (def.Syntax == objectid) {
        // OID sub-identifiers may exceed 255, so they are taken as a block rather than through
        // takeOctet.
        text = QString::fromLatin1(OidToText(sub.data() + pos, n));
        pos += n;
      } else {
        QByteArray o;
        for (size_t k = 0; k < n; ++k) o.append(char(takeOctet(sub, pos)));
        text = def.Syntax == displaystr ? QString::fromLatin1(o) : HexText(o);
      }
      break;
    }
    case null: text = kNullValue; break;
    case ipaddress: case nsapaddr: {
      QByteArray o;
      for (int k = 0; k < 4; ++k) o.append(char(takeOctet(sub, pos)));
      text = dottedFromOctets(o);
      break;
    }
    case macaddress: {
      QByteArray o;
      for (int k = 0; k < 6; ++k) o.append(char(takeOctet(sub, pos)));
      text = HexText(o);
      break;
    }
    case datetime: {
      QByteArray o;
      for (int k = 0; k < 11; ++k) o.append(char(takeOctet(sub, pos)));
      VxDateTime dt;
      if (!dt.FromOctets(o)) badValue();
      text = dt.ToText();
      break;
    }
    case counter64: {
      // Counter64 puts the high word first; double_ and bcdatetime below put the low word first,
      // and EncodeIndex writes both in these orders.
      const uint64_t high = takeOne(sub, pos), low = takeOne(sub, pos);
      text = QString::number((high << 32) | low);
      break;
    }
    case double_: case bcdatetime: {
      const uint32_t low = takeOne(sub, pos), high = takeOne(sub, pos);
      const double d = doubleFromWords(low, high);
      text = def.Syntax == double_ ? DoubleText(d) : BcDateTimeText(d);
      break;
    }
    default:
      RaiseLibraryError(-511);
  }
  return def.Options ? def.Options->ValueToText(text) : text;
}

// Appends the index encoding of def.Value to `out`, mirroring DecodeIndex component by component.
// Numeric syntaxes pass through TextToWire first, so out-of-range text raises -518. A negative
// integer is stored as its 32-bit pattern: -1 becomes 4294967295, which DecodeIndex turns back
// into -1 through its int32_t cast.
void EncodeIndex(const VxSNMPVarDef &def, bool impliedLast, VxSubIds &out) {
  const QString text = def.Options ? def.Options->TextToValue(def.Value) : def.Value;
  auto addOctets = [&](const QByteArray &o, bool withLength) {
    if (withLength) out.push_back(uint32_t(o.size()));
    for (char c : o) out.push_back(uint8_t(c));
  };
  switch (def.Syntax) {
    case null: return;
    case boolean: case integer: case counter: case guage: case uinteger: case timeticks: {
      const VxWireValue w = TextToWire(text, def.Syntax);
      out.push_back(uint32_t(w.Int));
      return;
    }
    case bitstr: case octetstr: case opaque: addOctets(HexToOctets(text), !impliedLast); return;
    case displaystr: addOctets(text.toLatin1(), !impliedLast); return;
    case objectid: {
      VxSubIds o;
      if (!ParseOid(text.trimmed().toLatin1(), o)) badValue();
      if (!impliedLast) out.push_back(uint32_t(o.size()));
      out.insert(out.end(), o.begin(), o.end());
      return;
    }
    // An address is always four octets with no length sub-identifier, as DecodeIndex reads it.
    case ipaddress: case nsapaddr: addOctets(TextToWire(text, def.Syntax).Octets, false); return;
    case macaddress: {
      const QByteArray o = HexToOctets(text);
      if (o.size() >= 6) addOctets(o.left(6), false);
      return;
    }
    case datetime: addOctets(TextToWire(text, datetime).Octets, false); return;
    case counter64: {
      const uint64_t v = TextToWire(text, counter64).U64;
      out.push_back(uint32_t(v >> 32));
      out.push_back(uint32_t(v));
      return;
    }
    case double_: case bcdatetime: {
      const QByteArray o = TextToWire(text, def.Syntax).Octets;
      uint64_t bits = 0;
      // Rebuilds the double's bits from the little-endian octets, then pushes the low word before
      // the high one, the order DecodeIndex reads back.
      for (int i = 7; i >= 0; --i) bits = (bits << 8) | uint8_t(o[i]);
      out.push_back(uint32_t(bits));
      out.push_back(uint32_t(bits >> 32));
      return;
    }
    default:
      RaiseLibraryError(-511);
  }
}
