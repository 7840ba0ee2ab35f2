#pragma once

#include <QString>

// An adjustment run over the supplementary entries of the chosen books and period: a check
// service, then the run service, both with the same document.
struct AdjustmentRun {
    QString checkService;
    QString runService;
    QString title; // caption of the run's messages
};

// BtnSgbl: supplementary subscription entries; BtnRgbl: supplementary offering-period ones.
const AdjustmentRun& SgblAdjustment();
const AdjustmentRun& RgblAdjustment();

// "<Params/>" with ztbh = the books' selection text, begindate and enddate = the whole-day
// numbers of the two dates (OLE day numbers, time dropped).
QString AdjustmentDocument(const QString& books, double beginDate, double endDate);

// Runs the adjustment. Nothing without books. A check answering below 0 asks its error text
// as an OK/Cancel question under formCaption, and Cancel stops there; without a text there
// is nothing to ask, and the run stops with a warning under the run's title. The run's success is
// told under the run's title ("处理完成！", information icon); its failure shows the error
// text as a warning, or nothing when the text is empty.
void RunAdjustment(const AdjustmentRun& run, const QString& books, double beginDate, double endDate,
                   const QString& formCaption);
