# The run's rewards in a scripted session of horde-sim --ui, from a save past the tutorial.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DSAVE=<save file> -DSCRIPTS=<folder>
# -DDATA=<folder> -DMODE=<mode>:
#   win     win_pays.txt: the victory credits the run's score as coins, and the coins at the end
#           are those of the start plus every credit of the session (the idle coins, the win)
#   revive  revive.txt: the death offers the revive, taken through the stand-in rewarded video;
#           the game goes on, and the second death offers only the retry
#   retry   death_retry.txt with --no-rewarded: the death offers only the retry, no video plays
set(args)
if(MODE STREQUAL "win")
  set(script win_pays.txt)
elseif(MODE STREQUAL "revive")
  set(script revive.txt)
else()
  set(script death_retry.txt)
  set(args --no-rewarded)
endif()
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
configure_file(${SAVE} ${DATA}/savedData.json COPYONLY)
execute_process(COMMAND ${SIM} --content ${CONTENT} --seed 3 --ui --input-script ${SCRIPTS}/${script} --data ${DATA}
                        --max-seconds 300 ${args}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "horde-sim exited with ${rc}:\n${out}")
endif()
# A clean session logs nothing but where its replay went (the screens put away after a win
# once tried to animate their hidden stars).
string(REGEX REPLACE "horde-sim: replay saved to [^\n]*\n?" "" err "${err}")
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the session logged on stderr:\n${err}")
endif()
string(REGEX MATCH "\"event\":\"summary\"[^\n]*" summary "${out}")
if(NOT summary MATCHES "\"outcome\":\"quit\"" OR NOT summary MATCHES "\"warnings\":0")
  message(FATAL_ERROR "the script did not play to its end without a warning:\n${out}")
endif()
string(REGEX MATCHALL "\"event\":\"game_over_offer\",\"revive\":(true|false)" offers "${out}")
string(REGEX MATCHALL "\"event\":\"rewarded_video\"," videos "${out}")
list(LENGTH videos nVideos)

if(MODE STREQUAL "win")
  string(REGEX MATCH "\"event\":\"won\",\"score\":([0-9]+)" _ "${out}")
  set(score ${CMAKE_MATCH_1})
  if(NOT score GREATER 0 OR NOT out MATCHES "\"event\":\"coins_won\",\"count\":${score},")
    message(FATAL_ERROR "the win should score and the victory credit its score as coins:\n${out}")
  endif()
  string(REGEX MATCHALL "\"event\":\"coins_credited\",\"count\":[0-9]+" credits "${out}")
  string(REGEX MATCH "\"coins_at_start\":([0-9]+)" _ "${summary}")
  set(expected ${CMAKE_MATCH_1})
  foreach(credit ${credits})
    string(REGEX MATCH "[0-9]+$" n "${credit}")
    math(EXPR expected "${expected} + ${n}")
  endforeach()
  if(NOT summary MATCHES "\"coins\":${expected}[,}]" OR NOT out MATCHES "\"coins_credited\",\"count\":${score},")
    message(FATAL_ERROR "the coins should have grown by the victory credit (${score}) to ${expected}:\n${out}")
  endif()
elseif(MODE STREQUAL "revive")
  if(NOT offers STREQUAL "\"event\":\"game_over_offer\",\"revive\":true;\"event\":\"game_over_offer\",\"revive\":false"
     OR NOT out MATCHES "\"event\":\"rewarded_video_ended\",\"placement\":\"Revive\",\"watched\":true"
     OR NOT summary MATCHES "\"revives\":1[,}]")
    message(FATAL_ERROR "the first death should offer the revive, taken through the video, the second only the retry:\n${out}")
  endif()
else()
  if(NOT offers STREQUAL "\"event\":\"game_over_offer\",\"revive\":false" OR NOT nVideos EQUAL 0
     OR NOT summary MATCHES "\"revives\":0[,}]")
    message(FATAL_ERROR "without rewarded videos the death should offer only the retry:\n${out}")
  endif()
endif()
