# The ambient-light picture tables, generated at build time from the rows in
# lumisense_tables.tsv (tools/lumigen) and compiled into tvgui_core.
set(_lumisense_dir ${CMAKE_BINARY_DIR}/generated/app/utility_lumisense)
file(MAKE_DIRECTORY ${_lumisense_dir})
lumigen_generate(${CMAKE_CURRENT_SOURCE_DIR}/utility_lumisense/lumisense_tables.tsv lumisense_tables
                 ${_lumisense_dir}/LumisenseTables.h ${_lumisense_dir}/LumisenseTables.cpp
                 app/utility_lumisense/LumisenseTables.h)
target_sources(tvgui_core PRIVATE ${_lumisense_dir}/LumisenseTables.cpp)
target_include_directories(tvgui_core PUBLIC ${CMAKE_BINARY_DIR}/generated)
