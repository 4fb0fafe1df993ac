/*
 * Keeps ordered pairs of wire value and operator word and translates in both directions according
 * to OptionKind. Numeric lists match on the number, textual lists on the whole value text, and
 * prefix lists on a leading part, keeping the rest of the text. Comparisons follow CaseSensitive,
 * every lookup takes the first matching pair in list order, and text that matches no pair passes
 * through unchanged.
 */
#include "VxOptionList.h"

VxOptionList::VxOptionList(const VxOptionPairDef *pairs, int32_t kind, bool caseSensitive)
    : OptionKind(kind), CaseSensitive(caseSensitive) {
  Append(pairs);
}

VxOptionList::VxOptionList(int32_t kind, bool caseSensitive) : OptionKind(kind), CaseSensitive(caseSensitive) {}

void VxOptionList::Append(const VxOptionPairDef *pairs) {
  // Stops at the first pair whose Text is null; a null table adds nothing.
  for (const VxOptionPairDef *p = pairs; p && p->Text; ++p) {
    VxOptionPair pair;
    pair.Value = p->Value;
    pair.ValueText = QString::number(p->Value);
    pair.Text = QString::fromLatin1(p->Text);
    Pairs.push_back(pair);
  }
}

void VxOptionList::AppendText(const QString &value, const QString &text) {
  // Value is left at 0; ValueText alone carries the value that textual and prefix matching use.
  VxOptionPair pair;
  pair.ValueText = value;
  pair.Text = text;
  Pairs.push_back(pair);
}

bool VxOptionList::Same(const QString &a, const QString &b) const {
  return a.compare(b, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool VxOptionList::Starts(const QString &text, const QString &head) const {
  return text.startsWith(head, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString VxOptionList::PairValueText(const VxOptionPair &p) const {
  // Numeric lists give the decimal form of Value; the others give ValueText.
  return OptionKind == numeric ? QString::number(p.Value) : p.ValueText;
}

int VxOptionList::IndexOfText(const QString &text) const {
  for (int i = 0; i < Count(); ++i) {
    const QString &t = Pairs[size_t(i)].Text;
    // In a prefix list the given text need only start with the pair's text, so an earlier, shorter
    // head is chosen over a longer one listed later.
    if (OptionKind == prefix ? Starts(text, t) : Same(text, t)) return i;
  }
  return -1;
}

int VxOptionList::IndexOfValue(const QString &value) const {
  if (OptionKind == numeric) {
    // "(NULL)" never matches. Other text is trimmed before conversion, so " 3 " finds value 3, and
    // a non-number gives -1.
    if (value == QLatin1String("(NULL)")) return -1;
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    if (!ok) return -1;
    for (int i = 0; i < Count(); ++i)
      if (Pairs[size_t(i)].Value == v) return i;
    return -1;
  }
  for (int i = 0; i < Count(); ++i) {
    const QString &v = Pairs[size_t(i)].ValueText;
    if (OptionKind == prefix ? Starts(value, v) : Same(value, v)) return i;
  }
  return -1;
}

QString VxOptionList::ValueToText(const QString &value) const {
  const int i = IndexOfValue(value);
  if (i < 0) return value;
  const VxOptionPair &p = Pairs[size_t(i)];
  // Keeps the unmatched tail: for a pair of value "1.3" and text "iso", the value "1.3.6" becomes
  // "iso.6".
  if (OptionKind == prefix) return p.Text + value.mid(p.ValueText.size());
  return p.Text;
}

QString VxOptionList::TextToValue(const QString &text) const {
  const int i = IndexOfText(text);
  if (i < 0) return text;
  const VxOptionPair &p = Pairs[size_t(i)];
  // The reverse of the prefix case: "iso.6" becomes "1.3.6" for the same pair.
  if (OptionKind == prefix) return p.ValueText + text.mid(p.Text.size());
  return PairValueText(p);
}

int VxOptionList::SelectIndex(const QString &text) const {
  int i = IndexOfText(text);
  // Text is tried first, so a word wins over a number that happens to equal another pair's value.
  if (i < 0) i = IndexOfValue(text);
  return i;
}
