#include <vector>

#include "low/a.h"
#include "tavelin.h"
