# Runs horde-sim --ui: the first level is played with its screens up to the victory screen,
# whose continue button is tapped, and the next game's in-game screen shows. Between waves the
# loot screen shows and its first offer is taken.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
execute_process(COMMAND ${SIM} --content ${CONTENT} --bot --level 1 --seed 12 --ui --max-seconds 120
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim --ui exited with ${rc}:\n${out}")
endif()
if(NOT out MATCHES "\"screens\":\\[\"CoreGame\",(\"WavesLoot\",)+\"Victory\",\"CoreGame\"\\]")
  message(FATAL_ERROR "the session did not go in-game, loot between waves, victory, in-game:\n${out}")
endif()
# Between waves the loot screen's first offer is taken through its take button.
if(NOT out MATCHES "\"event\":\"tap\",\"name\":\"Take\"")
  message(FATAL_ERROR "no offer of the loot screen was tapped:\n${out}")
endif()
if(NOT out MATCHES "\"event\":\"loot_taken\",\"wave\":0,")
  message(FATAL_ERROR "the first wave's offer was not taken:\n${out}")
endif()
if(NOT out MATCHES "\"items_taken\":\\[{\"wave\":0,")
  message(FATAL_ERROR "the summary does not list the items taken:\n${out}")
endif()
if(NOT out MATCHES "\"event\":\"tap\",\"name\":\"ContinueCoins\"")
  message(FATAL_ERROR "the victory screen's continue button was not tapped:\n${out}")
endif()
