/*
 * Shows purchase, acceptance and order records in a result grid, each viewer being a fixed column
 * declaration over one shared base class. ShowGspViewer takes the class name and declaration that
 * fit the plan, packs captions and two callbacks into a run and hands it to OpenResultGrid, which
 * opens the window by its registered class name. The created callback stores the certificate text
 * on the acceptance viewer and the prepared callback reads it back when it binds the statement, so
 * created has to come first. ResultShown then sets the print commands according to the rows.
 */
#include "reports/gspviewers.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>

#include "core/formregistry.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "reports/gsprecords.h"
#include "reports/resultgridopen.h"

namespace reports {

namespace {

constexpr auto GspCount = TDataGrid::CountSummary;
constexpr auto GspSum = TDataGrid::SumSummary;

QString gspViewerText(const char* text) { return QString::fromUtf8(text); }

// Builds the declaration the three viewers share. The column list must not be empty, because
// first() is called on it without a check; whichever column is listed first becomes the sorted
// one, so moving columns about also moves the sort mark.
ResultGridDeclaration gspViewer(const char* formName, QList<ResultColumn> columns)
{
    ResultGridDeclaration d;
    d.formName = QString::fromLatin1(formName);
    d.columns = std::move(columns);
    d.columns.first().sorted = true;
    // OpenResultGrid reads this flag: with it set, dxDBGrid1 is named among the grids whose layout
    // is handled at launch.
    d.layoutFile = true;
    return d;
}

} // namespace

TGspRecordViewer_F::TGspRecordViewer_F(const ResultGridDeclaration& declaration, bool printButton,
                                       const QStringList& hiddenFields, QWidget* parent)
    : TResultGrid_F(declaration, parent)
{
    lTitle->hide();
    if (printButton) {
        btnPrint = new QPushButton(gspViewerText("直接打印&P"), Panel1);
        btnPrint->setObjectName(QStringLiteral("btnPrint"));
        // Stays disabled until ResultShown finds rows, so an empty viewer cannot be printed from
        // the button.
        btnPrint->setEnabled(false);
        // The cast is unchecked: Panel1 must keep a box layout for insertWidget to be valid.
        auto* row = static_cast<QBoxLayout*>(Panel1->layout());
        // Placed directly after the save button: with btnSave at index 3 the new button goes in at
        // 4. Were btnSave not in this layout, indexOf would give -1 and the button would land at
        // 0, in front of everything.
        row->insertWidget(row->indexOf(btnSave) + 1, btnPrint);
        connect(btnPrint, &QPushButton::clicked, this, [this] { PrintResult(); });
    }
    // Hidden at first; the grid menu shows them again.
    for (const QString& field : hiddenFields)
        dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(field), false);
}

void TGspRecordViewer_F::ResultShown()
{
    // A null btnPrint marks a viewer built without the print button, and its menu commands are
    // then left as the base class set them. With a button, all three commands are switched on
    // every showing, so a refill that finds no rows disables them again.
    if (!btnPrint)
        return;
    btnPrint->setEnabled(hasRows());
    menuItem(QStringLiteral("N_EXCEL"))->setEnabled(hasRows());
    menuItem(QStringLiteral("NPrint"))->setEnabled(hasRows());
}

QString TGspRecordViewer_F::ExportSubTitle() const
{
    return isPrinting() ? TMVarsFormat::LogDate : gspViewerText("打印日期：") + TMVarsFormat::LogDate;
}

ResultGridDeclaration TGspBuyRec_F::Declaration()
{
    return gspViewer("GspBuyRec_F", {{gspViewerText("In_Date"), gspViewerText("购进日期")},
                                  {gspViewerText("Material_Name"), gspViewerText("品名"), GspCount},
                                  {gspViewerText("Material_Pattern"), gspViewerText("规格")},
                                  {gspViewerText("ReagentType_Name"), gspViewerText("剂型")},
                                  {gspViewerText("Authorize_No"), gspViewerText("批准文号")},
                                  {gspViewerText("Create_Addr"), gspViewerText("生产企业")},
                                  {gspViewerText("In_Num"), gspViewerText("数量"), GspSum},
                                  {gspViewerText("Batch_No"), gspViewerText("批号")},
                                  {gspViewerText("SupplierCom_Name"), gspViewerText("供应商名称")},
                                  {gspViewerText("Buy_Man"), gspViewerText("采购员")},
                                  {gspViewerText("Valid_Date"), gspViewerText("有效期")},
                                  {gspViewerText("Retail_Price"), gspViewerText("零售价")},
                                  {gspViewerText("Job_Price"), gspViewerText("批发价")},
                                  {gspViewerText("In_Name"), gspViewerText("经手人")}});
}

// The hidden fields are looked up by name among the declared columns, so a field renamed in
// Declaration() has to be renamed here too.
TGspBuyRec_F::TGspBuyRec_F(QWidget* parent)
    : TGspRecordViewer_F(Declaration(), true, {QStringLiteral("Job_Price"), QStringLiteral("In_Name")}, parent)
{
}

