# Installs horde-sim and the shipped data into a fresh prefix, moves the prefix elsewhere and
# plays level 1 with the bot from the root folder: the installed copy must find its content
# beside itself and win. Called with -DBUILD=<build folder> -DWORK=<scratch folder>
# -DFONT=<ON when the build ships a font>.
set(prefix ${WORK}/prefix)
set(moved ${WORK}/moved)
file(REMOVE_RECURSE ${WORK})
foreach(component data sim)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component ${component}
                  OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install --component ${component} failed (${rc}):\n${err}")
  endif()
endforeach()
file(RENAME ${prefix} ${moved})
foreach(file bin/horde-sim share/horde/content/core.json share/horde/content/ui/ui_root.json)
  if(NOT EXISTS ${moved}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
if(FONT AND NOT (EXISTS ${moved}/share/horde/fonts/DejaVuSans.ttf AND EXISTS ${moved}/share/horde/fonts/DejaVu-LICENCE.txt))
  message(FATAL_ERROR "the install has no font, or no licence beside it")
endif()
set(ENV{XDG_DATA_HOME} ${WORK}/data)
execute_process(COMMAND ${moved}/bin/horde-sim --bot --seed 3 WORKING_DIRECTORY /
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed horde-sim exited with ${rc}:\n${err}\n${out}")
endif()
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out}")
if(NOT summary MATCHES "\"outcome\":\"won\"" OR NOT summary MATCHES "\"level\":1")
  message(FATAL_ERROR "the installed horde-sim did not win level 1:\n${summary}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
