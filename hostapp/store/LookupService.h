#pragma once

#include "hostapp/store/BookAccess.h"

#include <QDate>
#include <QString>

class ServiceRequest;
class SqlDb;

// Book set-up lookups of the edit dialogs: fund codes ("RIViru_GetJJDM"), trust groups
// ("RIViru_GetXtfz") and the business-date offset ("Get_Fund_DateOffset").
class LookupService {
public:
    explicit LookupService(SqlDb& db) : db(db) {}

    QByteArray FundCodes(const ServiceRequest& request, const Caller& caller);
    QByteArray TrustGroups(const ServiceRequest& request, const Caller& caller);
    // D_DATE is a date-time at midnight, the form the dialogs' date pickers take.
    QByteArray DateOffset(const ServiceRequest& request, const Caller& caller);

private:
    SqlDb& db;
};

// OLE Automation day numbers: day 0 is 30 December 1899.
QDate OleDayToDate(qint64 day);
constexpr qint64 kMaxOleDay = 2958465; // 31 December 9999
