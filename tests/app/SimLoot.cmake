# Runs the default level in horde-sim and fails unless it is won and every completed wave but the
# last took one offer, listed in the summary.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
execute_process(COMMAND ${SIM} --content ${CONTENT} --bot --level 1 --seed 4 --max-seconds 300
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim exited with ${rc}:\n${out}")
endif()
if(NOT out MATCHES "\"outcome\":\"won\"")
  message(FATAL_ERROR "the default level was not won:\n${out}")
endif()
string(REGEX MATCHALL "\"event\":\"wave_completed\"" completed "${out}")
string(REGEX MATCHALL "\"event\":\"loot_taken\"" taken "${out}")
list(LENGTH completed nCompleted)
list(LENGTH taken nTaken)
if(nCompleted EQUAL 0 OR NOT nTaken EQUAL nCompleted)
  message(FATAL_ERROR "${nCompleted} waves completed but ${nTaken} offers taken:\n${out}")
endif()
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out}")
string(REGEX MATCHALL "\"item\":\"[a-z_]+\"" listed "${summary}")
list(LENGTH listed nListed)
if(NOT nListed EQUAL nTaken)
  message(FATAL_ERROR "the summary lists ${nListed} items for ${nTaken} taken:\n${summary}")
endif()
