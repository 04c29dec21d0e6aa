# Fails when a file below APP includes the simulated set (its program in simset/, its stand-ins'
# steering in platform/sim/ and the platform interfaces' *_sim.h): the product must build and run
# without it.
file(GLOB_RECURSE _files ${APP}/*.h ${APP}/*.hpp ${APP}/*.c ${APP}/*.cpp ${APP}/*.inc)
set(_bad "")
foreach(_f ${_files})
  file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](simset/|platform/sim/|platform/[^\">]*_sim\\.h)")
  foreach(_l ${_lines})
    file(RELATIVE_PATH _r ${APP} ${_f})
    string(STRIP "${_l}" _l)
    list(APPEND _bad "${_r}: ${_l}")
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n  " _text)
  message(FATAL_ERROR "the product includes the simulated set:\n  ${_text}")
endif()
message(STATUS "${APP}: no include of the simulated set")
