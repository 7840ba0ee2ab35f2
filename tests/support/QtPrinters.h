#pragma once

#include <QString>
#include <QVariant>

#include <ostream>

// Lets GoogleTest print Qt values as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << (value.isValid() ? value.toString().toStdString() : std::string("<Null>"));
}
