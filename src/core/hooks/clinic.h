#pragma once
// Routines of the clinic library. Filled by clinic::registerClinic().

#include "core/hook.h"

namespace hooks::clinic {

inline Hook<void()> EditRecModal{"TDBVar.EditRecModal", "病历模板"};

} // namespace hooks::clinic
