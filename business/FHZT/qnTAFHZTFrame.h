#pragma once

#include "business/engine/TAListFrame.h"

// The list of 分红再投资 (dividend reinvestment) records.
class TBaseTAFHZTFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTAFHZTFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTAFHZTFrame(QWidget* owner, const QString& code,
                                  ListParamsCallback getParams);
