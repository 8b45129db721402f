/*
 * Construction resets the unit, parameter and progress bases' shared fields.
 */
#include "core/tdbvar.h"

TDBVar::TDBVar(QObject* owner) : QObject(owner)
{
    ResetUnitFields();
    ResetParaFields();
    ResetProgressFields();
}

TDBVar::~TDBVar() = default;
