# Runs horde-sim --bot twice with the same seed: both runs must match, and the bot's game must
# have shot at zombies (shots, hits and kills in the summary). Called with -DSIM=<horde-sim>
# -DCONTENT=<content folder>.
foreach(run a b)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --level 1 --seed 3 --max-seconds 120 --bot
                  OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc_${run} ERROR_QUIET)
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "horde-sim --bot exited with ${rc_${run}}:\n${out_${run}}")
  endif()
endforeach()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "two bot runs with --seed 3 differ:\n--- first\n${out_a}\n--- second\n${out_b}")
endif()
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out_a}")
foreach(field shots bullets hits kills)
  if(NOT summary MATCHES "\"${field}\":[1-9][0-9]*")
    message(FATAL_ERROR "the bot's summary has no ${field}:\n${summary}")
  endif()
endforeach()
if(NOT summary MATCHES "\"accuracy\":0?\\.[0-9]+|\"accuracy\":1")
  message(FATAL_ERROR "the bot's summary has no accuracy:\n${summary}")
endif()
