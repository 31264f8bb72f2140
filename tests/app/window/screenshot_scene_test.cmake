# Draws one scene with the real executable under Xvfb and checks the picture.
#   cmake -DVELKA=... -DCHECK=... -DSCENE=... -DOUT=... -DPREFS=... [-DASSETS=...] -P screenshot_scene_test.cmake
set(width 1280)
set(height 720)
set(frames 30)
if(DEFINED ASSETS)
  set(ENV{VELKA_ASSETS} "${ASSETS}")
endif()
file(REMOVE "${OUT}")
file(REMOVE_RECURSE "${PREFS}")
execute_process(
  COMMAND xvfb-run -a "${VELKA}" --scene "${SCENE}" --screenshot "${OUT}" --frames ${frames}
          --windowed --width ${width} --height ${height} --seed 1 --prefs-dir "${PREFS}"
  RESULT_VARIABLE drawn
  TIMEOUT 240)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "velka --scene ${SCENE} --screenshot failed with ${drawn}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "velka reported success but wrote no ${OUT}")
endif()
execute_process(COMMAND "${CHECK}" "${OUT}" "${SCENE}" ${width} ${height} ${frames} RESULT_VARIABLE checked TIMEOUT 240)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the screenshot of ${SCENE} failed its checks (${OUT})")
endif()
