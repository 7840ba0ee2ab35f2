#pragma once

#include "business/engine/TAListFrame.h"

// The list of 申购 (subscription) records.
class TBaseTASGFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTASGFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTASGFrame(QWidget* owner, const QString& code, ListParamsCallback getParams);
