#pragma once
// A drug care document as plain data: its header and its lines (cells by role; a line counts when
// it holds goods number and name). The checks refuse it with the first fault; the save stores it
// as one transaction.

#include <QChar>
#include <QDate>
#include <QString>
#include <optional>

#include "core/form/fault.h"
#include "core/savescope.h"
#include "shared/docentry/docline.h"

class SaveBatch;

namespace clinic {

struct MediCareDraft {
    QChar mode = QLatin1Char('A');  // 'A' new, 'E' a saved document modified
    QString unit;
    QString careNo;      // 养护单号: the preview of a new one, the saved one in 'E'
    QDate careDate;      // 检查日期
    QString store;       // store code
    QString storeName;   // the name panel: empty when the code names no store of the unit
    QString remark;      // 说明, stored on the first line only
    QString inputDate;   // TMVars::SysDate
    QString goodsWord;   // SysPara.GoodsTitle
    bool remarkShown = true;  // the 备注 column is at least one pixel wide
    shared::DocLines lines;   // grid rows 1 … (row set)
};

// Grid columns of the refusals, as the window lays them out.
struct CareColumns {
    int goods = 2, faceQuali = 11, otherQuali = 12, doDesc = 13, careMan = 14, checkMan = 15, rowRemark = 16;
};

// The checks in order; the first refusal, or nothing. Each counting line's stock is normalised
// (CheckNumText: "1,200" → "1200") and written back into d.lines on the way.
std::optional<Fault> CheckMediCare(MediCareDraft& d, const CareColumns& cols = {});

// The save's statements (values bound): the numbering lock of the unit's care documents, a new
// document's number drawn under it (year + "-" + serial), each counting line inserted with
// ListNo the unit's largest + 1 and RowNo 1 … (new) or the document's largest + 1 (a new line of
// a saved document); a saved line (LineKey) is updated in place, the remark on the first line.
SaveBatch BuildMediCareBatch(const MediCareDraft& d);

// The document saved as one transaction (SaveScope: a failure stores nothing; another
// workstation's save of the unit waits or is retried); outcome.no: the document's number.
SaveOutcome SaveMediCare(const MediCareDraft& d);

} // namespace clinic
