#pragma once
// The operation-log queries: TsLogQry_F "日志查询" over this installation's log sLog and
// TskLogQry_F "远端仓库日志查询" over skLog, the rows a remote unit's exchange file brought. Every
// unit's and every operator's rows are listed; the date range takes the end date's day whole.

#include "shared/query/tqueryform.h"

namespace admin {

// The declaration of both: the log table they list.
shared::QueryDeclaration LogQueryDeclaration(const QString& formName, const QString& table);

class TsLogQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TsLogQry_F(QWidget* parent = nullptr);
};

class TskLogQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TskLogQry_F(QWidget* parent = nullptr);
};

} // namespace admin
