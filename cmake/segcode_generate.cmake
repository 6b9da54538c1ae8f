# segcode_generate(OUTPUT <header> LIST <list>
#                  [SETTINGS <SEGCODE.ini> | WIRING <slots>] [INVERSE]
#                  [FORMAT switch|array|port] [RADIX binary|hex] [REGISTER <name>])
#
# Adds the custom command that writes <header> from the pattern list with segcode-gen, after checking the list
# (and the wiring) with --check, so that a list that would not compile stops the build with its line. The header
# is written again whenever the list, the settings file or segcode-gen changes; list the header among a target's
# sources (or depend on it) to have it made before that target is compiled. A relative OUTPUT is taken in the
# current binary folder, a relative LIST or SETTINGS in the current source folder.
function(segcode_generate)
  cmake_parse_arguments(PARSE_ARGV 0 arg "INVERSE" "OUTPUT;LIST;SETTINGS;WIRING;FORMAT;RADIX;REGISTER" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "segcode_generate: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required OUTPUT LIST)
    if(NOT arg_${required})
      message(FATAL_ERROR "segcode_generate: ${required} is required")
    endif()
  endforeach()
  if(DEFINED arg_SETTINGS AND DEFINED arg_WIRING)
    message(FATAL_ERROR "segcode_generate: SETTINGS and WIRING exclude each other")
  endif()
  if(NOT TARGET segcode::segcode-gen)
    message(FATAL_ERROR "segcode_generate: segcode::segcode-gen is not defined; call find_package(segcode) first")
  endif()

  cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE OUTPUT_VARIABLE output)
  cmake_path(ABSOLUTE_PATH arg_LIST BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE list)
  cmake_path(GET output PARENT_PATH output_folder)

  set(options "")
  set(depends "${list}")
  if(DEFINED arg_SETTINGS)
    cmake_path(ABSOLUTE_PATH arg_SETTINGS BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE settings)
    list(APPEND options --settings "${settings}")
    list(APPEND depends "${settings}")
  endif()
  if(DEFINED arg_WIRING)
    list(APPEND options --wiring "${arg_WIRING}")
  endif()
  if(arg_INVERSE)
    list(APPEND options --inverse)
  endif()
  if(DEFINED arg_FORMAT)
    list(APPEND options --format "${arg_FORMAT}")
  endif()
  if(DEFINED arg_RADIX)
    list(APPEND options --radix "${arg_RADIX}")
  endif()
  if(DEFINED arg_REGISTER)
    list(APPEND options "--register=${arg_REGISTER}")
  endif()

  cmake_path(GET output FILENAME output_name)
  cmake_path(GET list FILENAME list_name)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_folder}"
    COMMAND segcode::segcode-gen --check ${options} "${list}"
    COMMAND segcode::segcode-gen ${options} --output "${output}" "${list}"
    DEPENDS ${depends} segcode::segcode-gen
    COMMENT "Generating ${output_name} from ${list_name}"
    VERBATIM)
endfunction()
