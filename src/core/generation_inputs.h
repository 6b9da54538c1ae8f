#pragma once

#include <string>

#include "port_bit_map.h"
#include "register_constant.h"

namespace segcode {

/// What a generation takes besides the entries: the wiring, the polarity, the register that the port text writes
/// (used exactly as given) and the radix of the register constants, all as 8-bit text.
struct GenerationInputs {
  PortBitMap map;
  DisplayMode mode = DisplayMode::Direct;
  std::string registerName;
  ConstantRadix radix = ConstantRadix::Binary;
};

}  // namespace segcode
