# Helpers shared by every folder's CMakeLists.txt.

# tv_sources(<var> [EXCLUDE <file>...]): every C and C++ source below the current folder.
function(tv_sources out)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_x ${A_EXCLUDE})
    list(REMOVE_ITEM _s ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(NOT _s)
    # A folder whose code has not landed yet still makes a valid target.
    set(_s ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  set(${out} ${_s} PARENT_SCOPE)
endfunction()

# tv_add_leaf_dirs(): add_subdirectory for every folder below the current one that
# has a CMakeLists.txt of its own.
function(tv_add_leaf_dirs)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l ${_lists})
    get_filename_component(_d ${_l} DIRECTORY)
    add_subdirectory(${_d})
  endforeach()
endfunction()

# tv_platform_library(<name> [EXCLUDE <file>...] [DEPS <target>...]): shared library
# platform_<name> from the sources of the current folder.
function(tv_platform_library name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  tv_sources(_s EXCLUDE ${A_EXCLUDE})
  add_library(platform_${name} SHARED ${_s})
  target_link_libraries(platform_${name} PUBLIC Threads::Threads ${A_DEPS})
endfunction()

# tv_test_suite(<name> LIBS <target>... [LABELS <label>...]): one GoogleTest
# executable test_<name> from the *.cpp files of the current folder (not below it),
# each test registered with CTest.
function(tv_test_suite name)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB _s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _s)
    return() # a suite whose tests have not been written yet
  endif()
  add_executable(test_${name} ${_s})
  # The set registers "<working directory>/fonts/tt7268m_803.ttf": the tests run in this folder,
  # where it is Debian's DejaVu Sans, as scripts/run and scripts/screens provide it.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fonts)
  file(CREATE_LINK /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
       ${CMAKE_CURRENT_BINARY_DIR}/fonts/tt7268m_803.ttf SYMBOLIC)
  target_link_libraries(test_${name} PRIVATE tests_support ${A_LIBS} GTest::gmock GTest::gtest_main)
  set(_labels ${name} ${A_LABELS})
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${_labels}" TIMEOUT 300)
endfunction()
