#pragma once
// TPresalesQry_F: the query of a pre-sales document kind (quotations, contracts, reservations), one
// row per document with the lines of the focused document below. From a document: modify, browse,
// the delete of a document no sales-out names, print (quotation, contract), a new document, the
// goods commands of a line, and, when a sales-out window picks from the list, the hand-over of the
// chosen number (信息回带&G). The commands follow the focused document's state word. The three
// windows are this one class declared on each member's data (presalesqry.h).

#include "presales/presalesqry.h"
#include "shared/launchers/goodslinemenu.h"
#include "shared/query/tdoclinesqueryform.h"

class QAction;

namespace presales {

class TPresalesQry_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    TPresalesQry_F(const PresalesQryMember& member, QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration(const PresalesQryMember& member);

    const PresalesQryMember& member() const { return m_member; }

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    // The command table's rows, as their controls run them.
    void btnUpdateClick() { runCommand(QStringLiteral("btnUpdate")); }
    void NOutViewClick() { runCommand(QStringLiteral("NOutView")); }
    void btnDelClick() { runCommand(QStringLiteral("btnDel")); }
    void btnNewOutPriceClick() { runCommand(QStringLiteral("btnNewOutPrice")); }
    void btnOutPriceClick() { runCommand(QStringLiteral("btnOutPrice")); }
    void btnGetInforClick();

    QPushButton* btnUpdate = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnOutPrice = nullptr;  // none in the reservation window
    QPushButton* btnNewOutPrice = nullptr;
    QPushButton* btnGetInfor = nullptr;

protected:
    void ApplyFieldVisibility() override;
    void LinesShown() override;
    void LinesClosed() override;
    // The lines follow every key release and mouse press on the document grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLines();
    void buildMenus();
    QList<shared::QueryCommand> commandTable();
    bool deleteFocused();
    void newDocument();
    void printFocused();
    // The focused line's goods for the lines' goods commands; nothing without a line.
    std::optional<shared::GoodsLine> goodsLine() const;
    void setRowCommands(bool rows);

    const PresalesQryMember& m_member;
};

class TOutPriceQry_F : public TPresalesQry_F {
    Q_OBJECT
public:
    explicit TOutPriceQry_F(QWidget* parent = nullptr) : TPresalesQry_F(QuotationQry(), parent) {}
};

class TaPactQry_F : public TPresalesQry_F {
    Q_OBJECT
public:
    explicit TaPactQry_F(QWidget* parent = nullptr) : TPresalesQry_F(ContractQry(), parent) {}
};

class TaHoldQry_F : public TPresalesQry_F {
    Q_OBJECT
public:
    explicit TaHoldQry_F(QWidget* parent = nullptr) : TPresalesQry_F(ReservationQry(), parent) {}
};

} // namespace presales
