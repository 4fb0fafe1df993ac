/*
 * Turns the hand-written table of shown controls into the values the unit must hold. Encode finds
 * the catalogue object named by a Shows entry at its instance, converts the shown text by the
 * entry's Held kind, and for BySyntax by the object's syntax. Enumerated tells which entries have
 * a fixed set of values, every one of which must go out. InstanceOf expands an entry's {r} and {e}
 * below the private root, and Linked pairs the instances the unit keeps equal. The catalogue is
 * only read, through ZavForEachObject, and no state is kept beyond function-local statics.
 */
#include "ShownObjects.h"

#include <QRegularExpression>

#include "VxOptionList.h"
#include "ZavCatalogue.h"

namespace Sweep {

namespace {

// The catalogue's object of this name whose identifier is, or leads to, the instance.
const ZavMibObject *catalogued(const char *name, const QByteArray &oid = QByteArray()) {
  // ZavForEachObject gives no early exit, so once found is set the lambda returns at once and the
  // first match wins. The '.' added to the base stops a base of 1.1 from claiming an instance
  // 1.10.x. An empty oid accepts the first object of the name, whatever its identifier.
  const ZavMibObject *found = nullptr;
  ZavForEachObject([&](const ZavMibSection &, const ZavMibObject &o) {
    if (found || qstrcmp(o.Def.Name, name) != 0) return;
    const QByteArray base = o.Def.Oid;
    if (oid.isEmpty() || oid == base || oid.startsWith(base + '.')) found = &o;
  });
  return found;
}

// A dotted address as the operator may type it (parts with leading zeros), as its four octets.
std::optional<QByteArray> addressOctets(const QString &text) {
  // A blank text stands for the all-zero address (four zero octets) rather than a failure.
  if (text.trimmed().isEmpty()) return QByteArray(4, '\0');
  static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  const QRegularExpressionMatch m = dotted.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  QByteArray out;
  for (int i = 1; i <= 4; ++i) {
    const int part = m.captured(i).toInt();
    if (part > 255) return std::nullopt;
    out += char(part);
  }
  return out;
}

// Rebuilds the plain dotted text. The quint8 cast keeps octets above 127 from printing as negative
// numbers, so 200 stays "200".
QString dottedText(const QByteArray &octets) {
  QStringList parts;
  for (char c : octets) parts << QString::number(quint8(c));
  return parts.join('.');
}

// The value of an item of a list by its text: the control's own items, else the catalogue's.
std::optional<qint64> itemValue(const Shows &s, const ZavMibObject *o, const QString &text) {
  // With Items, the control's own list decides alone and the catalogue's options are never
  // consulted. section('=', 0, -2) takes everything before the last '=', so a text holding '='
  // still matches. An exact text returns at once; otherwise the '*' value applies. With
  // "None=0;*=1", "None" gives 0 and "WEP" gives 1.
  if (s.Items) {
    std::optional<qint64> other;
    for (const QString &pair : QString::fromLatin1(s.Items).split(';', Qt::SkipEmptyParts)) {
      if (pair.section('=', 0, -2) == text) return pair.section('=', -1).toLongLong();
      if (pair.section('=', 0, -2) == QLatin1String("*")) other = pair.section('=', -1).toLongLong();
    }
    return other;
  }
  if (!o->Def.Options) return std::nullopt;
  for (int i = 0; i < o->Def.Options->Count(); ++i)
    if (o->Def.Options->Item(i).Text == text) return o->Def.Options->Item(i).Value;
  return std::nullopt;
}

// Looks up an option by name, ignoring case; the check boxes use it for the catalogue's Enable and
// Disable values.
std::optional<qint64> namedValue(const ZavMibObject *o, const char *name) {
  if (!o->Def.Options) return std::nullopt;
  for (int i = 0; i < o->Def.Options->Count(); ++i)
    if (o->Def.Options->Item(i).Text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return o->Def.Options->Item(i).Value;
  return std::nullopt;
}

}  // namespace

// The catalogue is asked at the default Place (radio 1, entry 1), which is enough to find the
// object by its name and instance prefix.
bool Enumerated(const Shows &s) {
  if (s.How == Held::Check || s.How == Held::Bit || s.Items) return true;
  const ZavMibObject *o = catalogued(s.Object, InstanceOf(s, {}));
  return s.How == Held::BySyntax && o && o->Def.Options;
}

QByteArray InstanceOf(const Shows &s, const Place &at) {
  QString i = QString::fromLatin1(s.Instance);
  // Example: "3.4.3.1.3.{r}.{e}" at radio 2, entry 3 becomes the root, a dot and "3.4.3.1.3.2.3".
  i.replace(QLatin1String("{r}"), QString::number(at.Radio)).replace(QLatin1String("{e}"), QString::number(at.Entry));
  return QByteArray(ZAV_ROOT_R ".") + i.toLatin1();
}

std::optional<Wire> Encode(const Shows &s, const QByteArray &oid, const QString &text,
                           const QMap<QString, QString> &shown, QString *why) {
  // Every failure writes control, object, shown text and reason into why, when why is given.
  auto fail = [&](const QString &reason) -> std::optional<Wire> {
    if (why) *why = QStringLiteral("%1 (%2) shows '%3': %4").arg(QLatin1String(s.Control), QLatin1String(s.Object), text, reason);
    return std::nullopt;
  };
  // Every kind needs the object, Check included, since Check may read the object's Enable and
  // Disable options.
  const ZavMibObject *o = catalogued(s.Object, oid);
  if (!o) return fail(QStringLiteral("the catalogue has no %1 at %2").arg(QLatin1String(s.Object), QString::fromLatin1(oid)));
  switch (s.How) {
    case Held::Check:
    case Held::Bit: {
      const bool on = text == QLatin1String("checked");
      if (!on && text != QLatin1String("unchecked")) return fail(QStringLiteral("not a check box"));
      if (s.How == Held::Bit) {
        // A bit weighs 0 while its Ref control shows the Unless text: ChcBxo_eap with BSSTypRadGrp
        // on "Ad Hoc" gives 0 even when checked.
        const bool counts = !s.Unless || shown.value(QLatin1String(s.Ref)) != QLatin1String(s.Unless);
        return Wire::Number(on && counts ? s.On : 0);
      }
      // With On and Off both 0, the catalogue's Enable and Disable give the values. Once On is
      // set, an unchecked box gives Off even when Off is 0.
      const std::optional<qint64> v = on ? (s.On ? std::optional<qint64>(s.On) : namedValue(o, "Enable"))
                                         : (s.Off || s.On ? std::optional<qint64>(s.Off) : namedValue(o, "Disable"));
      if (!v) return fail(QStringLiteral("no Enable/Disable in its list"));
      return Wire::Number(*v);
    }
    case Held::HexText: {
      // With the Ref control on "ASCII", "AB" goes out as "4142". Otherwise the typed hexadecimal
      // is lowered, so "0A1B" and "0a1b" are held alike.
      const bool ascii = s.Ref && shown.value(QLatin1String(s.Ref)) == QLatin1String("ASCII");
      // Each character's code, as the page converts a key typed as characters.
      return Wire::Octets(ascii ? text.toLatin1().toHex() : text.toLower().toLatin1());
    }
    case Held::Address: {
      if (text.isEmpty()) return Wire::Octets(QByteArray());
      const std::optional<QByteArray> octets = addressOctets(text);
      if (!octets) return fail(QStringLiteral("no address"));
      return Wire::Octets(dottedText(*octets).toLatin1());
    }
    case Held::Rate:
      // Only a trailing " Mb" is removed: "54 Mb" becomes "54", and "Auto" stays "Auto".
      return Wire::Octets((text.endsWith(QLatin1String(" Mb")) ? text.chopped(3) : text).toLatin1());
    case Held::BySyntax:
      break;
  }
  // Only BySyntax entries reach this switch; every other kind has returned above.
  switch (o->Def.Syntax) {
    case ipaddress: {
      // This syntax holds the four raw octets, not the text; a blank text gives four zero octets.
      const std::optional<QByteArray> octets = addressOctets(text);
      if (!octets) return fail(QStringLiteral("no address"));
      return Wire::Octets(*octets);
    }
    case macaddress: {
      // The address is twelve hexadecimal digits without separators; an empty text stands for six
      // zero octets.
      if (text.isEmpty()) return Wire::Octets(QByteArray(6, '\0'));
      static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{12}$"));
      if (!mac.match(text).hasMatch()) return fail(QStringLiteral("no MAC address"));
      return Wire::Octets(QByteArray::fromHex(text.toLatin1()));
    }
    case displaystr:
    case octetstr:
      return Wire::Octets(text.toUtf8());
    default: {
      // Named items are tried first. On an Items list any miss is an unknown item, and so is a
      // letter-led text on a listed object. A digit-led text falls through to a plain number, so
      // "11" on a listed object still encodes as 11.
      if (const std::optional<qint64> v = itemValue(s, o, text)) return Wire::Number(*v);
      if (s.Items || (o->Def.Options && !text.isEmpty() && !text.at(0).isDigit()))
        return fail(QStringLiteral("no such item"));
      bool ok = false;
      const qint64 n = text.toLongLong(&ok);
      if (!ok) return fail(QStringLiteral("no number"));
      return Wire::Number(n);
    }
  }
}

QList<QByteArray> Linked(const QByteArray &oid) {
  // The unit shows a radio's primary SSID settings in the first row of its multi-SSID table too, and
  // its channel in the performance table.
  static const struct {
    const char *A, *B;
    bool Row;
  } kLinks[] = {{"2.1.1.1.1.", "3.4.3.1.3.", true},   {"2.1.1.1.8.", "3.4.3.1.4.", true},
                {"2.1.1.1.9.", "3.4.3.1.5.", true},   {"2.1.1.1.10.", "3.4.3.1.6.", true},
                {"2.1.1.1.13.", "3.4.3.1.9.", true},  {"2.1.1.1.12.", "3.4.3.1.10.", true},
                {"2.1.1.1.11.", "3.4.3.1.11.", true}, {"2.1.1.1.3.", "3.1.1.2.", false}};
  // Each link yields one pair per radio r. With Row, the table side gains entry 1, so
  // "2.1.1.1.1.2" pairs with "3.4.3.1.3.2.1". Without it, "2.1.1.1.3.1" pairs with "3.1.1.2.1".
  // Both sides are compared, so either instance of a pair finds the other.
  const QByteArray root = ZAV_ROOT_R ".";
  QList<QByteArray> out;
  for (const auto &l : kLinks)
    for (int r = 1; r <= 2; ++r) {
      const QByteArray a = root + l.A + QByteArray::number(r), b = root + l.B + QByteArray::number(r) + (l.Row ? ".1" : "");
      if (oid == a) out << b;
      if (oid == b) out << a;
    }
  return out;
}

}  // namespace Sweep
