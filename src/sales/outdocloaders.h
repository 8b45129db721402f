#pragma once
// The sales-out window's lines taken whole from other documents: 从入库单导入 (a stock-in
// document's lines), 导入处方&M and LoadPrescription (a case record's Chinese, Western and fee
// lines; the clinic calls it on the window by name), and 登记验方 (the lines registered as a
// verified prescription through the clinic's editor, then the sale saved). The window makes one
// as the last step of its set-up; it reaches the window through its public controls and the
// document base's cells by role. Its rules are outsourcelines.h.

#include <QList>
#include <QObject>

namespace sales {

class TOutMemo_F;
struct OutSourceRow;

class OutDocLoaders : public QObject {
    Q_OBJECT
public:
    explicit OutDocLoaders(TOutMemo_F* window);

    // The stock-in document's lines replace the grid's (a document without lines leaves it empty).
    void LoadInDoc(const QString& inWareNo);
    void LoadPrescription(const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo);
    // 登记验方's work (right X0); true when the prescription was registered.
    bool RegisterRecipe();

public slots:
    void NLoadFromInClick();
    void btnLoadRecHisClick();
    void NInforRecipeClick();

private:
    // The grid replaced by the rows (the cleared grid stays empty without rows), each row then
    // given its store (copies for further stores right below it), stock and held quantity; totals
    // recalculated and the save enabled.
    void fillGrid(const QList<OutSourceRow>& rows);

    TOutMemo_F* w;
};

}  // namespace sales
