#pragma once
// TZlVar's lot allocation on SQL Server: one document line becomes T-SQL that, when the save
// batch runs, takes the line's quantity from stock lots (aAuditor), writes one aOutMemo row per
// lot it draws on and charges the lots. The builders read the lots while they build (through
// LotProbes) to choose the shape of the text; the text itself moves the quantities. The batch
// declares the variables the text uses (allocationDeclarations) and draws @NewNo before it.
// On Firebird the procedures P_AOUTMEMO_I / P_AOUTMEMO_E do the same inside the database.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sales {

// One line as the builders take it. Numbers are numbers, texts are pasted through the dialect's
// quoting routine.
struct AllocLine {
    QString unit;
    QString goods;
    QString date;  // document date "YYYY-MM-DD"
    QString outRemark;
    QString clientTypeId;
    QString clientId2;
    QString outName;
    QString invoiceNo;
    QString inputMan;
    QString store;
    double qty = 0;
    double price = 0;  // after discount
    double retailPrice = 0;
    double agio = 0;
    double tax = 0;
    QString rowRemark;
    double protectMonth = 0;
    double scoreAmt = 0;
    QString oBatNo;      // first in, first out
    QString batchNo;     // by batch
    QString createDate;  // by batch
    QString inputDate;   // TMVars::SysDate
    int inputTime = 0;   // the hour
    QString logDate;     // business date: a system lot's In_Date by batch
    QString defBatchNo;  // a system lot's batch, first in, first out
    bool needAudit = false;
    bool needInAudit = false;
    // Change builders: the line's saved lot, its Order_ID and the audit state of the save.
    QString listNo;
    QString inWareNo;
    QString orderId;
    QChar auditState = QLatin1Char('I');
};

struct StockLot {
    double remain = 0;
    QString inDate;
    QString listNo;
    QString inWareNo;
    QString iBillType;
    QString unitPrice;
    QString batchNo;
    QString validDate;
    QString createDate;
    QString faceQuali;
    QString supplierCom;
};

// What the builders read while building: the seam that tests feed.
class LotProbes {
public:
    virtual ~LotProbes() = default;
    // The lots of the line's goods in its store, oldest first (In_Date, List_No); withStock: only
    // those with stock; byBatch: of the line's batch; auditedOnly: only audited lots. Nothing when
    // the read failed (shown).
    virtual std::optional<QList<StockLot>> lots(const AllocLine& line, bool withStock, bool byBatch, bool auditedOnly) = 0;
    // Makes a system lot for the goods in the store, in its own transaction (false: shown).
    virtual bool addSystemLot(const AllocLine& line, bool byBatch) = 0;
    // In_Num - Out_Num of the line's saved lot (H). Nothing when the read failed (shown).
    virtual std::optional<double> lotRemain(const AllocLine& line, bool byBatch, bool auditedOnly) = 0;
    // Stock on hand of the goods in the store, of the batch when byBatch (G). Nothing when the read
    // failed (shown), never 0.
    virtual std::optional<double> stockNum(const AllocLine& line, bool byBatch) = 0;
    // The client's snapshot written on a SQL Server document (Client_Name, Leaguer_Card,
    // Client_Property, Post_Addr, IDcard, Sex, Tel, Mobile, linkMan_Name, City_Name); nothing when
    // the client is no aClient row (a transfer's store).
    virtual std::optional<QStringList> clientSnapshot(const QString& unit, const QString& client) = 0;
};

// The probes on the program's database.
class DbLotProbes : public LotProbes {
public:
    std::optional<QList<StockLot>> lots(const AllocLine& line, bool withStock, bool byBatch, bool auditedOnly) override;
    bool addSystemLot(const AllocLine& line, bool byBatch) override;
    std::optional<double> lotRemain(const AllocLine& line, bool byBatch, bool auditedOnly) override;
    std::optional<double> stockNum(const AllocLine& line, bool byBatch) override;
    std::optional<QStringList> clientSnapshot(const QString& unit, const QString& client) override;
};

// The variables every allocation text uses, declared once at the head of the batch.
QString allocationDeclarations();

// The text of a system lot (T-SQL, its own transaction): the stock-in number, the next List_No
// and the lot row.
QString AddSystemLotSql(const AllocLine& line, bool byBatch);

// The builders: text receives the allocation text (empty when nothing is written). False when the
// line cannot be allocated (no lot can be found or made); why holds the reason, empty when it was
// shown already.
bool AllocateStockOut(const AllocLine& line, LotProbes& probes, QString& text, QString& why);
bool AllocateBatchOut(const AllocLine& line, LotProbes& probes, QString& text, QString& why);
bool AllocateStockOutChange(const AllocLine& line, LotProbes& probes, QString& text, QString& why);
bool AllocateBatchOutChange(const AllocLine& line, LotProbes& probes, QString& text, QString& why);

// A number as SQL text: shortest decimal text with '.', at most 15 significant digits.
QString sqlNumber(double v);
// The value sqlNumber(v) reads back as (v rounded to 15 significant digits).
double sqlNumberValue(double v);

}  // namespace sales
