#include "segment_state.h"
