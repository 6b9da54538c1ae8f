#pragma once

#include "support/temp_folder.h"

namespace segcode::testing {

using test::TempFolder;

}  // namespace segcode::testing
