#pragma once
// TMaterialQuery_F: the goods dictionary searched with free conditions, in one of two list modes:
// goods (the default) or service items ('F', the items of big category "FW"). The dictionary is
// shared by every unit, so neither a unit nor an own-records term is added. The mode is known at
// creation from the caption the opener sets ("服务项目查询" for service items).

#include "shared/query/tqueryform.h"

class QAction;

class TMaterialQuery_F : public shared::TQueryForm {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    explicit TMaterialQuery_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    bool serviceMode() const { return m_mode == QLatin1Char('F'); }
    QString openMode() const { return QString(m_mode); }
    // The modal opener's mode: the layout (goods only) and the column rules follow.
    void setOpenMode(const QString& mode);

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    // "设置状态&F": the focused item between in use and disabled (right AD).
    void btnStatusClick();
    // "显示库存&R": the stock of every listed item into mRemain_Num, then its column shown.
    void btnViewRemainClick();
    // The popup's part of the member: enabled items and the use-state caption of the focused row.
    void PreparePopup();

protected:
    void ApplyFieldVisibility() override;

private:
    QString rowText(const QString& field) const;
    bool hasRows() const;
    QAction* item(const char* name) const;
    void locateGoods(const QString& id);

    QChar m_mode = QLatin1Char('M');
    bool m_modeSet = false;
};
