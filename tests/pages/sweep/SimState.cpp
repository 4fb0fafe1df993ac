/*
 * Parses a state file of "instance type value" lines into a map from instance to Wire, answers
 * lookups on it, and compares two such states instance by instance. Read keeps the lines it can
 * parse and skips the rest, so an unreadable file yields an empty state.
 */
#include "SimState.h"

#include <QFile>

QString Wire::Text() const {
  if (Type == 'i') return QString::fromLatin1(Data);
  for (char c : Data)
    if (c < 0x20 || c > 0x7E) return QStringLiteral("0x") + QString::fromLatin1(Data.toHex().toUpper());
  return QLatin1Char('"') + QString::fromLatin1(Data) + QLatin1Char('"');
}

SimState SimState::Read(const QString &path) {
  SimState state;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return state;
  for (const QByteArray &line : f.readAll().split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    // Blank lines, lines with extra words and type fields longer than one letter are skipped, and
    // a two-word line keeps an empty value.
    if (words.size() < 2 || words.size() > 3 || words[1].size() != 1) continue;
    Wire v;
    v.Type = words[1][0];
    const QByteArray data = words.size() == 3 ? words[2] : QByteArray();
    v.Data = v.Type == 'x' ? QByteArray::fromHex(data) : data;
    // A repeated instance replaces the earlier one.
    state.Values.insert(words[0], v);
  }
  return state;
}

std::optional<Wire> SimState::Value(const QByteArray &oid) const {
  const auto it = Values.find(oid);
  if (it == Values.end()) return std::nullopt;
  return *it;
}

std::optional<QString> SimState::Raw(const QByteArray &oid) const {
  const auto it = Values.find(oid);
  if (it == Values.end()) return std::nullopt;
  // Unlike Text, octets carry no "0x" here, and every type other than 'i' is given as the
  // hexadecimal of its bytes.
  return it->Type == 'i' ? QString::fromLatin1(it->Data) : QString::fromLatin1(it->Data.toHex().toUpper());
}

QMap<QByteArray, std::pair<std::optional<Wire>, std::optional<Wire>>> SimState::Diff(const SimState &before,
                                                                                     const SimState &after) {
  QMap<QByteArray, std::pair<std::optional<Wire>, std::optional<Wire>>> out;
  for (auto it = before.Values.begin(); it != before.Values.end(); ++it) {
    const std::optional<Wire> now = after.Value(it.key());
    // An instance gone from after is paired with nullopt, and one that is equal in both states is
    // left out.
    if (!now || *now != it.value()) out.insert(it.key(), {it.value(), now});
  }
  for (auto it = after.Values.begin(); it != after.Values.end(); ++it)
    if (!before.Has(it.key())) out.insert(it.key(), {std::nullopt, it.value()});
  return out;
}
