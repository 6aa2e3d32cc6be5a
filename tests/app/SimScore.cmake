# A won level scores and earns stars; the player who does nothing loses with none, and so does a
# bot that scored well before it died. Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
function(run_summary out seed)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --level 3 --seed ${seed} --max-seconds 240 ${ARGN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "horde-sim ${ARGN} exited with ${rc}:\n${text}")
  endif()
  string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${text}")
  set(${out} "${summary}" PARENT_SCOPE)
endfunction()

run_summary(bot 5 --bot)
if(NOT bot MATCHES "\"outcome\":\"won\"" OR NOT bot MATCHES "\"score\":[1-9][0-9]*"
   OR NOT bot MATCHES "\"stars\":[1-9]")
  message(FATAL_ERROR "the bot's win of level 3 should score and earn a star:\n${bot}")
endif()
string(REGEX MATCH "\"score\":([0-9]+)" _ "${bot}")
set(score ${CMAKE_MATCH_1})
string(REGEX MATCH "\"max_score\":([0-9]+)" _ "${bot}")
if(NOT CMAKE_MATCH_1 GREATER score)
  message(FATAL_ERROR "a bot's win should stay below a flawless run's score:\n${bot}")
endif()

run_summary(idle 2 --bot idle)
if(NOT idle MATCHES "\"outcome\":\"game_over\"" OR NOT idle MATCHES "\"stars\":0")
  message(FATAL_ERROR "the idle player should lose level 3 without a star:\n${idle}")
endif()

# Seed 4 is a bot that dies in the last wave with more than a star's worth of points.
run_summary(lost 4 --bot)
if(NOT lost MATCHES "\"outcome\":\"game_over\"" OR NOT lost MATCHES "\"score\":[1-9][0-9]*"
   OR NOT lost MATCHES "\"stars\":0")
  message(FATAL_ERROR "a lost game earns no star, whatever it scored:\n${lost}")
endif()
