#pragma once

#include "business/engine/TAListFrame.h"

// The list of 认购 (offering-period subscription) records.
class TBaseTARGFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTARGFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTARGFrame(QWidget* owner, const QString& code, ListParamsCallback getParams);
