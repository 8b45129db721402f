#pragma once
// TStuffQry_F: the staff register queried on the table itself. Staff are shared by every unit
// (aStuff has no ComUnit_ID), so the query runs with neither the unit filter nor an own-records
// term: only the user's conditions follow the base SQL.

#include "shared/query/tqueryform.h"

class TStuffQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TStuffQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();
};
