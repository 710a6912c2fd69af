# cmake -DDREL=path/to/drel -DOUT=shot.png -DDATA=folder -P TakeScreenshot.cmake
# One frame of the lobby, offscreen, with a fresh data folder. A machine that cannot draw
# offscreen gets a warning and no screenshot (the install then leaves it out).
file(REMOVE_RECURSE ${DATA})
get_filename_component(folder ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
          ${DREL} --screenshot ${OUT} --after 3 --data-dir ${DATA} --lang en --seed 1
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0)
  message(WARNING "drel could not take the metadata's screenshot (exit ${result})")
  file(REMOVE ${OUT})
endif()
