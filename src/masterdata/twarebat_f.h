#pragma once
// TWareBat_F: many new goods (or service items) of one small category, typed into a grid or
// imported from a spreadsheet (shared::TBatchEntryForm), opened modally by the goods catalogue's
// "成批新建&B". The opener sets OpenMode ('M' goods, 'F' service items) and the three category
// codes; the rules and the save are in masterdata/warebatch.h.

#include "masterdata/warebatch.h"
#include "shared/batchentry/tbatchentryform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace masterdata {

class TWareBat_F : public shared::TBatchEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
    Q_PROPERTY(QString NewBigType READ bigType WRITE setBigType)
    Q_PROPERTY(QString NewMidType READ midType WRITE setMidType)
    Q_PROPERTY(QString NewTinyType READ tinyType WRITE setTinyType)
public:
    explicit TWareBat_F(QWidget* parent = nullptr);

    QWidget* pHintType = nullptr;
    QLineEdit* eMaterial_BigType = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QLineEdit* eMaterial_TinyType = nullptr;
    QLabel* lMidType = nullptr;
    QLabel* eMaterialBigType_Name = nullptr;
    QLabel* eMidType_Name = nullptr;
    QLabel* eMaterialTinyType_Name = nullptr;
    QPushButton* btnAutoLowestAmt = nullptr;
    QLabel* lTotal_Agio = nullptr;
    QLineEdit* eTotal_Agio = nullptr;
    QPushButton* btnAgio = nullptr;
    QLabel* lPerRetail = nullptr;
    QLineEdit* ePerRetail = nullptr;
    QPushButton* btnPerRetail = nullptr;
    QPushButton* btnAutoCostPrice = nullptr;
    QLabel* lHint = nullptr;
    QPushButton* btnCacu = nullptr;

    QChar ItemKind = QLatin1Char('M');

    QString openMode() const { return QString(ItemKind); }
    void setOpenMode(const QString& mode);
    QString bigType() const;
    void setBigType(const QString& id);
    QString midType() const;
    void setMidType(const QString& id);
    QString tinyType() const;
    void setTinyType(const QString& id);

    // The opener's refusals of blank categories (warning shown); true when refused.
    bool CategoryRefused();
    void SetupServiceColumns();
    void RecalcPrices();
    void FillDefaultPrices(int row);
    void btnAgioClick();
    void btnPerRetailClick();
    void btnAutoCostPriceClick();
    void btnAutoLowestAmtClick();

    // Refuses to show a window whose category is blank.
    int exec() override;

protected:
    QVector<shared::BatchColumn> memberColumns() const override;
    shared::BatchTexts texts() const override;
    int importLimit() const override { return 4000; }
    int importScale() const override { return 4000; }
    shared::BatchCheckSpec checkSpec() const override;
    bool saveRows(shared::BatchTable& table) override;
    bool pickName(int col, const QString& text, QString& name) override;
    void importedRows(shared::BatchTable& table) override;
    bool memberEnter(int row, int col) override;
    void closeCaption() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString itemWord() const;
    QString categoryPath() const;
    void fillNames();
    void bulkSet(QLineEdit* edit, int col, const QString& what, bool refuseNegative);
    void bulkCopy(const QString& question, int from, int col);

    WareBatchOptions m_options;
};

} // namespace masterdata
