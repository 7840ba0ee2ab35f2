/*
 * Reads, writes and removes single values of INI files through QSettings, opening the file by name
 * on each call and keeping no state between calls. The typed readers share one text lookup and
 * differ only in how they convert its result. The typed writers turn their value into text and
 * share one store routine, which saves at once and reports whether that worked.
 */
#include "platform/hostlib/IniFile.h"

#include <QSettings>
#include <QStringList>

#include <optional>

namespace {

// Names are joined as "section/key", and QSettings takes each "/" as a step into a group: a
// section "a/b" would reach a nested group instead of a section of that name.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// The stored text of a key, or nothing when absent.
std::optional<QString> ReadText(const QString& file, const QString& section, const QString& key) {
    if (!IsPlainName(section) || !IsPlainName(key))
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant stored = settings.value(section + u'/' + key);
    // Only an absent key counts as nothing; a key stored with an empty text goes on as an empty
    // string.
    if (!stored.isValid())
        return std::nullopt;
    // QSettings reads an unquoted text with commas as a list.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(u',');
    return stored.toString();
}

bool WriteText(const QString& file, const QString& section, const QString& key,
               const QString& text) {
    if (!IsPlainName(section) || !IsPlainName(key))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(section + u'/' + key, text);
    // setValue changes only the settings in memory. The write happens here, so the status has to
    // be read after it.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

bool ReadIniValue(const QString& file, const QString& section, const QString& key, bool& value) {
    const std::optional<QString> text = ReadText(file, section, key);
    if (!text)
        return false;
    bool isNumber = false;
    // Numbers go first: "2" and "-1" give true, "0" gives false. A text such as "yes" passes
    // neither test and leaves the value untouched.
    const int number = text->toInt(&isNumber);
    if (isNumber) {
        value = number != 0;
        return true;
    }
    if (text->compare(u"true", Qt::CaseInsensitive) == 0 ||
        text->compare(u"false", Qt::CaseInsensitive) == 0) {
        value = text->compare(u"true", Qt::CaseInsensitive) == 0;
        return true;
    }
    return false;
}

bool ReadIniValue(const QString& file, const QString& section, const QString& key, int& value) {
    const std::optional<QString> text = ReadText(file, section, key);
    if (!text)
        return false;
    bool isNumber = false;
    // toInt also fails on a number beyond int's range, so "3000000000" answers false instead of a
    // wrapped value.
    const int number = text->toInt(&isNumber);
    if (isNumber)
        value = number;
    return isNumber;
}

bool ReadIniValue(const QString& file, const QString& section, const QString& key, QString& value) {
    const std::optional<QString> text = ReadText(file, section, key);
    if (text)
        value = *text;
    return text.has_value();
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key, bool value) {
    return WriteText(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key, int value) {
    return WriteText(file, section, key, QString::number(value));
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value) {
    return WriteText(file, section, key, value);
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const char* value) {
    return WriteText(file, section, key, QString::fromUtf8(value));
}

bool RemoveIniValue(const QString& file, const QString& section, const QString& key) {
    if (!IsPlainName(section) || !IsPlainName(key))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    // QSettings also removes whatever is stored beneath this key.
    settings.remove(section + u'/' + key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
