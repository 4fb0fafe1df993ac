#include "ZavMibModule.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <memory>
#include <set>

#include "VxOid.h"
#include "VxOptionList.h"
#include "ZavCatalogue.h"
#include "ZavMibRows.h"

namespace {

// ---- names ------------------------------------------------------------------------------------

bool isDescriptor(const QString &s) {
  static const QRegularExpression re(QStringLiteral("^[a-z][A-Za-z0-9]{0,63}$"));
  return re.match(s).hasMatch();
}

// "Open System / Shared Key" -> {"Open", "System", "Shared", "Key"}; signs before digits and "%"
// become words, so that "Half(-3dB)" and "(GMT+01:00)" keep their meaning.
QStringList words(const QString &text) {
  QStringList out;
  QString word;
  auto flush = [&] {
    if (!word.isEmpty()) out << word;
    word.clear();
  };
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool digitNext = i + 1 < text.size() && text[i + 1].isDigit();
    if (c.isLetterOrNumber() && c.unicode() < 128) {
      word += c;
    } else {
      flush();
      if (c == '-' && digitNext)
        out << QStringLiteral("Minus");
      else if (c == '+' && digitNext)
        out << QStringLiteral("Plus");
      else if (c == '%')
        out << QStringLiteral("Percent");
    }
  }
  flush();
  return out;
}

QString upperFirst(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// Words joined in camel case, the first in lower case: "WPA-Enterprise" -> "wpaEnterprise".
QString camel(const QString &text) {
  const QStringList w = words(text);
  QString out;
  for (int i = 0; i < w.size(); ++i) out += i == 0 ? w[i].toLower() : upperFirst(w[i]);
  if (!out.isEmpty() && out[0].isDigit()) out.prepend(QLatin1Char('v'));
  return out;
}

QString sectionName(const char *title) {
  return QString::fromLatin1(title).remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)$")));
}

// ---- the model --------------------------------------------------------------------------------

struct Row {
  const ZavMibRow *Info;
  VxSubIds Entry;
  QString TableName, EntryName, TypeName;
  QStringList Indexes;  // descriptors
};

struct Object {
  VxSubIds Oid;
  QString Descriptor;
  QStringList Names;
  QString Section;
  int32_t Syntax = integer;
  bool Writable = false, Readable = false;
  const VxOptionList *Options = nullptr;
  Row *InRow = nullptr;
};

struct Placement {
  QString Name;
  Object *Obj;
  VxSubIds Instance;
  QByteArray Oid;
};

struct Model {
  std::vector<std::unique_ptr<Row>> Rows;
  std::map<VxSubIds, std::unique_ptr<Object>> Objects;
  std::vector<Placement> Placements;
  QString Error;
};

VxSubIds parse(const QByteArray &text) {
  VxSubIds ids;
  ParseOid(text, ids);
  return ids;
}

bool startsWith(const VxSubIds &oid, const VxSubIds &prefix) {
  return oid.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), oid.begin());
}

