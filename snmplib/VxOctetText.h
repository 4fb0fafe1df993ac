#pragma once
// Texts that stand for octet strings given from outside (communities, user names and pass phrases
// on the command line): valid UTF-8 becomes its characters, and each octet that is not part of
// valid UTF-8 becomes a character of its own (U+DC80 to U+DCFF, which no valid text holds), so that
// OctetsOfText gives back exactly the octets that were given, however they were encoded.
#include <QByteArray>
#include <QString>

QString TextFromOctets(const QByteArray &octets);
QByteArray OctetsOfText(const QString &text);
