#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Cell texts as accountants' files write them. Full-width digits and signs count as their
// half-width forms; leading and trailing blanks do not count.

// The cell text as the readers below see it.
QString ImportCellText(const QString& cell);

// "1000", "1,000.00", "-12.5", "１，０００．００". Thousands separators must stand between
// groups of three digits, so that "1,5" is refused instead of read as 15.
std::optional<double> ParseImportNumber(const QString& cell);

// "2026-12-31", "2026/12/31", "2026.12.31", "2026-1-5", "20261231"; a day that does not
// exist is refused.
std::optional<QDate> ParseImportDate(const QString& cell);
