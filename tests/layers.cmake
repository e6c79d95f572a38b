# The layers of src/ include only downwards: each folder names the folders it
# may include, and only the platform and main.cpp reach the host's libraries.
# Inside the platform each backend is a room of its own (terminal, window,
# sound, printer, history) that includes the small shared core (the files
# directly in src/platform/) and the PC's keys, never another backend.
# A file that includes what its place does not allow fails the test, naming
# the file and the include. Every file of the platform is named in
# docs/architecture.md, so the map of the house stays whole.
cmake_minimum_required(VERSION 3.20)
set(allowed_console console)
set(allowed_rules console rules)
set(allowed_screens console rules screens)
set(allowed_session console rules screens session)
set(allowed_platform console platform)
set(layers console rules screens session platform)
set(rooms terminal window sound printer history web)
# The history keeps the game's decisions: it implements the session's
# DecisionLog (session/decision_log.h) over the rules' Decision and PastRun,
# so its room (and the web page's, which keeps them in the browser) alone
# may include the rules and that one session header.
set(decision_keeping_rooms history web)
set(history_also_allowed_layers rules)
set(history_also_allowed_headers session/decision_log.h)
set(host_headers "curses|ncurses|term\\.h|SDL|cups/|sqlite3\\.h|zlib\\.h|alsa/")

# The room of a path below platform/: "core", "keys", or a backend's name.
function(room_of path result)
  if(path MATCHES "^platform/([^/]+)/")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${result} core PARENT_SCOPE)
  endif()
endfunction()

file(READ "${SOURCE_DIR}/docs/architecture.md" architecture)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" layer "${source}")
  if(source STREQUAL "main.cpp" OR source STREQUAL "web_main.cpp")
    continue()
  endif()
  if(NOT layer IN_LIST layers)
    list(APPEND faults "${source}: a file outside the layers (${layers})")
    continue()
  endif()
  if(layer STREQUAL "platform")
    room_of("${source}" room)
    if(NOT room STREQUAL "core" AND NOT room STREQUAL "keys" AND NOT room IN_LIST rooms)
      list(APPEND faults "${source}: a folder of the platform that is no room (${rooms} keys)")
    endif()
    get_filename_component(stem "${source}" NAME_WE)
    string(FIND "${architecture}" "`${stem}" named)
    if(named EQUAL -1)
      list(APPEND faults "${source}: not named in docs/architecture.md")
    endif()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" target_layer "${target}")
      set(history_exception FALSE)
      room_of("${source}" source_room)
      if(layer STREQUAL "platform" AND source_room IN_LIST decision_keeping_rooms AND (target_layer IN_LIST history_also_allowed_layers
                                                 OR target IN_LIST history_also_allowed_headers))
        set(history_exception TRUE)
      endif()
      if(history_exception)
        # allowed above: the rooms that keep the game's decisions
      elseif(NOT target MATCHES "/" OR NOT target_layer IN_LIST allowed_${layer})
        list(APPEND faults "${source}: includes \"${target}\"")
      elseif(layer STREQUAL "platform" AND target_layer STREQUAL "platform")
        room_of("${target}" target_room)
        if(NOT target_room STREQUAL "core" AND NOT target_room STREQUAL room
           AND NOT (target_room STREQUAL "keys" AND NOT room STREQUAL "core"))
          list(APPEND faults "${source}: the ${room} includes the ${target_room}: \"${target}\"")
        endif()
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(${host_headers})" AND NOT layer STREQUAL "platform")
      list(APPEND faults "${source}: includes a host library header: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " listing)
  message(FATAL_ERROR "includes that go against the layers:\n  ${listing}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include within its layer and its room")
