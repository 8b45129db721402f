/*
 * Supplies the customer and supplier variants of a batch entry grid: columns, user texts, row
 * checks and saving, plus the code picking both share. Each form takes its options once at
 * construction and derives columns and checks from them, so the two stay in step while the form is
 * open. A customer batch belongs to one customer type, shown above the grid and passed along on
 * saving; a supplier batch has no such type. Picking goes from the column's picker name through
 * pickName to a shared picker and yields the row's name, not its code.
 */
#include "masterdata/tpartnerbat_f.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/histories.h"

namespace masterdata {

// Clears the shared CodeResult fields first so that nothing from an earlier pick lingers there.
// The result is false when the picked row gives no name, and name has then been overwritten with
// an empty text, so callers should use it only on true.
bool PickPartnerBatchName(const QString& picker, const QString& text, QString& name)
{
    CodeResult.crFields.clear();
    PickedRow picked;
    QString nameField;
    if (picker == QLatin1String("PickCity")) {
        // The typed text is the second argument here, but the first for the other pickers.
        picked = shared::PickCity(QString(), text);
        nameField = QStringLiteral("City_Name");
    } else if (picker == QLatin1String("PickCardType")) {
        picked = shared::PickCardType(text, QString());
        nameField = QStringLiteral("CardType_Name");
    } else if (picker == QLatin1String("PickBalanceMode")) {
        picked = shared::PickBalanceMode(text);
        nameField = QStringLiteral("BalanceMode_Name");
    } else if (picker == QLatin1String("PickSupplyType")) {
        picked = shared::PickSupplyType(text, QString());
        nameField = QStringLiteral("SupplyType_Name");
    } else {
        // A code table c<X> names its rows in <X>_Name.
        picked = shared::PickCodeTable(text, picker);
        // Drops the first character whatever it is: "cArea" gives "Area_Name". A picker name not
        // matched above ends up here and is used as a table name.
        nameField = picker.mid(1) + QStringLiteral("_Name");
    }
    name = picked.text(nameField);
    return !name.isEmpty();
}

namespace {

// Has no line break at its end, unlike the import heading below, so the users append their own.
const QString kPartnerBatchCodeKeys = QStringLiteral("省份等代码列可通过F2键进行代码选择");

const QString kPartnerBatchImportHead = QStringLiteral("确实要导入吗？一次最多只能导入10000行\r\n");

} // namespace

// ---- customers ----

TClientBat_F::TClientBat_F(QWidget* parent) : TPartnerBat_F(parent), m_options(ClientBatchOptions::current())
{
    setObjectName(QStringLiteral("ClientBat_F"));
    auto* label = new QLabel(QStringLiteral("客户类别"), this);
    eClientType_ID = new QLineEdit(this);
    eClientType_ID->setObjectName(QStringLiteral("eClientType_ID"));
    eClientType_ID->setMaxLength(2);
    eClientType_ID->setReadOnly(true);
    eClientType_ID->setEnabled(false);
    eClientType_Name = new QLabel(this);
    eClientType_Name->setObjectName(QStringLiteral("eClientType_Name"));
    eClientType_Name->setFrameShape(QFrame::Panel);
    contextPanel()->addWidget(label);
    contextPanel()->addWidget(eClientType_ID);
    contextPanel()->addWidget(eClientType_Name);
    contextPanel()->addStretch();
    // Comes last because texts() dereferences eClientType_Name, which must exist before the form
    // setup can ask for it.
    FormCreate();
}

QVector<shared::BatchColumn> TClientBat_F::memberColumns() const { return ClientBatchColumns(m_options); }

// The values are positional, so their order must match BatchTexts. The type name is read at each
// call, so the import and save questions name the type shown at that moment.
shared::BatchTexts TClientBat_F::texts() const
{
    const QString type = eClientType_Name->text();
    return {
        QStringLiteral("两种录入方式：\r\n方式一：1.按行直接录入一个客户类别的客户，2.保存。\r\n方式二：1.导出Excel模板，2.在模板中录入一客户类别的客户，"
                       "3.从录入好的Excel文件中导入，4.保存。\r\n注：一次只能处理一个客户类别的客户\r\nF2：              弹出代码选择框\r\n"),
        kPartnerBatchCodeKeys + QStringLiteral("\r\n") + QStringLiteral("鼠标双击切换性别(男/女)") + QStringLiteral("\r\n"),
        QStringLiteral("确实要导出模板吗？\r\n如果您有Excel格式的客户信息，\r\n可将其按客户类别复制到本系统导出的模板文件中，\r\n"
                       "然后再导入到本系统中，省去大量录入客户！\r\n注：一次只能处理一个客户类别的客户"),
        QStringLiteral("客户信息Excel模板"),
        kPartnerBatchImportHead + QStringLiteral("注：一次只能导入一个客户类别的数据，当前要导入的是：") + type + QStringLiteral("客户类别。")
            + QStringLiteral("\r\n") + QStringLiteral("Excel文件的格式必须为：第一行标题，第二行数据。") + QStringLiteral("\r\n")
            + QStringLiteral("标题的顺序为："),
        QStringLiteral("当前所有信息都将保存在：") + type + QStringLiteral("客户类别中，继续吗？"),
    };
}

shared::BatchCheckSpec TClientBat_F::checkSpec() const { return ClientBatchCheck(m_options); }

// The one type code applies to the whole batch; the rows are not asked for their own.
bool TClientBat_F::saveRows(shared::BatchTable& table)
{
    return SaveClientBatch(table, eClientType_ID->text().trimmed());
}

// Fills the gender only when it is blank, so an entered value survives. Columns 12 and 56 are
// fixed positions and must move with the column layout.
void TClientBat_F::keyEntered(int row)
{
    if (GridCell(StringGrid1, 12, row).trimmed().isEmpty())
        SetGridCell(StringGrid1, 12, row, QStringLiteral("女"));
}

void TClientBat_F::doubleClicked(int row, int col)
{
    // Row 0 holds the titles and must not be changed.
    if (row < 1)
        return;
    // Only 男 turns into 女; a blank or other text becomes 男, so a second double-click gives 女.
    if (col == 12)
        SetGridCell(StringGrid1, 12, row, GridCell(StringGrid1, 12, row) == QStringLiteral("男") ? QStringLiteral("女") : QStringLiteral("男"));
    // Runs for a double-click in whichever column, not just the gender one, and keeps a value
    // already present.
    if (GridCell(StringGrid1, 56, row).trimmed().isEmpty())
        SetGridCell(StringGrid1, 56, row, QStringLiteral("阳历"));
}

// ---- suppliers ----

TSupplierBat_F::TSupplierBat_F(QWidget* parent) : TPartnerBat_F(parent), m_options(SupplierBatchOptions::current())
{
    setObjectName(QStringLiteral("SupplierBat_F"));
    contextPanel()->addStretch();
    FormCreate();
}

QVector<shared::BatchColumn> TSupplierBat_F::memberColumns() const { return SupplierBatchColumns(m_options); }

shared::BatchTexts TSupplierBat_F::texts() const
{
    return {
        QStringLiteral("两种录入方式：\r\n方式一：1.按行直接录入供应商，2.保存。\r\n方式二：1.导出Excel模板，2.在模板中录入供应商，"
                       "3.从录入好的Excel文件中导入，4.保存。\r\nF2：              弹出代码选择框\r\n"),
        kPartnerBatchCodeKeys + QStringLiteral("\r\n"),
        QStringLiteral("确实要导出模板吗？\r\n如果您有Excel格式的供应商信息，\r\n可将其复制到本系统导出的模板文件中，\r\n"
                       "然后再导入到本系统中，省去大量录入！"),
        QStringLiteral("供应商信息Excel模板"),
        kPartnerBatchImportHead + QStringLiteral("注：Excel文件的格式必须为：第一行标题，第二行数据。\r\n标题的顺序为："),
        QStringLiteral("当前所有信息都将保存在供应商表中，继续吗？"),
    };
}

shared::BatchCheckSpec TSupplierBat_F::checkSpec() const { return SupplierBatchCheck(m_options); }

// Saving gets the same options that shaped the columns and the check.
bool TSupplierBat_F::saveRows(shared::BatchTable& table) { return SaveSupplierBatch(table, m_options); }

// Defined on the base class, so both forms share it. col must be a valid index into Columns(), as
// at() does not tolerate one out of range.
bool TPartnerBat_F::pickName(int col, const QString& text, QString& name)
{
    return PickPartnerBatchName(Columns().at(col).picker, text, name);
}

} // namespace masterdata
