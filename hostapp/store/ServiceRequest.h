#pragma once

#include <QList>
#include <QString>

#include <utility>
#include <vector>

// The attributes of a request document's root element, read and checked one by one. Every
// getter refuses a missing or malformed value by throwing a ServiceError (BadRequest) with
// a text naming the attribute, so a service reads its inputs in a straight line.
class ServiceRequest {
public:
    // The largest request read, in characters: the module's largest is a few hundred; a
    // larger one is refused unread, so no request holds the store for long.
    static constexpr qsizetype kMaxChars = 1000000;

    // A request without attributes, for the services that take no document.
    ServiceRequest() = default;
    // Parses the text; its root element must be named `root`. A text above kMaxChars,
    // characters XML does not allow, duplicate attributes and anything that is not a
    // well-formed document are refused. Linear in the size of the text.
    ServiceRequest(const QString& xml, const char* root);

    bool Has(const char* name) const;
    // The value as written; refused when absent.
    QString Raw(const char* name) const;
    qint64 Int(const char* name, qint64 min, qint64 max) const;
    // A decimal number (sign, digits, point, exponent), finite and at most 1e15 in size.
    double Number(const char* name) const;
    // Eight digits YYYYMMDD naming a real date; returned as written.
    QString Date(const char* name) const;
    // Text without control characters, at most maxLength characters.
    QString Text(const char* name, int maxLength) const;
    // Integers joined by ",", at least one, each at least 0.
    QList<int> IdList(const char* name) const;

private:
    const QString* Find(const char* name) const;

    std::vector<std::pair<QString, QString>> attributes;
};

// A value quoted in an error text, shortened so that a huge value cannot flood the message.
QString Shown(const QString& value);
