#pragma once
// TCarFixQry_F: the repair orders ("报修单查询"), one row per order, with the service lines of the
// focused order below. From an order: new, modify, browse, delete, print, its parts issue and
// settlement, and the hand-over to the sales-out or settlement window that picks from the list
// (PickMode 'O' / 'S'). Also the care warning "汽车保养预警": the warning panel in place of the
// conditions lists the marked orders due back within the days.

#include <QChar>

#include "repair/carfixlistform.h"
#include "shared/query/tdoclinesqueryform.h"

class QSpinBox;

namespace repair {

class TCarFixQry_F : public CarFixListForm<shared::TDocLinesQueryForm> {
    Q_OBJECT
    // The caller that picks from the list: "S" the settlement window, "O" the sales-out window.
    Q_PROPERTY(QString PickMode READ pickModeText WRITE setPickModeText)
public:
    explicit TCarFixQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QChar PickMode;
    QString pickModeText() const { return PickMode.isNull() ? QString() : QString(PickMode); }
    void setPickModeText(const QString& mode) { PickMode = mode.isEmpty() ? QChar() : mode.at(0); }
    bool warningMode() const { return m_warning; }

    void UpdateCommandStates() override;
    void EmbedIn(QWidget* panel, const shared::SqlTerm& filters) override;

    void btnGetCarInforClick() override;
    // The care warning's 查询&Q.
    void btnOKClick();

    QWidget* pWarn = nullptr;
    QSpinBox* eMaxDays = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    QString printSql() const override;
    shared::SqlTerm FixedFilters() const override;
    void LinesShown() override;
    void LinesClosed() override;

private:
    void buildLines();
    void buildWarnPanel();
    void setFocusedStates(bool rows);

    bool m_warning = false;
    shared::SqlTerm m_warnFilter;
};

// The lean statement of the order list, and the same over the view (what the printout reads).
QString CarFixListSql();
QString CarFixViewSql(const QString& listSql);

} // namespace repair
