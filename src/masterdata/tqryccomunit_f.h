#pragma once
// TQrycComUnit_F: the company units with their contact, bank and member-card data. Units are not
// kept per unit, so the query reads every unit: nothing but the user's conditions is appended.

#include "shared/query/tqueryform.h"

class TQrycComUnit_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQrycComUnit_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();
};