ResultGridDeclaration TGspBuyChkRec_F::Declaration()
{
    return gspViewer("GspBuyChkRec_F", {{gspViewerText("In_Date"), gspViewerText("购进日期")},
                                     {gspViewerText("SupplierCom_Name"), gspViewerText("供应商名称")},
                                     {gspViewerText("Material_Name"), gspViewerText("品名"), GspCount},
                                     {gspViewerText("ReagentType_Name"), gspViewerText("剂型")},
                                     {gspViewerText("Material_Pattern"), gspViewerText("规格")},
                                     {gspViewerText("MaterialUnit_Name"), gspViewerText("单位")},
                                     {gspViewerText("In_Num"), gspViewerText("数量"), GspSum},
                                     {gspViewerText("Create_Addr"), gspViewerText("生产企业")},
                                     {gspViewerText("Batch_No"), gspViewerText("批号")},
                                     {gspViewerText("Authorize_No"), gspViewerText("批准文号")},
                                     {gspViewerText("Trade_Mark"), gspViewerText("注册商标")},
                                     {gspViewerText("Fit_Cert"), gspViewerText("合格证")},
                                     {gspViewerText("Valid_Date"), gspViewerText("有效期")},
                                     {gspViewerText("Pack_Check"), gspViewerText("包装外观检查情况及结论")},
                                     {gspViewerText("Opinion"), gspViewerText("意见")},
                                     {gspViewerText("S_Seller"), gspViewerText("采购员")},
                                     {gspViewerText("Chk_Man"), gspViewerText("验收员")}});
}

TGspBuyChkRec_F::TGspBuyChkRec_F(QWidget* parent) : TGspRecordViewer_F(Declaration(), true, {}, parent) {}

ResultGridDeclaration TGspInRec_F::Declaration()
{
    return gspViewer("GspInRec_F", {{gspViewerText("In_Date"), gspViewerText("订货日期")},
                                 {gspViewerText("SupplierCom_Name"), gspViewerText("供货单位"), GspCount},
                                 {gspViewerText("Material_Name"), gspViewerText("品名")},
                                 {gspViewerText("Material_Pattern"), gspViewerText("规格")},
                                 {gspViewerText("Create_Addr"), gspViewerText("生产厂家")},
                                 {gspViewerText("In_Num"), gspViewerText("数量"), GspSum},
                                 {gspViewerText("Supply_Mode"), gspViewerText("供货方式及联系电话")},
                                 {gspViewerText("Record_Man"), gspViewerText("记录人")}});
}

TGspInRec_F::TGspInRec_F(QWidget* parent) : TGspRecordViewer_F(Declaration(), false, {}, parent) {}

// Returns the grid, or nullptr when the plan has no viewer or the window could not be opened. A
// returned grid does not prove that the result was shown, since OpenResultGrid is called without
// its shown argument.
TResultGrid_F* ShowGspViewer(const GspPlan& plan, const hooks::reports::GspRecordRequest& request)
{
    QString formClass;
    ResultGridDeclaration member;
    // The class name and the declaration must be chosen as a pair: the name decides which window
    // is made, while the declaration supplies the key and layout settings for the launch.
    switch (plan.kind->viewer) {
    case GspViewer::BuyRec:
        formClass = QStringLiteral("TGspBuyRec_F");
        member = TGspBuyRec_F::Declaration();
        break;
    case GspViewer::BuyChkRec:
        formClass = QStringLiteral("TGspBuyChkRec_F");
        member = TGspBuyChkRec_F::Declaration();
        break;
    case GspViewer::InRec:
        formClass = QStringLiteral("TGspInRec_F");
        member = TGspInRec_F::Declaration();
        break;
    case GspViewer::None:
        return nullptr;
    }
    ResultGridRun run;
    run.reportName = plan.viewerCaption;
    run.subTitle = request.dateCaption;
    run.footer = ResultFooter(request.maker, request.reportDate);
    const QString cert = request.fitCert;
    // The cast picks out the acceptance viewer; for the other two classes this callback does
    // nothing. The text is captured by value, so it does not depend on the request object.
    run.created = [cert](TResultGrid_F* grid) {
        if (auto* acceptance = qobject_cast<TGspBuyChkRec_F*>(grid))
            acceptance->FitCert = cert;
    };
    const SqlPiece statement = plan.viewerStatement;
    run.prepared = [statement](TResultGrid_F* grid) {
        // Works on a copy of the values, so prepending the certificate never changes the captured
        // statement.
        QVariantList values = statement.values;
        // The certificate column comes first in the acceptance viewer's select list.
        if (auto* acceptance = qobject_cast<TGspBuyChkRec_F*>(grid))
            values.prepend(acceptance->FitCert);
        grid->SetStatement(statement.text, values);
        TDBVarProgress::StepBusy(8);
    };
    TResultGrid_F* grid = OpenResultGrid(formClass, member, run);
    // Without a window the prepared callback never ran and no result will follow, so the busy
    // state is ended here.
    if (!grid)
        TDBVarProgress::EndBusy();
    return grid;
}

void registerGspViewers()
{
    // These names must match the formClass strings in ShowGspViewer letter for letter, since the
    // window is opened by that name.
    FormRegistry::registerForm(QStringLiteral("TGspBuyRec_F"), [](QWidget* owner) { return new TGspBuyRec_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TGspBuyChkRec_F"),
                               [](QWidget* owner) { return new TGspBuyChkRec_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TGspInRec_F"), [](QWidget* owner) { return new TGspInRec_F(owner); });
}

} // namespace reports
