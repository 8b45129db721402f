/*
 * Carries the receive mode's grid into ReceivePaperIntoStock and turns the outcome into window
 * state. ReceivePaperFromForm runs its checks, fills the header's lines through PaperReceiveLines
 * and takes an empty list of document numbers as failure. Refusal and failure share one exit,
 * which leaves the window open.
 */
#include "purchasing/paperreceiveform.h"

#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "shared/docentry/tdocentryform.h"

namespace purchasing {

using shared::LineRole;

QList<PaperReceiveLine> PaperReceiveLines(const shared::TDocEntryForm& form)
{
    QList<PaperReceiveLine> lines;
    for (int r = 1; r < form.StringGrid1->rowCount(); ++r) {
        if (form.cell(LineRole::GoodsId, r).trimmed().isEmpty() || form.cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        PaperReceiveLine l;
        l.goodsId = form.cell(LineRole::GoodsId, r).trimmed();
        l.storeId = form.cell(LineRole::StoreId, r).trimmed();
        l.price = TMVars::SafeStrToFloat(form.cell(LineRole::UnitPrice, r));
        l.tax = TMVars::SafeStrToFloat(form.cell(LineRole::TaxRate, r));
        // A quantity of 0 or less is kept here; PaperReceiveBatch leaves such lines out.
        l.thisNum = TMVars::SafeStrToFloat(form.cell(LineRole::ThisNum, r));
        l.batchNo = form.cell(LineRole::BatchNo, r).trimmed();
        l.validDate = form.cell(LineRole::ValidDate, r).trimmed();
        l.createDate = form.cell(LineRole::CreateDate, r).trimmed();
        lines.append(l);
    }
    return lines;
}

bool ReceivePaperFromForm(shared::TDocEntryForm& form, ReceivePaper paper, PaperReceiving header, const QString& question)
{
    const auto refused = [&form] {
        form.btnOK->setEnabled(true);
        return false;
    };
    // The question comes last, so it is asked only when the paper has a number and its quantities
    // passed.
    if (header.number.trimmed().isEmpty() || form.ReceiveQuantitiesRefused() || TMVars::AskYesNo(question) != IDYES)
        return refused();
    header.lines = PaperReceiveLines(form);
    DBVar->StepBusy(10);
    const QStringList docs = ReceivePaperIntoStock(paper, header);
    DBVar->EndBusy();
    if (docs.isEmpty())
        return refused();
    TMVars::ShowInfo(QStringLiteral("直接入库成功！"));
    // Set before close(), which delivers the close event at once, so its handlers already see this
    // value.
    DBVar->DocSaved = true;
    form.btnOK->setEnabled(false);
    form.close();
    return true;
}

} // namespace purchasing
