#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// An XML document built from text, whose elements get attributes set pairwise.
// Values are escaped by the writer, so no value can change the document's structure.
class TXMLOperator {
public:
    explicit TXMLOperator(const QString& xml); // IsValid() tells whether the text parsed
    ~TXMLOperator();
    TXMLOperator(const TXMLOperator&) = delete;
    TXMLOperator& operator=(const TXMLOperator&) = delete;

    bool IsValid() const;
    // Sets names[i] = values[i] on the element at path ("" = the root; "a/b" = child b of
    // child a of the root). An existing attribute keeps its place and gets the new value;
    // new ones are appended in call order. False when the element does not exist.
    bool SetElement(const QString& path, const QStringList& names, const QStringList& values);
    QString GetElementAttr(const QString& path, const QString& name) const;
    QString Xml() const; // the document's text, without an XML declaration

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
