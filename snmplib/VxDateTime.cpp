/*
 * Converts the DateAndTime fields to and from text and the 11-octet wire form. FromText tries each
 * offset pattern with a small Scanner that starts again at every pattern, and writes the fields
 * only on a full match. The octet form is read and written byte by byte, with the year most
 * significant octet first.
 */
#include "VxDateTime.h"

#include <QDateTime>
#include <array>
#include <limits>

// Decisecond, direction and offset keep their member defaults of 0, '+' and 0; seconds are whole.
VxDateTime::VxDateTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  Year = uint16_t(d.year());
  Month = uint8_t(d.month());
  Day = uint8_t(d.day());
  Hour = uint8_t(t.hour());
  Minute = uint8_t(t.minute());
  Second = uint8_t(t.second());
}

namespace {

// A scanf-like reader for one fixed pattern: '#' reads a decimal number (leading blanks and a
// sign allowed), any other character must match. Returns how many numbers were read.
class Scanner {
public:
  explicit Scanner(const QString &text) : s(text) {}

  // Starts at the first character on each call, so one Scanner can try several patterns; out must
  // hold one int per '#'. Text after the end of the pattern is not looked at.
  int Scan(const char *pattern, int *out) {
    pos = 0;
    int n = 0;
    for (const char *p = pattern; *p; ++p) {
      if (*p == '#') {
        if (!number(out[n])) return n;
        ++n;
      } else {
        if (pos >= s.size() || s.at(pos) != QLatin1Char(*p)) return n;
        ++pos;
      }
    }
    return n;
  }

private:
  bool number(int &out) {
    while (pos < s.size() && s.at(pos).isSpace()) ++pos;
    bool negative = false;
    if (pos < s.size() && (s.at(pos) == QLatin1Char('+') || s.at(pos) == QLatin1Char('-'))) {
      negative = s.at(pos) == QLatin1Char('-');
      ++pos;
    }
    const qsizetype first = pos;
    long long v = 0;
    while (pos < s.size() && s.at(pos) >= QLatin1Char('0') && s.at(pos) <= QLatin1Char('9')) {
      // Digits are still consumed once the value passes the int maximum, and the value is clamped
      // below: 99999999999 reads as 2147483647 and -99999999999 as -2147483647.
      if (v <= std::numeric_limits<int>::max()) v = v * 10 + (s.at(pos).unicode() - '0');
      ++pos;
    }
    if (pos == first) return false;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    out = int(negative ? -v : v);
    return true;
  }

  const QString &s;
  qsizetype pos = 0;
};

}  // namespace

bool VxDateTime::FromText(const QString &text) {
  Scanner sc(text);
  std::array<int, 9> v{};
  char direction = '+';
  // The + pattern is tried first; a text with no offset scans 7 numbers under each offset pattern
  // and then falls to the plain one.
  if (sc.Scan("#-#-#,#:#:#.#,+#:#", v.data()) != 9) {
    if (sc.Scan("#-#-#,#:#:#.#,-#:#", v.data()) == 9) {
      direction = '-';
    } else if (sc.Scan("#-#-#,#:#:#.#", v.data()) == 7) {
      // A failed offset scan may already have filled v[7]: for ",+5:x" the first pattern reads 5
      // before it stops, so the offset is cleared here.
      v[7] = v[8] = 0;
    } else {
      return false;
    }
  }
  // Fields keep the low bits of what was written, as the octets on the wire would.
  Year = uint16_t(unsigned(v[0]));
  Month = uint8_t(unsigned(v[1]));
  Day = uint8_t(unsigned(v[2]));
  Hour = uint8_t(unsigned(v[3]));
  Minute = uint8_t(unsigned(v[4]));
  Second = uint8_t(unsigned(v[5]));
  Decisecond = uint8_t(unsigned(v[6]));
  Direction = direction;
  UtcHours = uint8_t(unsigned(v[7]));
  UtcMinutes = uint8_t(unsigned(v[8]));
  return true;
}

QString VxDateTime::ToText() const {
  QString s = QStringLiteral("%1-%2-%3,%4:%5:%6.%7")
                  .arg(Year)
                  .arg(Month)
                  .arg(Day)
                  .arg(Hour)
                  .arg(Minute)
                  .arg(Second)
                  .arg(Decisecond);
  // A zero offset is left out, so a value read from ",-0:0" prints with no offset at all.
  if ((UtcHours != 0 || UtcMinutes != 0) && (Direction == '+' || Direction == '-'))
    s += QStringLiteral(",%1%2:%3").arg(QLatin1Char(Direction)).arg(UtcHours).arg(UtcMinutes);
  return s;
}

bool VxDateTime::FromOctets(const QByteArray &octets, bool *ok) {
  const bool enough = octets.size() >= 11;
  if (ok) *ok = enough;
  if (!enough) return false;
  const auto at = [&octets](int i) { return uint8_t(octets.at(i)); };
  // Octets 0x07 0xD0 give year 2000.
  Year = uint16_t((at(0) << 8) | at(1));
  Month = at(2);
  Day = at(3);
  Hour = at(4);
  Minute = at(5);
  Second = at(6);
  Decisecond = at(7);
  // The direction octet is stored as read; ToText prints an offset only when the direction is '+'
  // or '-'.
  Direction = char(at(8));
  UtcHours = at(9);
  UtcMinutes = at(10);
  return true;
}

QByteArray VxDateTime::ToOctets() const {
  QByteArray o(11, '\0');
  o[0] = char(Year >> 8);
  o[1] = char(Year & 0xff);
  o[2] = char(Month);
  o[3] = char(Day);
  o[4] = char(Hour);
  o[5] = char(Minute);
  o[6] = char(Second);
  o[7] = char(Decisecond);
  o[8] = Direction;
  o[9] = char(UtcHours);
  o[10] = char(UtcMinutes);
  return o;
}
