#pragma once
// The goods record without a window: the ID proposal, the checks before a save, which fields the
// options, the edition and the price rights show, the price formulas, the save statement and the
// catalogue's bulk commands. The goods editor (TWareHouseIn_F) and the catalogue (TWareIni_F)
// drive these; tests drive them against a real database.

#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class SaveBatch;
struct TSysPara;
struct TsOperator;

namespace masterdata {

// The edition's goods word ("商品", ...) and whether a "Y"/"N" option is on.
QString GoodsWord();
bool OptionOn(const QString& option);

// ---- ID proposal ----
// The next goods ID of a category: prefix (big + middle with FourDir + small) and the serial after
// the greatest one (compared as text) among the goods of those codes and among the IDs that begin
// with the prefix. Serials that are not numbers are left out; an ID that exists already is never
// proposed. Empty when a needed code is empty.
QString ProposeMaterialID(const QString& big, const QString& mid, const QString& small, bool fourDir);

// ---- the record being edited ----
// Field texts by column name (Material_ID, Material_Name, ...), as the editor's edits hold them;
// the kind columns (MateKind_Name ...) hold the names, their codes are in the *_ID keys.
struct GoodsDraft {
    QChar mode = QLatin1Char('A');  // 'A' new, 'E' modify
    QMap<QString, QString> f;
    // Names shown beside the codes (empty: the code was not found).
    QString bigName, tinyName, reagentName;
    // Edits that the layout shows (the checks of hidden edits do not run).
    bool fourDir = false;
    bool serviceLayout = false;
    bool reagentShown = false, mediKindShown = false, lowestShown = false, agioShown = false;
    bool barShown = false, selfDefShown = false;
    bool odc = false;

    QString v(const QString& column) const { return f.value(column); }
};

// The checks in their order; the first refusal shows its message (or a question answered No) and
// returns the edit to focus. Accepted input is normalised in the draft. Empty: passed.
QString CheckGoodsDraft(GoodsDraft& d);

// The one insert (mode 'A') or update (mode 'E') of the record, values bound.
SaveBatch GoodsSaveBatch(const GoodsDraft& d, const QString& inputDate);

// Mode 'A' refuses an ID that exists ("此…编号已存在！", returns "eMaterial_ID"); then the statement
// runs as one transaction and a service item makes sure category FW exists. Empty: saved;
// "!": the statement failed (already reported).
QString SaveGoodsDraft(const GoodsDraft& d);

// ---- field visibility ----
// Shown state of each editor control whose visibility an option, the edition or a price right
// decides, by control name (labels follow their edits).
QMap<QString, bool> GoodsFieldVisibility(const TSysPara& para, const TsOperator& op);
bool IsMedicineEdition(char edition);

// ---- price formulas ----
// Discounted cost price: wholesale × discount (retail × discount with ViewInAgio).
double WorkPrice(double retail, double wholesale, double agio, bool viewInAgio);
// Retail price by the percentage over the cost price.
double RetailByPercent(double cost, double percent);

// ---- catalogue bulk commands ----
// Deletes the goods of the condition (" where ..." with "?" values) that nothing uses; returns how
// many were deleted, and in kept how many were left because they are in use; -1 when it failed.
int DeleteFreeGoods(const QString& where, const QVariantList& values, int* kept);
// The two bulk deletes of the catalogue's menu, with their questions and the closing message.
// False when nothing was done (refused or answered No).
bool DeleteGoodsOfCategory(const QString& big, const QString& mid, const QString& tiny, const QString& path,
                           bool fourDir);
bool DeleteAllGoods();
// Sets the use flag of each listed goods item, one transaction per row; rows that fail are
// reported and skipped. Returns the number changed.
int SetUseFlagFor(const QStringList& ids, QChar flag);
// Rewrites the abbreviations of the goods of the kind filter in one transaction.
bool UpdateGoodsAbbreviations(const QString& kindFilter);

} // namespace masterdata
