#pragma once
// Which SNMP types a definition's syntax takes from the device. An answer of another type is no
// value of that object: it is refused rather than shown as one.
#include <QString>
#include <cstdint>

// True when a received value of `wireType` fits `syntax`. Values that carry none (the exception
// values) fit every syntax; a syntax the conversions do not know is left to them (-511).
bool WireTypeFits(int32_t syntax, uint8_t wireType);

// The SNMP name of a wire type, for messages ("OCTET STRING", "Counter32", ...).
QString WireTypeName(uint8_t wireType);
