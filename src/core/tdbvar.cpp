#include "core/tdbvar.h"

TDBVar::TDBVar(QObject* owner) : QObject(owner) {}
TDBVar::~TDBVar() = default;
