#pragma once

#include "business/engine/TAListFrame.h"

// The list of 认购补录 (supplementary offering-period subscription) records.
class TBaseTARGBLFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTARGBLFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTARGBLFrame(QWidget* owner, const QString& code,
                                  ListParamsCallback getParams);
