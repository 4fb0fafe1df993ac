#pragma once
// The SNMPv2 DateAndTime value: 11 octets, year first and most significant octet first on the wire.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct VxDateTime {
  uint16_t Year = 0;  // host byte order
  uint8_t Month = 0;
  uint8_t Day = 0;
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
  uint8_t Decisecond = 0;
  char Direction = '+';
  uint8_t UtcHours = 0;
  uint8_t UtcMinutes = 0;

  // The current local date and time, decisecond 0, direction + and no offset.
  VxDateTime();

  // "y-m-d,h:m:s.d" optionally followed by ",+h:m" or ",-h:m". False leaves the value unchanged.
  bool FromText(const QString &text);
  // The offset is written only when it is not zero and the direction is + or -.
  QString ToText() const;

  // Needs at least 11 octets (only the first 11 are read); false and unchanged otherwise.
  bool FromOctets(const QByteArray &octets, bool *ok = nullptr);
  QByteArray ToOctets() const;
};
