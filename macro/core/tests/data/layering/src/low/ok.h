#pragma once
// Listed as an exception.
#include "high/c.h"
