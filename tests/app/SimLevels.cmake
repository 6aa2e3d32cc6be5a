# Warms up levels 1..11 (level 0 is the tutorial, run by the application) in horde-sim and fails
# unless each one warms up and runs to its end (won, or lost by the player who does nothing), and
# no two of them build the same level (section list, ambiance and optional scenery).
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder>.
set(seen "")
foreach(level RANGE 1 11)
  execute_process(COMMAND ${SIM} --content ${CONTENT} --level ${level} --max-seconds 120
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "level ${level}: horde-sim exited with ${rc}:\n${out}")
  endif()
  string(REGEX MATCH "\"event\":\"warmup\"[^\n]*" warmup "${out}")
  if(warmup STREQUAL "")
    message(FATAL_ERROR "level ${level} was not warmed up:\n${out}")
  endif()
  if(NOT out MATCHES "\"outcome\":\"(won|game_over)\"")
    message(FATAL_ERROR "level ${level} did not run to its end:\n${out}")
  endif()
  # What was built, without the level number, frame and time.
  string(REGEX REPLACE "\"level\":[0-9]+," "" built "${warmup}")
  string(REGEX REPLACE ",\"frame\".*" "" built "${built}")
  list(FIND seen "${built}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "level ${level} builds the same level as level ${at}:\n${built}")
  endif()
  list(APPEND seen "${built}")
endforeach()