Model build() {
  Model m;
  for (const ZavMibRow *r = kZavMibRows; r->Entry; ++r) {
    auto row = std::make_unique<Row>();
    row->Info = r;
    row->Entry = parse(QByteArray(kZavRootR) + '.' + r->Entry);
    row->TableName = QString::fromLatin1(r->Prefix) + QStringLiteral("Table");
    row->EntryName = QString::fromLatin1(r->Prefix) + QStringLiteral("Entry");
    row->TypeName = upperFirst(row->EntryName);
    m.Rows.push_back(std::move(row));
  }
  std::vector<Object *> order;
  ZavForEachObject([&](const ZavMibSection &s, const ZavMibObject &o) {
    if (o.Form == ZavForm::RowKey || !m.Error.isEmpty()) return;
    const VxSubIds oid = parse(o.Def.Oid);
    Row *row = nullptr;
    for (auto &r : m.Rows)
      if (startsWith(oid, r->Entry) && (!row || r->Entry.size() > row->Entry.size())) row = r.get();
    VxSubIds object = oid, instance;
    if (row) {
      object.assign(oid.begin(), oid.begin() + long(row->Entry.size()) + 1);
      instance.assign(oid.begin() + long(object.size()), oid.end());
      if (o.Form == ZavForm::Scalar) instance = {0};  // a device-wide value kept in a radio's row
    } else if (o.Form == ZavForm::Scalar) {
      instance = {0};
    } else if (o.Form == ZavForm::Instance && oid.back() == 0) {
      object.pop_back();
      instance = {0};
    } else {
      m.Error = QStringLiteral("%1 (%2) lies in no row of the MIB").arg(QString::fromLatin1(o.Def.Name), o.Def.Oid);
      return;
    }
    std::unique_ptr<Object> &slot = m.Objects[object];
    if (!slot) {
      slot = std::make_unique<Object>();
      slot->Oid = object;
      slot->Syntax = o.Def.Syntax;
      slot->Section = sectionName(s.Title);
      slot->InRow = row;
      order.push_back(slot.get());
    }
    Object &obj = *slot;
    const QString name = QString::fromLatin1(o.Def.Name);
    if (!obj.Names.contains(name)) obj.Names << name;
    if (!obj.Options) obj.Options = o.Def.Options;
    // Declared invalid: pages switch such a definition on for their reads and writes.
    if (o.Def.Access & (writeonly | invalid)) obj.Writable = true;
    if (o.Def.Access & readonly) obj.Readable = true;
    QByteArray full(o.Def.Oid);
    if (o.Form == ZavForm::Scalar) full += ".0";
    m.Placements.push_back({name, &obj, instance, full});
  });
  // Descriptors: the catalogue's name where it is one and no other object has it; otherwise the
  // row's prefix (or nothing, for a scalar) with the name's words.
  std::map<QString, int> uses;
  for (Object *o : order)
    if (isDescriptor(o->Names[0])) ++uses[o->Names[0]];
  std::set<QString> taken;
  for (auto &r : m.Rows) taken.insert({r->TableName, r->EntryName});
  for (Object *o : order) {
    QString d = o->Names[0];
    if (!isDescriptor(d) || uses[d] > 1)
      d = o->InRow ? QString::fromLatin1(o->InRow->Info->Prefix) + upperFirst(camel(d)) : camel(d);
    if (!isDescriptor(d) || taken.count(d)) {
      m.Error = QStringLiteral("no name for %1 in the MIB").arg(o->Names[0]);
      return m;
    }
    taken.insert(d);
    o->Descriptor = d;
  }
  for (auto &r : m.Rows) {
    for (const QString &token : QString::fromLatin1(r->Info->Indexes).split(' ')) {
      QString index = token.startsWith(QLatin1String("zav")) ? token : QString();
      for (auto &[oid, o] : m.Objects)
        if (o->InRow == r.get() && o->Names.contains(token)) index = o->Descriptor;
      if (index.isEmpty()) m.Error = QStringLiteral("index %1 of %2 is no column of it").arg(token, r->EntryName);
      r->Indexes << index;
    }
  }
  return m;
}

// ---- text ---------------------------------------------------------------------------------------

