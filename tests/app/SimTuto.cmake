# Plays a first session from a fresh data folder in horde-sim --ui (the tutorial's first run or
# one of its variations), then launches again on the same folder (tests/data/scripts/tuto_relaunch.txt)
# and checks that the second launch finds the progress a player expects.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DSCRIPT=<script> -DRELAUNCH=<script>
# -DDATA=<folder> and the expectations:
#   -DLEVEL=<n> -DCOINS=<n> -DIDLE_INCOME=<n>  the player level, coins and idle income upgrade
#                                               at the end of the first session
#   -DKEPT=ON    the next launch keeps them: the main menu alone, no tutorial, no second welcome
#   -DKEPT=OFF   the first run was abandoned in the tutorial's level: the next launch starts over
#                from a fresh save and greets the player with his welcome again
#   -DSTEPS=a;b  the tutorial steps the first session must reach, in this order (optional)
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})

function(play script seed out_var)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --seed ${seed} --ui --input-script ${script} --data ${DATA}
                          --max-seconds 300
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "horde-sim exited with ${rc} on ${script}:\n${out}")
  endif()
  string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out}")
  if(NOT summary MATCHES "\"outcome\":\"quit\"" OR NOT summary MATCHES "\"warnings\":0")
    message(FATAL_ERROR "${script} did not play to its quit line without warnings:\n${out}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(field summary name out_var)
  string(REGEX MATCH "\"${name}\":([0-9a-z]+)" m "${summary}")
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

play(${SCRIPT} 1 first)
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${first}")
set(rest "${first}")
foreach(step ${STEPS})
  string(REGEX MATCH "\"event\":\"tuto_step\",\"index\":[0-9]+,\"id\":\"${step}\"" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "the tutorial did not reach its step ${step} in order:\n${first}")
  endif()
  string(FIND "${rest}" "${found}" pos)
  string(SUBSTRING "${rest}" ${pos} -1 rest)
endforeach()
field("${summary}" player_level level)
field("${summary}" coins coins)
field("${summary}" idle_income idle)
field("${summary}" tuto_ended ended)
if(NOT level EQUAL LEVEL OR NOT coins EQUAL COINS OR NOT idle EQUAL IDLE_INCOME)
  message(FATAL_ERROR "the first session ended with level ${level}, ${coins} coins and idle income ${idle}, "
                      "not ${LEVEL}, ${COINS} and ${IDLE_INCOME}:\n${summary}")
endif()

play(${RELAUNCH} 2 second)
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" again "${second}")
string(REGEX MATCH "\"screens\":\\[[^]]*\\]" screens "${again}")
field("${again}" player_level level2)
field("${again}" coins coins2)
field("${again}" idle_income idle2)
field("${again}" tuto_ended ended2)
file(READ ${DATA}/savedData.json save)
string(REGEX REPLACE "[ \n]" "" save "${save}")
if(KEPT)
  if(NOT ended STREQUAL "true")
    message(FATAL_ERROR "the tutorial's level was won but the tutorial is not over:\n${summary}")
  endif()
  if(NOT level2 EQUAL level OR NOT coins2 EQUAL coins OR NOT idle2 EQUAL idle OR NOT ended2 STREQUAL "true")
    message(FATAL_ERROR "the next launch lost progress: level ${level2}, ${coins2} coins, idle income ${idle2}, "
                        "tutorial ended ${ended2}:\n${again}")
  endif()
  if(NOT screens STREQUAL "\"screens\":[\"MainMenu\"]")
    message(FATAL_ERROR "the next launch shows more than the main menu (${screens}):\n${second}")
  endif()
  if(NOT save MATCHES "\"tutoData\":{\"started\":true,\"ended\":true")
    message(FATAL_ERROR "the save does not say the tutorial started and ended:\n${save}")
  endif()
else()
  if(NOT level2 EQUAL 0 OR NOT coins2 EQUAL 0 OR NOT ended2 STREQUAL "false")
    message(FATAL_ERROR "the abandoned first run did not start over: level ${level2}, ${coins2} coins:\n${again}")
  endif()
  if(NOT screens STREQUAL "\"screens\":[\"MainMenu\",\"IdlePopup\"]")
    message(FATAL_ERROR "the fresh start does not greet the player with his welcome (${screens}):\n${second}")
  endif()
  if(NOT save MATCHES "\"tutoData\":{\"started\":false,\"ended\":false")
    message(FATAL_ERROR "the save was not reset:\n${save}")
  endif()
endif()
