#include "core/tsyspara.h"

TSysPara SysPara;
