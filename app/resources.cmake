# The string and bitmap resources of the application, generated at build time from the
# tables in app/data/ (tools/strpack, tools/bmpgen; the icons' marks from tools/bmpgen/icons.tsv)
# and compiled into tvgui_core.
set(_resources_dir ${CMAKE_BINARY_DIR}/generated/app)
file(MAKE_DIRECTORY ${_resources_dir})
strpack_generate(${CMAKE_CURRENT_SOURCE_DIR}/data/strings.tsv Strings
                 ${_resources_dir}/StringsTable.h ${_resources_dir}/StringsTable.cpp app/StringsTable.h)
bmpgen_generate(${CMAKE_CURRENT_SOURCE_DIR}/data/bitmaps.tsv Bitmaps
                ${_resources_dir}/BitmapsTable.h ${_resources_dir}/BitmapsTable.cpp app/BitmapsTable.h
                ICONS ${PROJECT_SOURCE_DIR}/tools/bmpgen/icons.tsv)
target_sources(tvgui_core PRIVATE ${_resources_dir}/StringsTable.cpp ${_resources_dir}/BitmapsTable.cpp)
target_include_directories(tvgui_core PUBLIC ${CMAKE_BINARY_DIR}/generated)
# The packed bitmaps are the same bytes from one run of the generator to the next.
add_test(NAME bmpgen_reproducible
         COMMAND ${CMAKE_COMMAND} -DBMPGEN=$<TARGET_FILE:bmpgen> -DICONS=${PROJECT_SOURCE_DIR}/tools/bmpgen/icons.tsv
                 -DTHEME=${BMPGEN_ICON_THEME} -DRSVG=${BMPGEN_RSVG} -DLIST=${CMAKE_CURRENT_SOURCE_DIR}/data/bitmaps.tsv
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/bmpgen_twice -P ${PROJECT_SOURCE_DIR}/tools/bmpgen/twice.cmake)
