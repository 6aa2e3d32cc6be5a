# Runs horde-sim --bot --level 1 on the shipped content: a clean run prints no log line on stderr
# (no warning, error, information or debug trace), only where its replay went. Called with
# -DSIM=<horde-sim> -DCONTENT=<content folder>.
execute_process(COMMAND ${SIM} --content ${CONTENT} --bot --level 1
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim --bot --level 1 exited with ${rc}:\n${err}")
endif()
string(REGEX MATCH "(^|\n)\\[[a-z]+\\][^\n]*" line "${err}")
if(line)
  message(FATAL_ERROR "horde-sim --bot --level 1 logged on stderr:${line}\n--- stderr\n${err}")
endif()