QString syntaxText(const Object &o, bool inSequence) {
  switch (o.Syntax) {
    case ipaddress:
      return QStringLiteral("IpAddress");
    case macaddress:
      return QStringLiteral("MacAddress");
    case displaystr:
      return QStringLiteral("DisplayString");
    default:
      break;
  }
  // An index column: tools decode instances by its range.
  if (!o.Writable && !o.Readable)
    return inSequence ? QStringLiteral("Integer32") : QStringLiteral("Integer32 (0..2147483647)");
  if (!o.Options || o.Options->OptionKind != numeric) return QStringLiteral("Integer32");
  // An enumeration where every value has a label of its own, in the order of the values.
  std::map<int32_t, QString> labels;
  std::set<QString> seen;
  for (int i = 0; i < o.Options->Count(); ++i) {
    const VxOptionPair &p = o.Options->Item(i);
    const QString label = camel(p.Text);
    if (!isDescriptor(label) || seen.count(label) || p.Value < 0 || labels.count(p.Value))
      return QStringLiteral("Integer32");
    seen.insert(label);
    labels[p.Value] = label;
  }
  if (inSequence) return QStringLiteral("INTEGER");
  QStringList named;
  for (const auto &[value, label] : labels) named << QStringLiteral("%1(%2)").arg(label).arg(value);
  return QStringLiteral("INTEGER {\n                    ") + named.join(QStringLiteral(",\n                    ")) +
         QStringLiteral("\n                }");
}

QString accessText(const Object &o) {
  if (o.Writable) return QStringLiteral("read-write");
  if (o.Readable) return QStringLiteral("read-only");
  return QStringLiteral("not-accessible");
}

QString descriptionOf(const Object &o) {
  QString d = o.Section + QStringLiteral(": ") + o.Names[0].trimmed() + QLatin1Char('.');
  if (o.Names.size() > 1) {
    QStringList others = o.Names.mid(1);
    for (QString &n : others) n = n.trimmed();
    d += QStringLiteral(" Also known as ") + others.join(QStringLiteral(", ")) + QLatin1Char('.');
  }
  if (o.Options && syntaxText(o, true) == QLatin1String("Integer32")) {
    QStringList values;
    for (int i = 0; i < o.Options->Count(); ++i)
      values << QStringLiteral("%1=%2").arg(o.Options->Item(i).Value).arg(o.Options->Item(i).Text);
    d += QStringLiteral(" Values: ") + values.join(QStringLiteral("; ")) + QLatin1Char('.');
  }
  if (!o.Writable && !o.Readable) d += QStringLiteral(" Index of its row.");
  return d;
}

QString objectType(const QString &name, const QString &syntax, const QString &access, const QString &description,
                   const QString &parent, uint32_t arc, const QString &index = QString()) {
  QString t = QStringLiteral(
                  "%1 OBJECT-TYPE\n    SYNTAX      %2\n    MAX-ACCESS  %3\n    STATUS      current\n"
                  "    DESCRIPTION\n        \"%4\"\n")
                  .arg(name, syntax, access, description);
  if (!index.isEmpty()) t += QStringLiteral("    INDEX       { %1 }\n").arg(index);
  return t + QStringLiteral("    ::= { %1 %2 }\n\n").arg(parent).arg(arc);
}

const char *kHeader =
    "-- The private MIB of the ZAV-5120AP dual-band outdoor access point, as its management module\n"
    "-- reads and writes it. Made by zav-mibgen from the module's object catalogue: do not edit.\n\n"
    "ZAV-5120AP-MIB DEFINITIONS ::= BEGIN\n\n"
    "IMPORTS\n"
    "    MODULE-IDENTITY, OBJECT-TYPE, Integer32, IpAddress, enterprises\n"
    "        FROM SNMPv2-SMI\n"
    "    DisplayString, MacAddress\n"
    "        FROM SNMPv2-TC\n"
    "    MODULE-COMPLIANCE, OBJECT-GROUP\n"
    "        FROM SNMPv2-CONF;\n\n"
    "zav5120apMIB MODULE-IDENTITY\n"
    "    LAST-UPDATED \"202601010000Z\"\n"
    "    ORGANIZATION \"ZAV-5120AP management module\"\n"
    "    CONTACT-INFO \"See the README of the ZAV-5120AP management module.\"\n"
    "    DESCRIPTION\n"
    "        \"The objects of the ZAV-5120AP access point that its management module reads and\n"
    "        writes. Per-radio tables are indexed by zavRadio: 1 is the IEEE 802.11a radio, 2 the\n"
    "        IEEE 802.11g radio.\"\n"
    "    REVISION     \"202601010000Z\"\n"
    "    DESCRIPTION  \"Made from the management module's object catalogue.\"\n"
    "    ::= { zavEnterprise 99 }\n\n";

