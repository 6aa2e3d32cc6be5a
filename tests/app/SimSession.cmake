# Plays the scripted first session (tests/data/scripts/session.txt) in horde-sim --ui on a fresh
# data folder: launch, the first idle reward collected, the tutorial's level won with its loot
# choice, back to the menus, an upgrade bought with the coins. Fails unless the screens come in that order, the script had no
# warning and the upgrade is in the summary and in the save file.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DSCRIPT=<script> -DDATA=<folder>.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${SIM} --content ${CONTENT} --seed 3 --ui --input-script ${SCRIPT} --data ${DATA}
                        --max-seconds 300
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim exited with ${rc}:\n${out}")
endif()
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out}")
if(NOT summary MATCHES "\"outcome\":\"quit\"")
  message(FATAL_ERROR "the script did not reach its end:\n${out}")
endif()
if(NOT summary MATCHES "\"warnings\":0")
  message(FATAL_ERROR "the script had warnings:\n${out}")
endif()
# The screens in the order a player meets them (others may come in between).
string(REGEX MATCH "\"screens\":\\[[^]]*\\]" screens "${summary}")
set(rest "${screens}")
foreach(screen MainMenu LoadingScreen IdlePopup CoreGame WavesLoot Victory MainMenu)
  string(FIND "${rest}" "\"${screen}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "screen ${screen} missing or out of order in ${screens}:\n${out}")
  endif()
  string(LENGTH "\"${screen}\"" len)
  math(EXPR at "${at} + ${len}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()
if(NOT summary MATCHES "\"player_level\":1")
  message(FATAL_ERROR "the level won did not raise the player level:\n${summary}")
endif()
if(NOT summary MATCHES "\"idle_income\":1")
  message(FATAL_ERROR "the upgrade was not bought:\n${summary}")
endif()
file(READ ${DATA}/savedData.json saved)
if(NOT saved MATCHES "idle_income")
  message(FATAL_ERROR "the save file does not hold the upgrade:\n${saved}")
endif()
