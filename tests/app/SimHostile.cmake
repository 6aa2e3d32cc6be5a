# Hostile files and arguments through horde-sim: each must end in a clear outcome, never a hang,
# a crash, a silent success or litter.
# Called with -DSIM=<horde-sim> -DCONTENT=<content folder> -DSAVE=<a save past the tutorial>
# -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/menu.txt "wait-screen MainMenu 5\nquit\n")
file(READ ${SAVE} save)

# Runs horde-sim with the given arguments; sets out, err and rc.
function(sim)
  execute_process(COMMAND ${SIM} ${ARGN} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r TIMEOUT 120)
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
  set(rc "${r}" PARENT_SCOPE)
endfunction()
# Fails the test unless the condition after `what` holds, with the run's output. The condition
# names variables rather than quoting their values (a value may hold a ";").
macro(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what}\nstatus ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endmacro()

# A save claiming an absurd player level, upgrade level and debt reaches the menu (its map and
# upgrade list) on the first frame, at the highest level, with one warning naming each count; a
# temporary left by a killed save is removed.
file(MAKE_DIRECTORY ${WORK}/high)
string(REPLACE "\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":11,\"id\":\"\"}],\"values\":[0,1]"
               "\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":11,\"id\":\"\"},{\"type\":20,\"id\":\"idle_income\"}],\"values\":[-9223372036854775808,1000000000000,2147483647]"
               high "${save}")
file(WRITE ${WORK}/high/savedData.json "${high}")
file(WRITE ${WORK}/high/savedData.json.tmp-Ab12Cd "{\"playerRank\":")
sim(--content ${CONTENT} --ui --input-script ${WORK}/menu.txt --data ${WORK}/high --max-seconds 60)
expect("a high level must play" rc EQUAL 0)
expect("the menu must show at once" out MATCHES "\"did\":\"screen MainMenu\",\"frame\":1,")
expect("the level must be read as the highest" out MATCHES "\"player_level\":100000[,}]")
expect("each count out of range must be warned about" err MATCHES "count of PLAYER_LEVEL is 1000000000000"
       AND err MATCHES "count of CURRENCY is -9223372036854775808"
       AND err MATCHES "count of UPGRADE \"idle_income\" is 2147483647")
expect("the coins and the upgrade must be read into their ranges"
       out MATCHES "\"coins\":0[,}]" AND out MATCHES "\"idle_income\":100000[,}]")
if(EXISTS ${WORK}/high/savedData.json.tmp-Ab12Cd)
  message(FATAL_ERROR "the stale temporary is still there")
endif()

# A save with one broken dictionary keeps the pairs and fields that read; the original is kept.
file(MAKE_DIRECTORY ${WORK}/salvage)
string(REPLACE "\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":11,\"id\":\"\"}],\"values\":[0,1]"
               "\"keys\":[{\"type\":0,\"id\":\"\"},{\"type\":11,\"id\":\"\"},{\"type\":20,\"id\":\"x\"}],\"values\":[70,1]"
               salvage "${save}")
file(WRITE ${WORK}/salvage/savedData.json "${salvage}")
sim(--content ${CONTENT} --ui --input-script ${WORK}/menu.txt --data ${WORK}/salvage)
expect("a salvaged save must play" rc EQUAL 0)
expect("the coins must be kept" out MATCHES "\"coins\":70[,}]")
expect("the tutorial's progress must be kept" out MATCHES "\"tuto_ended\":true")
expect("the broken dictionary must be reported" err MATCHES "there are 3 keys and 2 values")
file(GLOB kept ${WORK}/salvage/savedData.json.corrupt-*)
expect("the original must be set aside" kept)

# Bytes that are not text in a script: a warning, and every line stays JSON.
file(MAKE_DIRECTORY ${WORK}/utf8)
file(WRITE ${WORK}/utf8/savedData.json "${save}")
string(ASCII 255 254 bad)
file(WRITE ${WORK}/bad.txt "wait 0.1\n${bad} bad line\nquit\n")
sim(--content ${CONTENT} --ui --input-script ${WORK}/bad.txt --data ${WORK}/utf8)
expect("a script with bad bytes must play" rc EQUAL 0)
expect("the bad line must be warned about" out MATCHES "script_warning")
expect("the script must play to its end" out MATCHES "\"outcome\":\"quit\"")

# Arguments that cannot work stop the launch with the reason.
file(WRITE ${WORK}/a-file "x")
sim(--content ${CONTENT} --ui --input-script ${WORK}/none.txt --data ${WORK}/utf8)
expect("a missing script must exit 2" rc EQUAL 2)
expect("the missing script must be named" err MATCHES "none.txt cannot be read")
sim(--content ${CONTENT} --ui --input-script ${WORK}/menu.txt --data ${WORK}/a-file)
expect("a data folder that is a file must exit 2" rc EQUAL 2)
expect("the reason must be given" err MATCHES "cannot hold a save")

# A broken interface file stops every mode, naming the file.
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(READ ${CONTENT}/ui/main_menu.json menu)
string(SUBSTRING "${menu}" 0 500 menu)
file(WRITE ${WORK}/content/ui/main_menu.json "${menu}")
foreach(mode "--level;1" "--ui" "--ui;--input-script;${WORK}/menu.txt;--data;${WORK}/utf8")
  sim(--content ${WORK}/content ${mode})
  expect("bad content must exit 2 (${mode})" rc EQUAL 2)
  set(both "${out}${err}")
  expect("the broken file must be named (${mode})" both MATCHES "ui/main_menu.json")
endforeach()
