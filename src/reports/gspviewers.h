#pragma once
// The GSP record viewers: the purchase record, the purchase acceptance record and the order record
// shown in the result grid instead of printed, opened once and refilled by the report centre's
// GSP mode. The purchase and acceptance viewers carry the print button "直接打印&P"; their save
// and print commands follow the rows.

#include "core/hooks/reports.h"
#include "reports/tresultgrid_f.h"

namespace reports {

struct GspPlan;

// What the three viewers share: the optional print button and the commands that follow the rows.
class TGspRecordViewer_F : public TResultGrid_F {
    Q_OBJECT
public:
    TGspRecordViewer_F(const ResultGridDeclaration& declaration, bool printButton, const QStringList& hiddenFields,
                       QWidget* parent);
    QPushButton* btnPrint = nullptr;  // the purchase and acceptance viewers

protected:
    void ResultShown() override;
    // The saved workbook's subtitle: "打印日期：" + login date (the printed one: the date alone).
    QString ExportSubTitle() const override;
};

// 购进记录.
class TGspBuyRec_F : public TGspRecordViewer_F {
    Q_OBJECT
public:
    explicit TGspBuyRec_F(QWidget* parent = nullptr);
    static ResultGridDeclaration Declaration();
};

// 购进验收记录; keeps the certificate text of its first opening.
class TGspBuyChkRec_F : public TGspRecordViewer_F {
    Q_OBJECT
public:
    explicit TGspBuyChkRec_F(QWidget* parent = nullptr);
    static ResultGridDeclaration Declaration();
    QString FitCert;
};

// 订货记录, with two empty columns for handwriting on the printout.
class TGspInRec_F : public TGspRecordViewer_F {
    Q_OBJECT
public:
    explicit TGspInRec_F(QWidget* parent = nullptr);
    static ResultGridDeclaration Declaration();
};

// The plan's viewer opened (or the open one restored), captioned, its lines written and filled.
TResultGrid_F* ShowGspViewer(const GspPlan& plan, const hooks::reports::GspRecordRequest& request);
void registerGspViewers();

} // namespace reports
