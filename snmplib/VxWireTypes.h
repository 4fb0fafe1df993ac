#pragma once
// Which SNMP types a definition's syntax takes from the device. An answer of another type is no
// value of that object: it is refused rather than shown as one.
#include <QString>
#include <cstdint>

struct VxWireValue;

// True when a received value fits `syntax`. Values that carry none (NULL and the exception
// values) fit every syntax: the received-value rule gives them their text. An integer object
// takes the unsigned types too while the value lies in its range, an address object four octets
// of an OCTET STRING. A syntax the conversions do not know is left to them (-511).
bool WireTypeFits(int32_t syntax, const VxWireValue &value);

// What a refused value was, for the message: its SNMP type ("OCTET STRING", "Counter32", ...),
// with the value itself where the type would do and only the value is out of range.
QString RefusedWireText(int32_t syntax, const VxWireValue &value);

// The SNMP name of a wire type.
QString WireTypeName(uint8_t wireType);
