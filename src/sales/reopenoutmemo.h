#pragma once
// TDBVar.ReopenOutMemo: a saved sales-out document in TOutMemo_F, modal, in mode '0' browse,
// 'E' modify, 'V' audit, 'F' special items or 'Q' collect debt (any other letter browses). The
// refusals run first (own data in every mode; a settled repair sale; finance bookings under
// AccDefAmt; a paid-off document under XZ); the window, made by class name, is set up and filled
// by its own LoadSaved (header, lines, payments, points) and reports through its Loaded field
// whether its line queries could be read.

#include <QChar>
#include <QVariantMap>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace sales {

// The member for the row's document kind (oBillType_Name in the captions).
shared::ReopenMember OutMemoReopenMember(const shared::ReopenSource& source);
void ReopenOutMemo(const shared::ReopenSource& source, QChar mode);
void ReopenOutMemo(TDataGrid* query, QChar mode);

} // namespace sales
