#pragma once
// TClientVisit_F: a customer follow-up visit (aClientVisit), a record editor. The visit is numbered
// when it is saved; the repair edition also keeps the customer's six due dates.

#include "shared/editor/trecordeditor.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPlainTextEdit;
class QToolButton;

namespace sales {

struct ClientVisit;

class TClientVisit_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TClientVisit_F(QWidget* parent = nullptr);

    ClientVisit visit() const;
    void btnQryClick() override;
    void LoadRecord(const QVariantMap& record) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;

    void eClient_IDButtonClick();
    void eReVisit_DateButtonClick();

    QLineEdit* eClient_ID = nullptr;
    QToolButton* eClient_IDBtn = nullptr;
    QLabel* pClient_Name = nullptr;
    QDateEdit* eVisit_Date = nullptr;
    QLineEdit* eVisit_Mode = nullptr;
    QLineEdit* eClient_Satis = nullptr;
    QLineEdit* eVisit_Man = nullptr;
    QLineEdit* eReVisit_Date = nullptr;
    QToolButton* eReVisit_DateBtn = nullptr;
    QComboBox* eIs_ReVisit = nullptr;
    QPlainTextEdit* eMatter_Advice = nullptr;
    QLineEdit* eRemark = nullptr;
    QGroupBox* gbDueDates = nullptr;  // "日期提醒", the repair edition only
    QList<QDateEdit*> dueDates;       // in the table's order

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    void Idled() override;
    QStringList TrimmedFields() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowClientName();
    bool CheckReVisitDate();
    bool m_newAgain = false;
};

} // namespace sales
