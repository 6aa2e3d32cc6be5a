# Runs horde-sim --ui: the first level is played with its screens up to the victory screen,
# whose continue button is tapped, and the next game's in-game screen shows.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
execute_process(COMMAND ${SIM} --content ${CONTENT} --level 1 --seed 1 --ui --max-seconds 120
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim --ui exited with ${rc}:\n${out}")
endif()
if(NOT out MATCHES "\"screens\":\\[\"CoreGame\",\"Victory\",\"CoreGame\"\\]")
  message(FATAL_ERROR "the session did not go in-game, victory, in-game:\n${out}")
endif()
if(NOT out MATCHES "\"event\":\"tap\",\"name\":\"ContinueNoCoins\"")
  message(FATAL_ERROR "the victory screen's continue button was not tapped:\n${out}")
endif()
