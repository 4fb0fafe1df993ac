#pragma once
// A synchronous failure as the module reports it everywhere: the text as message, the negative code
// as help context. Header-only, so that the libraries below the SNMP library (TFTP) raise the same
// kind of failure without linking it.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <utility>

class VxException : public std::exception {
public:
  VxException(int32_t code, QString message)
      : HelpContext(code), Message(std::move(message)), utf8(Message.toUtf8()) {}
  int32_t HelpContext;
  QString Message;
  const char *what() const noexcept override { return utf8.constData(); }

private:
  QByteArray utf8;
};
