#pragma once

#include "business/engine/TAListFrame.h"

// The list of 申购补录 (supplementary subscription) records.
class TBaseTASGBLFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTASGBLFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTASGBLFrame(QWidget* owner, const QString& code,
                                  ListParamsCallback getParams);
