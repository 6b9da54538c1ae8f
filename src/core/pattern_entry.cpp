#include "pattern_entry.h"
