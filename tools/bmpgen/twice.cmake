# Draws the bitmaps twice into two folders and fails unless the outputs are the same bytes:
# cmake -DBMPGEN=... -DICONS=... -DTHEME=... -DRSVG=... -DLIST=... -DOUT=... -P twice.cmake
foreach(run a b)
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(COMMAND ${BMPGEN} --icons ${ICONS} ${THEME} ${RSVG} ${LIST} Bitmaps
                          ${OUT}/${run}/BitmapsTable.h ${OUT}/${run}/BitmapsTable.cpp app/BitmapsTable.h
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bmpgen failed (${rc})")
  endif()
endforeach()
foreach(file BitmapsTable.h BitmapsTable.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a/${file} ${OUT}/b/${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${file} differs from one run to the next")
  endif()
endforeach()
