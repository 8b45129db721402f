#pragma once
// The stock-in window's grid columns by role, in the order TInMemo_F declares them, for the tests
// that drive cells by their place on the screen (keys, widths, selectable cells, titles). One test
// checks this order against the window's own col(role).

#include <iterator>

#include "shared/docentry/docline.h"

inline constexpr shared::LineRole kInMemoOrder[] = {
    shared::LineRole::BarNo,          shared::LineRole::GoodsId,     shared::LineRole::GoodsName,
    shared::LineRole::Pattern,        shared::LineRole::Unit,        shared::LineRole::Color,
    shared::LineRole::Num,            shared::LineRole::FirstPrice,  shared::LineRole::UnitPrice,
    shared::LineRole::Amt,            shared::LineRole::BatchNo,     shared::LineRole::CreateDate,
    shared::LineRole::ValidDate,      shared::LineRole::Origin,      shared::LineRole::AuthorizeNo,
    shared::LineRole::StoreName,      shared::LineRole::RemainNum,   shared::LineRole::PreRetailPrice,
    shared::LineRole::PreJobPrice,    shared::LineRole::FaceQuali,   shared::LineRole::ChkConclu,
    shared::LineRole::TaxRate,        shared::LineRole::RowRemark,   shared::LineRole::StoreId,
    shared::LineRole::LowestPrice,    shared::LineRole::OldPrice,    shared::LineRole::OldNum,
    shared::LineRole::LineKey,
};
// Columns of the grid, the row numbers' column 0 included.
inline constexpr int kInMemoColCount = int(std::size(kInMemoOrder)) + 1;

// The grid column of a role (1 …); -1 when the window has none.
constexpr int inCol(shared::LineRole role)
{
    for (int i = 0; i < int(std::size(kInMemoOrder)); ++i)
        if (kInMemoOrder[i] == role)
            return i + 1;
    return -1;
}
