#pragma once
// The arithmetic and the fixed rows of a case record's three grids, apart from the window: the
// Chinese, Western and fee totals, the single-dose unit from a goods pattern (规格), the default dose of
// a picked goods item, the three fixed fee rows and the refusals that protect them, and which
// cells the user may enter. Everything works on the draft; the only database read is the
// registration fee's dictionary price, given as a function.

#include <QString>
#include <functional>

#include "clinic/recrecipedraft.h"

namespace clinic {

// The fixed fee items.
inline constexpr const char* kCnFeeId = "FW000001";  // 中药费
inline constexpr const char* kWestFeeId = "FW000002";  // 西药费
inline constexpr const char* kRegFeeId = "FW000000";  // 挂号费

struct RecipeCalcOptions {
    bool notGHFee = false;        // ReciNotGHFee "Y": row 3 is an ordinary row
    bool hideDefOutNum = false;   // HideDefOutNum "Y": no default dose from the dictionary
    bool preRePrice = false;      // ReciPreRePrice "Y": a picked goods item leaves the price empty
    // The registration fee's dictionary price (Retail_Price of FW000000), read only when row 3 is
    // placed.
    std::function<QString()> regFeePrice;
    // The switches of SysPara, the price read from aMaterial.
    static RecipeCalcOptions fromSysPara();
};

// The registration fee's dictionary price as text; empty when there is no such item.
QString RegFeeDictionaryPrice();

// The unit of a single dose from a goods pattern (规格): "10mg/2ml" gives "ml", "2ml:10mg" "mg",
// "0.5g/10ml" "g", "5ml" "ml", none of the three "".
QString DoseUnitFromSpec(const QString& spec);

// Per named row: 总剂量 = per dose x 剂(服)数, 金额 = total x price (each in its display format
// before it is used); 总金额 and 总剂量合计; then the fixed fee rows and the fee total.
void RecalcChineseTotals(RecRecipeDraft& d, const RecipeCalcOptions& opt);
// Per named row: 金额 = total x price; the two sums; then the fixed fee rows and the fee total.
void RecalcWesternTotals(RecRecipeDraft& d, const RecipeCalcOptions& opt);
// 费用合计: the amounts of the named fee rows.
void RecalcFeeTotal(RecRecipeDraft& d);
// Rows 1 and 2: the Chinese and the Western medicine fee at the two 总金额; row 3 (unless
// notGHFee) the registration fee at its dictionary price when it is not already that item (a
// placed row keeps the amount typed into it). The fee list grows to three rows when shorter.
void FillFixedFeeRows(RecRecipeDraft& d, const RecipeCalcOptions& opt);

// A goods item chosen by a picker or found by a scan.
struct PickedGoods {
    QString Bar_No;  // or the self-defined number, as the scan column shows it
    QString Material_ID;
    QString Material_Name;
    QString Material_Pattern;
    QString MaterialUnit_Name;
    QString Retail_Price;
    QString Def_Num;  // the dictionary's default dose
};

// The dose a picked item leaves in the dose cell: an empty cell takes the dictionary's Def_Num
// unless hideDefOutNum; "1" when it is still empty or "0". A cell holding a dose keeps it.
QString DefaultDose(const QString& current, const QString& defNum, bool hideDefOutNum);
// The dictionary's Def_Num of a goods number (empty when none).
QString DefNumOf(const QString& materialId);

// A picked item into a row. fixedDose: the dose is "1" (by category, service items) instead of the
// default rule. Amount and unit as the grids compute them; totals are the caller's.
void FillCnLine(RecCnLine& l, const PickedGoods& g, const RecRecipeDraft& d, const RecipeCalcOptions& opt,
                bool fixedDose = false);
void FillWestLine(RecWestLine& l, const PickedGoods& g, const RecipeCalcOptions& opt, bool fixedDose = false);
void FillFeeLine(RecFeeLine& l, const PickedGoods& g);

// The refusals of the fee grid's fixed rows (row: 1 = first data row); "" when allowed.
// Editing by picker (选择服务项目, 按类别选择): rows 1 to 3 "前三行不能编辑！".
QString FeeRowEditRefusal(int row);
// 删除一行: rows 1 to 3 "前三行不能删除！".
QString FeeRowDeleteRefusal(int row);
// 前插一行 (before) / 后插一行 (after) at the row.
QString FeeRowInsertRefusal(int row, bool before, bool notGHFee);

enum class RecGrid { Chinese, Western, Fee };
// Grid columns (column 0 holds the row numbers).
namespace cncol {
inline constexpr int ListNo = 1, Scan = 2, GoodsId = 3, Name = 4, UnitNum = 5, DoNum = 6, Usage = 7, Price = 8,
                     Amount = 9, Remark = 10, Pattern = 11, Unit = 12, Count = 13;
}
namespace westcol {
inline constexpr int ListNo = 1, Scan = 2, GoodsId = 3, Name = 4, SumNum = 5, DoNum = 6, DoNumUnit = 7, Usage = 8,
                     Price = 9, Amount = 10, Remark = 11, Pattern = 12, Unit = 13, Count = 14;
}
namespace feecol {
inline constexpr int ListNo = 1, Scan = 2, FeeId = 3, Name = 4, Amount = 5, Remark = 6, Count = 7;
}

// Whether the user may enter a cell (row 1 = first data row). browsing: the caption holds "浏览";
// stored: the row holds a stored line number (modify mode keeps its goods number and scan cell).
bool CellSelectable(RecGrid grid, int column, int row, bool browsing, bool modify, bool stored, bool notGHFee);

} // namespace clinic
