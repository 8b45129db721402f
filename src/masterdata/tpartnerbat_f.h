#pragma once
// TClientBat_F and TSupplierBat_F: many new customers of one category, or many new suppliers,
// typed into a grid or imported from a spreadsheet (shared::TBatchEntryForm), opened modally by the
// record editors' "成批新建&B".

#include "masterdata/partnerbatch.h"
#include "shared/batchentry/tbatchentryform.h"

class QLabel;
class QLineEdit;

namespace masterdata {

// The partner grids' pickers: the chosen name (the picker row's second value).
bool PickPartnerBatchName(const QString& picker, const QString& text, QString& name);

// What the two partner grids share: their pickers.
class TPartnerBat_F : public shared::TBatchEntryForm {
    Q_OBJECT
public:
    using shared::TBatchEntryForm::TBatchEntryForm;

protected:
    bool pickName(int col, const QString& text, QString& name) override;
};

class TClientBat_F : public TPartnerBat_F {
    Q_OBJECT
public:
    explicit TClientBat_F(QWidget* parent = nullptr);

    QLineEdit* eClientType_ID = nullptr;
    QLabel* eClientType_Name = nullptr;

protected:
    QVector<shared::BatchColumn> memberColumns() const override;
    shared::BatchTexts texts() const override;
    shared::BatchCheckSpec checkSpec() const override;
    bool saveRows(shared::BatchTable& table) override;
    void keyEntered(int row) override;
    void doubleClicked(int row, int col) override;

private:
    ClientBatchOptions m_options;
};

class TSupplierBat_F : public TPartnerBat_F {
    Q_OBJECT
public:
    explicit TSupplierBat_F(QWidget* parent = nullptr);

protected:
    QVector<shared::BatchColumn> memberColumns() const override;
    shared::BatchTexts texts() const override;
    shared::BatchCheckSpec checkSpec() const override;
    bool saveRows(shared::BatchTable& table) override;

private:
    SupplierBatchOptions m_options;
};

} // namespace masterdata
