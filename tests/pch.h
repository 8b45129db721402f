#pragma once
// Precompiled for the test targets: the libraries' header set and GoogleTest.
#include "../src/pch.h"
#include <gtest/gtest.h>
