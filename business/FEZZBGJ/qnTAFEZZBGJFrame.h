#pragma once

#include "business/engine/TAListFrame.h"

// The list of 份额转资本公积 (share transfer to capital reserve) records.
class TBaseTAFEZZBGJFrame : public TTAListFrame {
    Q_OBJECT
public:
    explicit TBaseTAFEZZBGJFrame(ListParamsCallback getParams, QWidget* owner = nullptr);
};

// The catalogue's creation function; the code is not used.
TBaseListFrame* CreateTAFEZZBGJFrame(QWidget* owner, const QString& code,
                                     ListParamsCallback getParams);
