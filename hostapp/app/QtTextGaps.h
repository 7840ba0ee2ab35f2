#pragma once

#include <QTranslator>

// The few texts of Qt's own windows that its zh_CN translations leave in English: the kinds
// of entry in the file dialog ("Folder", "xlsx File"). Installed after Qt's translator, it is
// asked first and answers only these.
class QtTextGaps : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
