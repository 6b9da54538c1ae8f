#pragma once

#include <string>

#include "core/port_bit_map.h"

namespace segcode {

/// What a generation takes from the window besides the list: the wiring, the polarity and the register name.
struct GenerationWiring {
  PortBitMap map;
  DisplayMode mode = DisplayMode::Direct;
  std::string registerName;
};

}  // namespace segcode
