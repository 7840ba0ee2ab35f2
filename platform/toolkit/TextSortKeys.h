#pragma once

#include <QStringView>

#include <vector>

// Sort keys of a text column, one code unit per code unit of the texts, compared as plain
// code units: ASCII folded to lower case (Latin text and digits in code order, without
// regard to case), every other character ranked after ASCII in the order of the Chinese
// collation (pinyin: 华 李 王 张), characters the collation holds equal sharing a rank.
// The collation is asked once per distinct character, not per comparison.
std::vector<char16_t> TextSortKeys(QStringView chars);
