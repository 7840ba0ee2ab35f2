/*
 * Finds a Chinese text in a small fixed table, matching both context and source text exactly and
 * with case.
 */
#include "hostapp/app/QtTextGaps.h"

#include <cstring>

namespace {
struct Gap {
    const char* context;
    const char* source;
    const char* chinese;
};

constexpr Gap gaps[] = {
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
};
} // namespace

QString QtTextGaps::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText)
        return {};
    for (const Gap& gap : gaps)
        if (std::strcmp(context, gap.context) == 0 && std::strcmp(sourceText, gap.source) == 0)
            return QString::fromUtf8(gap.chinese);
    // A null string tells Qt that this translator has no entry, so the search goes on with the
    // translators installed earlier.
    return {};
}
