#pragma once
// The tdbvar files' shorthands for a value pasted into SQL text: the dialect's one quoting routine.

#include "core/tsqllang.h"

inline QString lit(const QString& value) { return SQLLang.Quote(value); }
inline QString q(const QString& value) { return SQLLang.Quote(value); }
