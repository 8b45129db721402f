#pragma once
// TQrybSettleMemo_F "结算明细查询": one row per settlement line with its settlement's header. The
// settlement commands act on the focused line's settlement (modify, browse, print, repair order,
// parts issue), its goods record, and the line's delete; no whole delete, stock or histories.

#include "repair/settlecommands.h"
#include "shared/query/tqueryform.h"

namespace repair {

class TQrybSettleMemo_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQrybSettleMemo_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    void NEditSettleClick() { runCommand(QStringLiteral("btnEditSettle")); }
    void NViewSettleClick() { runCommand(QStringLiteral("NViewSettle")); }
    void btnPrintBanClick() { runCommand(QStringLiteral("btnPrintBan")); }
    void NCarFixClick() { runCommand(QStringLiteral("NCarFix")); }
    void NOutInforClick() { runCommand(QStringLiteral("NOutInfor")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }

    QPushButton* btnEditSettle = nullptr;
    QPushButton* btnPrintBan = nullptr;

protected:
    void ApplyFieldVisibility() override;

private:
    // The fields the parameters hide (中类, 付款方式, 会员卡号).
    static QStringList hiddenByParameters();
};

} // namespace repair
