#pragma once
// TQrybSettle_F "结算单据查询": one row per repair settlement (its row 1), the lines of the focused
// settlement below. From a settlement: modify, browse, print, delete it whole or line by line, its
// repair order and parts issue; on a line: its goods record, stock and histories (not for service
// items). A typed plate joins the conditions on every 查询&Q and 增加条件.

#include "repair/settlecommands.h"
#include "shared/query/tdoclinesqueryform.h"

namespace repair {

class TQrybSettle_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    explicit TQrybSettle_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void EmbedIn(QWidget* panel, const shared::SqlTerm& filters) override;

    void NEditSettleClick() { runCommand(QStringLiteral("btnEditSettle")); }
    void NViewSettleClick() { runCommand(QStringLiteral("NViewSettle")); }
    void btnPrintBanClick() { runCommand(QStringLiteral("btnPrintBan")); }
    void NCarFixClick() { runCommand(QStringLiteral("NCarFix")); }
    void NOutInforClick() { runCommand(QStringLiteral("NOutInfor")); }
    void NDelClick() { runCommand(QStringLiteral("NDel")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }
    // The line menu opening: 库存数量 and 历史 only for goods that are not service items.
    void PopupMenu1Popup();

    QPushButton* btnEditSettle = nullptr;
    QPushButton* btnPrintBan = nullptr;
    QWidget* SplitterVertical = nullptr;  // the handle between the grids

protected:
    void ApplyFieldVisibility() override;
    void LinesShown() override;
    void LinesClosed() override;

private:
    void buildLines();
    void setGoodsStates(bool rows);

    QMenu* m_history = nullptr;
};

} // namespace repair
