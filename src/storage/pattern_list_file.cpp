#include "pattern_list_file.h"
