#pragma once
// One SNMP variable: identifier, caption, syntax, access and its current value as text.
#include <QByteArray>
#include <QString>
#include "VxSNMPDefs.h"

class VxOptionList;

// A record of a static definition table. The table ends with a record whose Oid is null.
struct VxSNMPVarDefStatic {
  const char *Oid;
  const char *Name;
  int32_t Syntax;
  int32_t Access;
  const VxOptionList *Options;
};

struct VxSNMPVarDef {
  QByteArray Oid;                 // dotted decimal, no leading dot, scalars without ".0"
  QString Name;                   // caption; list-view column caption
  int32_t Syntax = integer;
  int32_t Access = readwrite;
  const VxOptionList *Options = nullptr;  // shared, never owned
  QString GetFormula;
  QString SetFormula;
  QString Extra;
  QString Value;                  // display form; "(NULL)" / "(NOTDONE)" markers
  QByteArray Instance;            // full identifier of the instance last read

  VxSNMPVarDef() = default;
  explicit VxSNMPVarDef(const VxSNMPVarDefStatic &s)
      : Oid(s.Oid), Name(QString::fromLatin1(s.Name ? s.Name : "")), Syntax(s.Syntax), Access(s.Access),
        Options(s.Options) {}
};

inline const QString kNullValue = QStringLiteral("(NULL)");
inline const QString kNotDoneValue = QStringLiteral("(NOTDONE)");
