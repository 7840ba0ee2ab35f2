#pragma once

#include "business/engine/TAListFrame.h"

// The list of 收益权转让 (transfer of income rights) records.
class TBaseTASYQZRFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTASYQZRFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTASYQZRFrame(QWidget* owner, const QString& code,
                                   ListParamsCallback getParams);
