#pragma once
// The conceptual rows of the device MIB: which identifiers of the catalogue are columns of a table
// and how the table's instances are indexed. The catalogue holds each object's identifier, name,
// syntax and access; this says how the device arranges them, for the MIB module made from both.
struct ZavMibRow {
  const char *Entry;        // the row's identifier below R, e.g. "2.1.1.1"
  const char *Prefix;       // names the table (Prefix + "Table") and the row (Prefix + "Entry")
  const char *Indexes;      // blank-separated: zavRadio, zavRow or the name of a column of the row
  const char *Description;  // one line
};

// Ends with a record whose Entry is null.
extern const ZavMibRow kZavMibRows[];
