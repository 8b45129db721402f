#pragma once
// TQryClient_F: the customers of the current unit, where they are modified, audited, deleted and
// given their code status; one class for the plain query and the five customer reminders, told
// apart by the caption. Company units mirrored as customers are never listed by a query.

#include "masterdata/partnerquery.h"

class TQryClient_F : public masterdata::TPartnerQuery {
    Q_OBJECT
public:
    explicit TQryClient_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();
    static const QList<masterdata::PartnerWarning>& warnings();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    // The lunar birthdays of the listed customers as this year's solar dates (Cn_Birth).
    void FillSolarBirthdays();
    // "短信群发": the listed customers into a workbook the user names.
    void NSendMsgAllClick();
    void NScoreQryClick();
    void NBuyHisClick();

protected:
    void ApplyFieldVisibility() override;
    void OpenEditor(QChar mode, const QString& id, const QString& condition) override;
    bool DeleteRefused(int row) override;
    void BeforeWarningQuery() override;
    void AfterWarningQuery() override;

private:
    bool birthdayReminder() const;
    bool lunar() const;
};

namespace masterdata {
// The mass-message workbook: the heading row, then one row per customer (name, type, mobile).
struct MassMessageRow {
    QString name;
    QString type;
    QString mobile;
};
bool WriteMassMessageBook(const QString& file, const QList<MassMessageRow>& rows, QString& error);
} // namespace masterdata
