# A bot run records a replay; playing it back gives the same lines and summary. The same replay
# against a copy of the content with one number changed, a truncated copy and a malformed file
# are all refused with a message and exit status 2.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{XDG_DATA_HOME} ${WORK}/data)

execute_process(COMMAND ${SIM} --content ${CONTENT} --bot --level 1 --seed 11 --max-seconds 40
                OUTPUT_VARIABLE recorded ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recorded run exited with ${rc}:\n${err}")
endif()
if(NOT err MATCHES "replay saved to ([^\n]+)")
  message(FATAL_ERROR "the run named no replay file:\n${err}")
endif()
set(replay ${CMAKE_MATCH_1})

execute_process(COMMAND ${SIM} --content ${CONTENT} --replay ${replay}
                OUTPUT_VARIABLE replayed ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}:\n${err}")
endif()
if(NOT replayed STREQUAL recorded)
  message(FATAL_ERROR "the replay differs from the run:\n--- run\n${recorded}\n--- replay\n${replayed}")
endif()
if(NOT recorded MATCHES "\"kills\":[1-9]")
  message(FATAL_ERROR "the bot killed nothing, so the replay shows little:\n${recorded}")
endif()

# Other content: one number of core.json changed.
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(READ ${WORK}/content/core.json core)
string(REGEX MATCH "[0-9]+" number "${core}")
math(EXPR changed "${number} + 1")
string(FIND "${core}" "${number}" at)
string(SUBSTRING "${core}" 0 ${at} head)
string(LENGTH "${number}" len)
math(EXPR tail_at "${at} + ${len}")
string(SUBSTRING "${core}" ${tail_at} -1 tail)
file(WRITE ${WORK}/content/core.json "${head}${changed}${tail}")

file(READ ${replay} text)
string(LENGTH "${text}" size)
math(EXPR half "${size} / 2")
string(SUBSTRING "${text}" 0 ${half} cut)
file(WRITE ${WORK}/truncated.jsonl "${cut}")
file(WRITE ${WORK}/malformed.jsonl "{\"replay\":\"horde-replay\",\"version\":1}\n{{{\n")

foreach(case "other_content;${WORK}/content;${replay};other content"
             "truncated;${CONTENT};${WORK}/truncated.jsonl;truncated"
             "malformed;${CONTENT};${WORK}/malformed.jsonl;line 1")
  list(GET case 0 name)
  list(GET case 1 content)
  list(GET case 2 file)
  list(GET case 3 expected)
  execute_process(COMMAND ${SIM} --content ${content} --replay ${file}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: expected exit 2 and \"${expected}\", got ${rc}:\n${err}\n${out}")
  endif()
endforeach()