// Names of the nodes between the enterprise arc and the objects.
QString nodeName(const VxSubIds &oid, const VxSubIds &r, const VxSubIds &q) {
  const VxSubIds *root = startsWith(oid, r) ? &r : &q;
  QStringList arcs;
  for (size_t k = root->size(); k < oid.size(); ++k) arcs << QString::number(oid[k]);
  return (root == &r ? QStringLiteral("zavR") : QStringLiteral("zavQ")) + arcs.join(QLatin1Char('x'));
}

}  // namespace

bool ZavMibModuleText(QString &text, QString *error) {
  Model m = build();
  if (!m.Error.isEmpty()) {
    if (error) *error = m.Error;
    return false;
  }
  const VxSubIds enterprise = parse(QByteArray("1.3.6.1.4.1.") + QByteArray::number(kZavEnterpriseNumber));
  const VxSubIds r = parse(kZavRootR), q = parse(kZavRootQ);
  // Every named identifier, so that a parent's name is always found.
  std::map<VxSubIds, QString> names{{enterprise, QStringLiteral("zavEnterprise")},
                                    {r, QStringLiteral("zav5120apObjects")},
                                    {q, QStringLiteral("zav5120apProduct")}};
  for (auto &row : m.Rows) {
    names[row->Entry] = row->EntryName;
    names[VxSubIds(row->Entry.begin(), row->Entry.end() - 1)] = row->TableName;
  }
  for (auto &[oid, o] : m.Objects) names[oid] = o->Descriptor;
  // Nodes: every ancestor below the enterprise arc that has no name yet.
  std::map<VxSubIds, QString> nodes;
  for (auto [oid, name] : std::map<VxSubIds, QString>(names))
    for (VxSubIds up(oid.begin(), oid.end() - 1); up.size() > enterprise.size(); up.pop_back())
      if (!names.count(up)) {
        const bool underRoot = startsWith(up, r) || startsWith(up, q);
        names[up] = nodes[up] =
            underRoot
                ? nodeName(up, r, q)
                : QStringLiteral("zavArc%1").arg(OidToText(up).mid(OidToText(enterprise).size() + 1).replace('.', 'x'));
      }
  auto parentOf = [&](const VxSubIds &oid) {
    const VxSubIds up(oid.begin(), oid.end() - 1);
    return up == enterprise ? QStringLiteral("zavEnterprise") : names.at(up);
  };

  text = QString::fromLatin1(kHeader);
  text += QStringLiteral("zavEnterprise OBJECT IDENTIFIER ::= { enterprises %1 }\n").arg(kZavEnterpriseNumber);
  nodes[r] = names[r];
  nodes[q] = names[q];
  for (auto &[oid, name] : nodes)
    text += QStringLiteral("%1 OBJECT IDENTIFIER ::= { %2 %3 }\n").arg(name, parentOf(oid)).arg(oid.back());
  text += QLatin1Char('\n');

  // The index objects every table draws on. The device serves no instance of them.
  text += QStringLiteral("zavIndexes OBJECT IDENTIFIER ::= { zav5120apMIB 1 }\n\n");
  text += objectType(QStringLiteral("zavIndexTable"), QStringLiteral("SEQUENCE OF ZavIndexEntry"),
                     QStringLiteral("not-accessible"), QStringLiteral("The index objects of the device's tables."),
                     QStringLiteral("zavIndexes"), 1);
  text += objectType(QStringLiteral("zavIndexEntry"), QStringLiteral("ZavIndexEntry"), QStringLiteral("not-accessible"),
                     QStringLiteral("A radio and an entry number."), QStringLiteral("zavIndexTable"), 1,
                     QStringLiteral("zavRadio, zavRow"));
  text += QStringLiteral("ZavIndexEntry ::= SEQUENCE {\n    zavRadio Integer32,\n    zavRow   Integer32\n}\n\n");
  text += objectType(QStringLiteral("zavRadio"), QStringLiteral("Integer32 (0..255)"), QStringLiteral("not-accessible"),
                     QStringLiteral("A radio: 1 is the IEEE 802.11a radio, 2 the IEEE 802.11g radio. adAntenna, which\n"
                                    "        serves both, has instance 0."),
                     QStringLiteral("zavIndexEntry"), 1);
  text += objectType(QStringLiteral("zavRow"), QStringLiteral("Integer32 (1..2147483647)"),
                     QStringLiteral("not-accessible"), QStringLiteral("The number of an entry in a list, from 1."),
                     QStringLiteral("zavIndexEntry"), 2);

  QStringList grouped;
  const Row *openRow = nullptr;
  for (auto &[oid, o] : m.Objects) {
    if (o->InRow && o->InRow != openRow) {
      openRow = o->InRow;
      const Row &row = *openRow;
      const VxSubIds table(row.Entry.begin(), row.Entry.end() - 1);
      text += objectType(row.TableName, QStringLiteral("SEQUENCE OF ") + row.TypeName, QStringLiteral("not-accessible"),
                         QStringLiteral("The table of %1 rows.").arg(row.EntryName), parentOf(table), table.back());
      text += objectType(row.EntryName, row.TypeName, QStringLiteral("not-accessible"),
                         QString::fromLatin1(row.Info->Description), row.TableName, row.Entry.back(),
                         row.Indexes.join(QStringLiteral(", ")));
      QStringList columns;
      for (auto &[coid, c] : m.Objects)
        if (c->InRow == openRow) columns << QStringLiteral("    %1 %2").arg(c->Descriptor, syntaxText(*c, true));
      text += row.TypeName + QStringLiteral(" ::= SEQUENCE {\n") + columns.join(QStringLiteral(",\n")) +
              QStringLiteral("\n}\n\n");
    }
    text +=
        objectType(o->Descriptor, syntaxText(*o, false), accessText(*o), descriptionOf(*o), parentOf(oid), oid.back());
    if (o->Writable || o->Readable) grouped << o->Descriptor;
  }

  text += QStringLiteral(
      "zavConformance OBJECT IDENTIFIER ::= { zav5120apMIB 2 }\n"
      "zavGroups      OBJECT IDENTIFIER ::= { zavConformance 1 }\n"
      "zavCompliances OBJECT IDENTIFIER ::= { zavConformance 2 }\n\n");
  text += QStringLiteral("zavObjectsGroup OBJECT-GROUP\n    OBJECTS {\n        ") +
          grouped.join(QStringLiteral(",\n        ")) +
          QStringLiteral(
              "\n    }\n    STATUS      current\n    DESCRIPTION\n"
              "        \"Every object the management module reads or writes.\"\n    ::= { zavGroups 1 }\n\n");
  text += QStringLiteral(
      "zavCompliance MODULE-COMPLIANCE\n    STATUS      current\n    DESCRIPTION\n"
      "        \"A ZAV-5120AP access point.\"\n    MODULE\n"
      "        MANDATORY-GROUPS { zavObjectsGroup }\n    ::= { zavCompliances 1 }\n\nEND\n");
  return true;
}

std::vector<ZavMibName> ZavMibNames() {
  Model m = build();
  std::vector<ZavMibName> out;
  for (const Placement &p : m.Placements) {
    QString mib = p.Obj->Descriptor;
    if (!p.Instance.empty()) mib += QLatin1Char('.') + QString::fromLatin1(OidToText(p.Instance));
    out.push_back({p.Name, mib, p.Oid});
  }
  return out;
}
