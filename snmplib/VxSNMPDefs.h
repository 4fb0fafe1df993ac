#pragma once
// Codes shared by definitions, lists and the request engine.
#include <cstdint>

// Access flags of a definition (bit values).
enum VxAccess : int32_t {
  notaccess = 1,   // key column: decoded from the instance, never requested
  readonly = 2,
  writeonly = 4,
  readwrite = 6,
  derived = 8,     // shown as a list-view column although not requested
  hidden = 16,     // never a shown list-view column
  invalid = 32,    // left out of every get and set
  implied = 64,    // last key coded without a length sub-identifier
};

// Syntax codes. 2..6 and 64..71 are the ASN.1 tags; the others are the library's own.
enum VxSyntax : int32_t {
  boolean = 1,
  integer = 2,
  bitstr = 3,
  octetstr = 4,
  null = 5,
  objectid = 6,
  ipaddress = 64,
  counter = 65,
  guage = 66,
  timeticks = 67,
  opaque = 68,
  nsapaddr = 69,
  counter64 = 70,
  uinteger = 71,
  double_ = 72,     // "double" is a keyword
  macaddress = 73,
  datetime = 74,
  bcdatetime = 75,
  displaystr = 76,
  bool8 = 193,
  int8 = 194,
  uint8 = 195,
  bool16 = 196,
  int16 = 197,
  uint16 = 198,
};

// Variable list types.
enum VxListType : uint8_t {
  SVT_SV = 0,   // single scalars: ".0" appended
  MVT_SV = 1,   // identifiers already carry their instance
  MVT_FMV = 2,  // walk over table rows; bound controls disabled until a row is selected
  MVT_UMV = 3,  // the same walk without the disabling
};

// Option list kinds.
enum VxOptionKind : int32_t {
  numeric = 1,
  textual = 2,
  prefix = 3,
};
