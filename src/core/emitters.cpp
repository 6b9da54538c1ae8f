#include "emitters.h"
