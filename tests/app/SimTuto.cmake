# Runs the tutorial's first-run script in horde-sim --ui on a fresh data folder: the first game
# starts from the main menu, the tutorial's steps follow each other in their order to its end
# message, the summary says it ended, and the save says it started and ended.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DSCRIPT=<script> -DDATA=<folder>.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${SIM} --content ${CONTENT} --seed 1 --ui --input-script ${SCRIPT} --data ${DATA}
                        --max-seconds 200
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim exited with ${rc}:\n${out}")
endif()
set(rest "${out}")
foreach(step move aim kill group loot grenade finish menu upgrade end)
  string(REGEX MATCH "\"event\":\"tuto_step\",\"index\":[0-9]+,\"id\":\"${step}\"" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "the tutorial did not reach its step ${step} in order:\n${out}")
  endif()
  string(FIND "${rest}" "${found}" pos)
  string(SUBSTRING "${rest}" ${pos} -1 rest)
endforeach()
if(NOT EXISTS ${DATA}/savedData.json)
  message(FATAL_ERROR "no save file in the data folder")
endif()
file(READ ${DATA}/savedData.json save)
string(REGEX REPLACE "[ \n]" "" save "${save}")
if(NOT save MATCHES "\"tutoData\":{\"started\":true,\"ended\":true")
  message(FATAL_ERROR "the save does not say the tutorial started and ended:\n${save}")
endif()
if(NOT out MATCHES "\"tuto_ended\":true")
  message(FATAL_ERROR "the summary does not say the tutorial ended:\n${out}")
endif()
