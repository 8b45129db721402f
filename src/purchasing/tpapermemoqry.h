#pragma once
// TPaperMemoQry: the line queries over supplier papers (purchase order lines, supplier receipt
// lines): one row per line, service items never listed, the paper reopened from a line, and the
// goods commands with the line's own store.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

// The fields the parameters hide (neither offered nor shown, nor read).
QStringList PaperMemoHiddenFields();

class TPaperMemoQry : public shared::TQueryForm {
    Q_OBJECT
public:
    // modifyCaption: the button's caption ("修改订单&E"); the menu items keep their captions.
    TPaperMemoQry(const shared::QueryDeclaration& declaration, const QString& modifyCaption, QWidget* parent);

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    void BtnInmemoClick();
    void NinViewClick();

    QPushButton* BtnInmemo = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    // After FormCreate: footers (count under countField) and formats.
    void finishCreate(const QString& countField);
    // The paper of the current line reopened ('E' modify, '0' browse).
    virtual void ReopenPaper(QChar mode) = 0;
    // Whether the current line's paper may be modified at all (rows: the list has rows).
    virtual bool MayModify() const { return true; }

};

} // namespace purchasing
