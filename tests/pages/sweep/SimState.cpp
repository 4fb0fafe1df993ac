#include "SimState.h"

#include <QFile>

#include "VxOptionList.h"
#include "VxSNMPVarDef.h"

SimState SimState::Read(const QString &path) {
  SimState state;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return state;
  for (const QByteArray &line : f.readAll().split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || words[1].size() != 1) continue;
    Value v;
    v.Type = words[1][0];
    v.Data = v.Type == 'x' ? QByteArray::fromHex(words[2]) : words[2];
    state.Values.insert(words[0], v);
  }
  return state;
}

std::optional<QString> SimState::Raw(const QByteArray &oid) const {
  const auto it = Values.find(oid);
  if (it == Values.end()) return std::nullopt;
  return it->Type == 'i' ? QString::fromLatin1(it->Data) : QString::fromLatin1(it->Data.toHex().toUpper());
}

std::optional<QString> SimState::TextFor(const VxSNMPVarDef &def) const {
  const QByteArray oid = def.Instance.startsWith('.') ? def.Instance.mid(1) : def.Instance;
  const auto it = Values.find(oid);
  if (oid.isEmpty() || it == Values.end()) return std::nullopt;
  QString text;
  if (it->Type == 'i') {
    text = QString::fromLatin1(it->Data);
  } else if (def.Syntax == ipaddress && it->Data.size() == 4) {
    const auto *b = reinterpret_cast<const unsigned char *>(it->Data.constData());
    text = QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
  } else if (def.Syntax == displaystr) {
    text = QString::fromLatin1(it->Data);
  } else {
    text = it->Data.isEmpty() ? kNullValue : QString::fromLatin1(it->Data.toHex().toUpper());
  }
  return def.Options ? def.Options->ValueToText(text) : text;
}
