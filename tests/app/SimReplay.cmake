# Runs horde-sim twice with the same seed and fails unless both outputs are identical and the
# run was won. Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
foreach(run a b)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --seed 7 --max-seconds 120
                  OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc_${run} ERROR_QUIET)
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "horde-sim exited with ${rc_${run}}:\n${out_${run}}")
  endif()
endforeach()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "two runs with --seed 7 differ:\n--- first\n${out_a}\n--- second\n${out_b}")
endif()
if(NOT out_a MATCHES "\"outcome\":\"won\"")
  message(FATAL_ERROR "the default content did not run to won:\n${out_a}")
endif()
