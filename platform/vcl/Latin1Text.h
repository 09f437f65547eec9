// 8-bit text at the Qt boundary: the platform's text holds one Latin-1
// character a byte, Qt's holds UTF-16. Every control, dialog, font and file
// name passes through these.
#pragma once

#include <QChar>
#include <QString>
#include <string>

namespace korvane {

inline QString Latin1(const std::string& S) {
  return QString::fromLatin1(S.data(), static_cast<qsizetype>(S.size()));
}

inline QChar Latin1(char C) { return QChar(static_cast<char16_t>(static_cast<unsigned char>(C))); }

// Characters without an 8-bit form become "?".
inline std::string FromQt(const QString& S) {
  const QByteArray b = S.toLatin1();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace korvane
