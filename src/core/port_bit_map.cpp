#include "port_bit_map.h"
