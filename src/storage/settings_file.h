#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/pattern_defaults.h"
#include "core/port_bit_map.h"

namespace segcode {

/// What the settings file holds: the eight slot texts (bits[0] is BIT0) and the two polarity flags as stored.
struct StoredSettings {
  std::array<std::string, 8> bits = WiringSlots(kDefaultWiring);
  bool Invert = false;
  bool NOInvert = true;
  bool operator==(const StoredSettings&) const = default;
};

/// Reads the settings from a profile-style text; keys it lacks take their defaults. Never fails.
StoredSettings ParseSettingsText(std::string_view text);

/// The text of a settings file after writing all ten keys into `existing` (empty when there is no file).
std::string ApplySettingsToText(std::string_view existing, const StoredSettings& settings);

/// Reads the settings file at `path`; a missing or unreadable file gives the defaults. Never fails.
StoredSettings ReadSettings(const std::string& path);

/// Writes all ten keys into the file at `path` through a FileReplacement; throws StorageError
/// "Unable to write to <path>".
void WriteSettings(const std::string& path, const StoredSettings& settings);

/// The polarity of the stored flags as the window's buttons take them at start-up: the NOInvert button is set
/// after the Invert one, so Inverse holds exactly when Invert is true and NOInvert false.
DisplayMode DisplayModeOf(const StoredSettings& settings);

}  // namespace segcode
