#pragma once
// OutMoneyLines: the sales-out window's money side apart from the save: the freight and client
// rebate lines the window adds to its own grid (service items "运输费用" and "客户返利"), and the
// money boxes' rules (the real amount emptied with the should amount, the owed amount after both,
// the freight box's keys, the total discount locked under WO). Made by the window; the save's
// TOutMemo_F::SyncFreightLine and SyncRebateLine come here.

#include <QHash>
#include <QObject>
#include <QString>


namespace sales {

class TOutMemo_F;

class OutMoneyLines : public QObject {
    Q_OBJECT
public:
    explicit OutMoneyLines(TOutMemo_F* window);

    // The freight line, while the freight box is shown and not blank: an existing one emptied (in
    // a new document its goods too), then written again when 算应收 is ticked and the freight is
    // not 0; otherwise appended at the last row. The totals follow.
    void SyncFreightLine();
    // The same for the client rebate, while its box is shown: a rebate that is not 0 has its line.
    void SyncRebateLine();
    void WriteFreightLine(int row);
    void WriteRebateLine(int row);
    // The service item's code, created when missing; looked up once per window.
    QString ServiceItemCode(const QString& name);

public slots:
    void cbTraffic_ToAmtClick() { SyncFreightLine(); }
    void eClient_PrizeExit();
    void eOShould_AmtChange();
    void eTotalOut_AgioEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One generated line: found by code and name, emptied, written again when wanted.
    void syncLine(const QString& name, bool wanted, void (OutMoneyLines::*write)(int));
    void writeServiceLine(int row, const QString& name, const QString& num, const QString& price, const QString& remark);
    TOutMemo_F& f;
    QHash<QString, QString> m_codes;
};

}  // namespace sales
